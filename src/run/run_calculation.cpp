#include "run/run_calculation.h"

#include <charconv>
#include <cmath>
#include <span>
#include <string_view>

#include "base/error.h"
#include "data/options/choice_rules.h"
#include "data/readers/terrain_reader.h"
#include "data/options/text_sizes.h"
#include "dxf/profile_drawing.h"
#include "geometry/triangle_index.h"
#include "interp/densify.h"
#include "interp/interpolate_elevations.h"
#include "interp/profile_rows.h"
#include "run/option_error.h"
#include "sections/sections.h"

namespace perfil {
namespace {

long double Real(const std::string& text, std::string_view field) {
  long double v = 0;
  try {
    v = ConvertOptionReal(text, field);
  } catch (const PerfilError& e) {
    throw OptionError(std::string(field), text, OptionProblem::NotANumber, e.reason());
  }
  if (!std::isfinite(v)) {
    throw OptionError(std::string(field), text, OptionProblem::NotFinite,
                      "'" + text + "' is not a finite number");
  }
  return v;
}

// Grid spacings divide chainages and elevations, and a section's point
// spacing is added until the width is covered: zero or negative values would
// divide by zero or never end.
long double PositiveReal(const std::string& text, std::string_view field) {
  const long double v = Real(text, field);
  if (!(v > 0)) {
    throw OptionError(std::string(field), text, OptionProblem::NotPositive,
                      "'" + text + "' must be greater than zero");
  }
  return v;
}

long double NonNegativeReal(const std::string& text, std::string_view field) {
  const long double v = Real(text, field);
  if (v < 0) {
    throw OptionError(std::string(field), text, OptionProblem::Negative,
                      "'" + text + "' must not be negative");
  }
  return v;
}

std::vector<std::string> StationsWithoutElevation(const WorkingData& w) {
  std::vector<std::string> labels;
  int station = 0;
  for (int i = 1; i <= w.LinePointCount; ++i) {
    const tptLinha& p = w.LinePoints[static_cast<std::size_t>(i)];
    if (p.flag != 1) continue;
    ++station;
    if (p.z != NoElevation) continue;
    labels.push_back(p.label.empty() ? "#" + std::to_string(station) : p.label);
  }
  return labels;
}

/// A chainage as the option's text: the shortest that reads back the same.
std::string ChainageText(long double metres) {
  char text[64];
  return std::string(text, std::to_chars(text, text + sizeof text, metres).ptr);
}

int CountLabelRows(const RunOptions& o) {
  return int{o.drawStations} + int{o.drawStationGaps} + int{o.drawChainage} +
         int{o.drawElevations};
}

void PrepareSectionNumbers(WorkingData& w) {
  RunOptions& o = w.options;
  RunNumbers& n = w.numbers;
  n.leftWidth = NonNegativeReal(o.leftWidth, "leftWidth");
  n.rightWidth = NonNegativeReal(o.rightWidth, "rightWidth");
  n.sectionGridElevStep = PositiveReal(o.sectionGridElevStep, "sectionGridElevStep");
  n.sectionGridDistStep = PositiveReal(o.sectionGridDistStep, "sectionGridDistStep");
  if (o.interpMode == 0) {
    n.pointSpacing = PositiveReal(o.pointSpacing, "pointSpacing");
    // Left points, the station, right points: the cross line must fit.
    const long double points = (n.leftWidth + n.rightWidth) / n.pointSpacing + 3;
    if (!(points <= static_cast<long double>(w.capacity.linePoints))) {
      throw OptionError("pointSpacing", o.pointSpacing, OptionProblem::TooManyPoints,
                        "'" + o.pointSpacing + "' makes cross lines of more than " +
                            std::to_string(w.capacity.linePoints) + " points",
                        static_cast<long>(w.capacity.linePoints));
    }
  }
}

void PrepareProfileNumbers(WorkingData& w) {
  RunOptions& o = w.options;
  RunNumbers& n = w.numbers;
  n.profileGridElevStep = PositiveReal(o.profileGridElevStep, "profileGridElevStep");
  n.profileGridChainStep = PositiveReal(o.profileGridChainStep, "profileGridChainStep");
  n.startChainage = Real(o.startChainage, "startChainage");
}

}  // namespace

void PrepareRun(WorkingData& w) {
  RunOptions& o = w.options;
  RunNumbers& n = w.numbers;

  n.hScale = Real(o.hScale, "hScale");
  // An unknown size would give every text a height of nothing: the labels
  // would vanish from the drawing without a word.
  const std::optional<std::string> sizeKey = TextSizeKey(o.textSizeName);
  if (!sizeKey) {
    throw OptionError("textSizeName", o.textSizeName, OptionProblem::UnknownTextSize,
                      "'" + o.textSizeName + "' is not a text size; the sizes are " +
                          TextSizeList() + " (2.5mm, 2,5mm, 2.5 and 2,5 are read as 2_5mm)");
  }
  o.textSizeName = *sizeKey;
  for (const TextSize& size : TextSizeTable) {
    if (o.textSizeName == size.name) {
      o.textHeight = static_cast<double>(n.hScale * 0.001L *
                                         static_cast<long double>(size.millimetres));
      break;
    }
  }

  n.vScale = Real(o.vScale, "vScale");
  if (n.vScale == 0) {
    throw OptionError("vScale", o.vScale, OptionProblem::Zero,
                      "'" + o.vScale + "' gives a division by zero");
  }
  const long double exaggeration = n.hScale / n.vScale;
  if (!std::isfinite(static_cast<double>(exaggeration)) || exaggeration == 0) {
    throw OptionError("hScale / vScale", o.hScale + " / " + o.vScale,
                      OptionProblem::NoExaggeration,
                      "'" + o.hScale + "' / '" + o.vScale + "' is not a usable exaggeration");
  }
  o.exaggeration = static_cast<double>(exaggeration);
  o.labelRowCount = CountLabelRows(o);

  if (w.SectionMode) {
    PrepareSectionNumbers(w);
  } else {
    PrepareProfileNumbers(w);
  }
}

RunReport RunCalculation(WorkingData& w, const RunEnvironment& env) {
  NullProgress noProgress;
  Progress& progress = env.progress != nullptr ? *env.progress : noProgress;
  const DxfSinkFactory sinks = env.sinks ? env.sinks : FileSinkFactory();
  RunReport report;

  w.RunStatus = 1;
  // An index left from an earlier read would describe other triangles.
  w.triangleIndex.reset();
  try {
    if (!env.landxml.empty()) {
      report.landxml = ReadLandXmlFile(w, env.landxml, env.landxmlChoice);
      report.terrainAttempts = 1;
      if (env.chainageFromLandXml) {
        w.options.startChainage = ChainageText(report.landxml->startStation);
      }
    } else {
      const TerrainReadResult read =
          ReadTerrainFile(w, env.exchange.TerrainFile(), *env.sleeper);
      report.terrainAttempts = read.attempts;
      if (!read.ok) {
        // Never draw from a half-read file.
        throw PerfilError(ErrorKind::Input, read.lastError + " (gave up after " +
                                                std::to_string(read.attempts) + " attempts)");
      }
    }

    // The choices must meet the triangulation actually read.
    ApplyChoiceRules(w.options, w.TriangleCount);

    report.linePoints = w.LinePointCount;
    report.triangles = w.TriangleCount;
    if (env.lineAsRead != nullptr) {
      env.lineAsRead->assign(w.LinePoints.begin() + 1, w.LinePoints.begin() + 1 + w.LinePointCount);
    }

    PrepareRun(w);
    if (!env.exhaustive) {
      // Only the triangles near where the run will ask are indexed.
      IndexArea area;
      if (w.SectionMode) {
        area = CrossLinesArea(w);
      } else {
        // Densification asks along the line's pieces, interpolation at
        // points on them.
        area.line = std::span<const tptLinha>(w.LinePoints)
                        .subspan(1, static_cast<std::size_t>(w.LinePointCount));
      }
      w.triangleIndex = TriangleIndex::BuildFor(w, &area);
    }

    if (w.options.interpMode == 1 && !w.SectionMode) DensifyAtTriangleSides(w);
    InterpolateElevations(w);
    // Read before the rows are built: they mark the neighbours of a gap
    // as stations.
    report.stationsWithoutElevation = StationsWithoutElevation(w);
    if (env.table != nullptr) env.table->Clear();

    if (w.SectionMode) {
      report.drawing =
          env.drawingOverride.empty() ? env.exchange.SectionDrawing() : env.drawingOverride;
      report.entities =
          WriteSections(w, report.drawing, sinks, progress, env.drawing, env.table);
      return report;
    }

    if (env.table != nullptr) env.table->NoteStations(w);
    BuildProfileRows(w);
    // No elevation anywhere: the drawing would have no elevation range to
    // lay out, whichever "Reinterpolar" choice led here.
    if (w.ElevMin == ElevMinStart && w.ElevMax == ElevMaxStart) {
      if (env.messages != nullptr) {
        const std::string text = kAbortMessage;
        env.messages->ShowError(env.translate != nullptr ? env.translate(text) : text);
      }
      w.RunStatus = 0;
      report.outcome = RunOutcome::Aborted;
      return report;
    }

    report.drawing =
        env.drawingOverride.empty() ? env.exchange.ProfileDrawing() : env.drawingOverride;
    report.entities = WriteProfileDrawing(w, report.drawing, sinks, progress, env.drawing);
    if (env.table != nullptr) env.table->AddProfileRows(w);
    return report;
  } catch (...) {
    // No complete drawing came out of this run.
    w.RunStatus = 0;
    throw;
  }
}

}  // namespace perfil
