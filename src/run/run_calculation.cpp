#include "run/run_calculation.h"

#include <charconv>
#include <cmath>
#include <span>
#include <string_view>

#include "base/error.h"
#include "data/options/choice_rules.h"
#include "data/readers/terrain_reader.h"
#include "dxf/profile_drawing.h"
#include "geometry/triangle_index.h"
#include "interp/densify.h"
#include "interp/interpolate_elevations.h"
#include "interp/profile_rows.h"
#include "sections/sections.h"

namespace perfil {
namespace {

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

// Counts the cross lines that meet the terrain, and passes each on.
class SectionCounter final : public CrossLineListener {
 public:
  explicit SectionCounter(CrossLineListener* next) : next_(next) {}
  void CrossLine(const WorkingData& w) override {
    if (w.ElevMax != ElevMaxStart && w.ElevMin != ElevMinStart) ++met_;
    if (next_ != nullptr) next_->CrossLine(w);
  }
  int met() const { return met_; }

 private:
  CrossLineListener* next_;
  int met_ = 0;
};

}  // namespace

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
        const PerfilError& last = *read.lastError;
        std::string reason = last.reason();
        if (read.attempts > 1) {
          reason += " (gave up after " + std::to_string(read.attempts) + " attempts)";
        }
        throw PerfilError(ErrorKind::Input, reason, last.file(), last.line(), last.facts());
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
      SectionCounter counter(env.table);
      report.entities = WriteSections(w, report.drawing, sinks, progress, env.drawing, &counter);
      report.sectionsWithTerrain = counter.met();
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
