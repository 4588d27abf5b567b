#include "run/run_calculation.h"

#include <charconv>
#include <cstdint>
#include <cmath>
#include <memory>
#include <optional>
#include <span>
#include <string_view>
#include <vector>

#include "base/error.h"
#include "base/native_file.h"
#include "data/options/choice_rules.h"
#include "data/options/option_checks.h"
#include "data/readers/pvi_table_reader.h"
#include "data/readers/terrain_reader.h"
#include "dxf/profile_drawing.h"
#include "geometry/triangle_index.h"
#include "interp/densify.h"
#include "interp/further_surfaces.h"
#include "interp/geometry_chainages.h"
#include "interp/grade_line.h"
#include "interp/interpolate_elevations.h"
#include "interp/profile_rows.h"
#include "run/drawing_bulk.h"
#include "run/profile_stretches.h"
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

// Thrown inside the run when a stop has been asked for; the run turns it into
// its outcome.
struct StopRequested {};

void StopIfAsked(const CancelToken* cancel) {
  if (cancel != nullptr && cancel->Requested()) throw StopRequested{};
}

// The stages' progress, with a look at the stop request at every step.
class StoppingProgress final : public Progress {
 public:
  StoppingProgress(Progress& inner, const CancelToken& cancel) : inner_(inner), cancel_(cancel) {}
  void SetMax(int max) override { inner_.SetMax(max); }
  void SetPosition(int position) override {
    StopIfAsked(&cancel_);
    inner_.SetPosition(position);
  }

 private:
  Progress& inner_;
  const CancelToken& cancel_;
};

// The drawing's lines, with a look at the stop request every few thousand
// lines and before the drawing takes its name: a stopped run leaves none.
class StoppingSink final : public DxfSink {
 public:
  StoppingSink(std::unique_ptr<DxfSink> inner, const CancelToken& cancel)
      : inner_(std::move(inner)), cancel_(cancel) {}
  void WriteLine(std::string_view line) override {
    if (++lines_ % 4096 == 0) StopIfAsked(&cancel_);
    inner_->WriteLine(line);
  }
  void Commit() override {
    StopIfAsked(&cancel_);
    inner_->Commit();
  }

 private:
  std::unique_ptr<DxfSink> inner_;
  const CancelToken& cancel_;
  unsigned long lines_ = 0;
};

// Once a stop is asked for, the reader's remaining pauses are skipped.
class StoppingSleeper final : public Sleeper {
 public:
  StoppingSleeper(Sleeper& inner, const CancelToken* cancel) : inner_(inner), cancel_(cancel) {}
  void SleepMs(int milliseconds) override {
    if (cancel_ == nullptr || !cancel_->Requested()) inner_.SleepMs(milliseconds);
  }

 private:
  Sleeper& inner_;
  const CancelToken* cancel_;
};

// The surface and alignment asked for, with the line shaped as the options say.
LandXmlChoice LandXmlChoiceOf(const RunRequest& request) {
  LandXmlChoice choice;
  choice.surface = request.terrain.surface;
  choice.furtherSurfaces = request.terrain.furtherSurfaces;
  choice.alignment = request.terrain.alignment;
  choice.stationInterval =
      CheckedNumber(*FindOption("stationInterval"), request.options.stationInterval);
  choice.spiralTolerance =
      CheckedNumber(*FindOption("spiralTolerance"), request.options.spiralTolerance);
  choice.design = request.design.profAlign;
  return choice;
}

std::filesystem::path DrawingPath(const RunRequest& request) {
  if (!request.drawing.empty()) return request.drawing;
  return request.mode == RunMode::Sections ? request.exchange.SectionDrawing()
                                           : request.exchange.ProfileDrawing();
}

// The table goes to the file asked for, and beside a drawing that is kept
// when the options say so. A failure leaves the (complete) drawing in place.
void WriteTables(const RunRequest& request, RunResult& result) {
  std::vector<std::filesystem::path> targets;
  if (result.table && request.tableFile) targets.push_back(*request.tableFile);
  if (result.table && request.options.writeTable && !request.discardDrawing) {
    targets.push_back(TableBeside(result.report.drawing));
  }
  try {
    for (const std::filesystem::path& target : targets) {
      WriteTableCsv(*result.table, target, request.tableStyle);
      result.report.tables.push_back(target);
    }
    if (request.volumesFile && result.volumes) {
      WriteVolumeTable(*result.volumes, *request.volumesFile, request.tableStyle);
      result.report.tables.push_back(*request.volumesFile);
    }
  } catch (const PerfilError& e) {
    result.tableFailure = e;
  }
}

bool TableWanted(const RunRequest& request) {
  return request.table || request.tableFile ||
         (request.options.writeTable && !request.discardDrawing);
}

// The volumes need the sections' cut and fill; the factor must make sense.
void CheckVolumesRequest(const RunRequest& request) {
  if (!(std::isfinite(request.swellFactor) && request.swellFactor > 0)) {
    throw PerfilError(ErrorKind::Options, "the swell factor must be a number greater than 0");
  }
  if (request.volumesFile && request.mode != RunMode::Sections) {
    throw PerfilError(ErrorKind::Options,
                      "the volume table needs a sections run: a profile has no cut and fill areas");
  }
  // Said before the terrain is read: a large file need not be read to learn it.
  if (request.volumesFile && request.terrain.furtherSurfaces.empty()) {
    throw PerfilError(ErrorKind::Options,
                      "the volume table needs a finished surface besides the ground");
  }
}

// The stages after the terrain has been read and the options checked.
void RunStages(WorkingData& w, const RunRequest& request, const RunEnvironment& env,
               RunResult& result) {
  NullProgress noProgress;
  Progress& callerProgress = env.progress != nullptr ? *env.progress : noProgress;
  std::optional<StoppingProgress> stopping;
  if (env.cancel != nullptr) stopping.emplace(callerProgress, *env.cancel);
  Progress& progress = stopping ? static_cast<Progress&>(*stopping) : callerProgress;

  DxfSinkFactory sinks = request.discardDrawing ? DiscardSinkFactory()
                         : env.sinks            ? env.sinks
                                                : FileSinkFactory();
  if (env.cancel != nullptr) {
    sinks = [inner = std::move(sinks), cancel = env.cancel](const std::filesystem::path& path) {
      return std::make_unique<StoppingSink>(inner(path), *cancel);
    };
  }

  if (request.picture) {
    result.picture.emplace();
    result.pictureStyle = StyleOf(w);
    // What a printed sheet names, and where a save dialog starts: the file
    // this drawing is (or, for a preview, would be) written to.
    result.pictureStyle.drawingFile = PathToUtf8(DrawingPath(request));
    // The sheets' title block: the LandXML file's project is the job (the
    // file itself where it names none), and it names the surface and
    // alignment drawn.
    if (result.landxml) {
      result.pictureStyle.job = !result.landxml->project.empty()
                                    ? result.landxml->project
                                    : PathToUtf8(request.terrain.landxml.filename());
      result.pictureStyle.surface = result.landxml->surface;
      result.pictureStyle.alignment = result.landxml->alignment;
    }
  }
  Picture* picture = result.picture ? &*result.picture : nullptr;
  const bool table = TableWanted(request);
  if (table) result.table.emplace();

  if (table && !w.SectionMode) result.table->NoteLineAsRead(w);
  // The further surfaces along the line as read, before the ground's own
  // densification changes it.
  if (!w.SectionMode) SampleFurtherSurfacesAlongProfile(w);
  // Which points of the densified line are the line as read: the points
  // added between them take their chainage from them.
  std::vector<std::int32_t> copied;
  if (w.options.interpMode == 1 && !w.SectionMode) DensifyAtTriangleSides(w, &copied);
  StopIfAsked(env.cancel);
  InterpolateElevations(w);
  StopIfAsked(env.cancel);
  // Read before the rows are built: they mark the neighbours of a gap
  // as stations.
  result.stationsWithoutElevation = StationsWithoutElevation(w);

  result.report.drawing = DrawingPath(request);
  if (w.SectionMode) {
    std::vector<SectionTableRow> rows;
    std::vector<StationAreas> areas;
    const DrawingBulk bulk = DrawingBulkOf(w);
    try {
      result.report.entities =
          WriteSections(w, result.report.drawing, sinks, progress, picture,
                        table ? &rows : nullptr, &result.sectionsWithTerrain, &areas);
    } catch (const PerfilError& e) {
      throw WithDrawingBulk(e, bulk);
    }
    if (HasFinishedSurface(w)) result.volumes = VolumeRows(areas, request.swellFactor);
    // A LandXML alignment's stations are named by the file or by their
    // station count: the table names each one's chainage too.
    if (table) {
      std::vector<std::string> surfaces;
      for (const FurtherSurface& s : w.furtherSurfaces) surfaces.push_back(s.lines.name);
      result.table->SetSectionRows(std::move(rows), !w.lineGeometry.empty(), std::move(surfaces),
                                   w.design.has_value());
    }
  } else {
    if (table) result.table->NoteStations(w);
    BuildProfileRows(w, ChainagesAlongGeometry(w, copied));
    // No elevation anywhere: the drawing would have no elevation range to
    // lay out, whichever "Reinterpolar" choice led here.
    if (w.ElevMin == ElevMinStart && w.ElevMax == ElevMaxStart) {
      w.RunStatus = 0;
      result.outcome = RunOutcome::Aborted;
      result.report.drawing.clear();
      result.picture.reset();
      result.table.reset();
      return;
    }
    StopIfAsked(env.cancel);
    try {
      result.report.entities =
          WriteProfileDrawing(w, result.report.drawing, sinks, progress, picture);
    } catch (const PerfilError& e) {
      throw WithDrawingBulk(e, DrawingBulkOf(w));
    }
    if (picture != nullptr) picture->stretches = StretchesOf(w);
    if (table) result.table->AddProfileRows(w);
  }
  for (const FurtherSurface& surface : w.furtherSurfaces) {
    result.furtherSurfaces.push_back(surface.lines);
  }
  WriteTables(request, result);
}

}  // namespace

std::string ChainageText(long double metres) {
  char text[64];
  return std::string(text, std::to_chars(text, text + sizeof text, metres).ptr);
}

namespace {

// The working data set up for the mode: section mode and the application
// name that every entity of the drawing carries. The request's mode is the
// one source; the stages read it from here.
void SetRunMode(WorkingData& w, RunMode mode) {
  w.SectionMode = mode == RunMode::Sections;
  w.AppIdTag = w.SectionMode ? "SECAO" : "PERF";
}

// The terrain and the line, from the LandXML file or the terrain file (with
// its retries while the surveying program may still be writing it).
void ReadTerrain(WorkingData& w, const RunRequest& request, const RunEnvironment& env,
                 RunResult& result) {
  if (!request.terrain.furtherSurfaces.empty() && request.terrain.landxml.empty()) {
    throw PerfilError(ErrorKind::Options,
                      "further surfaces (--surface) need a LandXML file (--landxml)");
  }
  if (!request.terrain.landxml.empty()) {
    result.landxml = ReadLandXmlFile(w, request.terrain.landxml, LandXmlChoiceOf(request));
    result.report.terrainAttempts = 1;
    if (request.terrain.chainageFromLandXml) {
      w.options.startChainage = ChainageText(result.landxml->startStation);
    }
    return;
  }
  StoppingSleeper sleeper(*env.sleeper, env.cancel);
  const std::filesystem::path terrain =
      request.terrain.file.empty() ? request.exchange.TerrainFile() : request.terrain.file;
  const TerrainReadResult read = ReadTerrainFile(w, terrain, sleeper);
  result.report.terrainAttempts = read.attempts;
  StopIfAsked(env.cancel);
  if (read.ok) return;
  // Never draw from a half-read file.
  const PerfilError& last = *read.lastError;
  std::string reason = last.reason();
  if (read.attempts > 1) {
    reason += " (gave up after " + std::to_string(read.attempts) + " attempts)";
  }
  throw PerfilError(ErrorKind::Input, reason, last.file(), last.line(), last.facts());
}

// The grade line asked for: the LandXML read has it already, a table of
// PVIs is read here. Its overlapping curves are reported.
void ReadDesign(WorkingData& w, const RunRequest& request, RunResult& result) {
  if (!request.design.asked()) return;
  if (request.design.profAlign && request.terrain.landxml.empty()) {
    throw PerfilError(ErrorKind::Options,
                      "a ProfAlign grade line (--design) needs a LandXML file (--landxml)");
  }
  DesignProfile design;
  if (result.landxml && result.landxml->design) {
    design = *result.landxml->design;
  } else {
    design.name = PathToUtf8(request.design.pviTable.filename());
    design.pvis = ReadPviTable(request.design.pviTable);
  }
  DesignReport report;
  const GradeLine line(design.pvis);
  for (const CurveOverlap& o : line.overlaps()) {
    report.overlaps.push_back({o.from, o.to});
  }
  report.profile = design;
  result.design = std::move(report);
  w.design = std::move(design);
}

// Only the triangles near where the run will ask are indexed.
void IndexTriangles(WorkingData& w) {
  IndexArea area;
  if (w.SectionMode) {
    area = CrossLinesArea(w);
  } else {
    // Densification asks along the line's pieces, interpolation at points
    // on them.
    area.line = std::span<const tptLinha>(w.LinePoints)
                    .subspan(1, static_cast<std::size_t>(w.LinePointCount));
  }
  w.triangleIndex = TriangleIndex::BuildFor(w, &area);
  // The further surfaces are asked along the same lines.
  for (FurtherSurface& surface : w.furtherSurfaces) {
    surface.data->triangleIndex = TriangleIndex::BuildFor(*surface.data, &area);
  }
}

// The run itself, on its own working data.
void Calculate(WorkingData& w, const RunRequest& request, const RunEnvironment& env,
               RunResult& result) {
  CheckVolumesRequest(request);
  ReadTerrain(w, request, env, result);
  if (request.volumesFile && !HasFinishedSurface(w)) {
    throw PerfilError(ErrorKind::Options,
                      "the volume table needs a finished surface besides the ground");
  }
  ReadDesign(w, request, result);
  // The choices must meet the triangulation actually read.
  ApplyChoiceRules(w.options, w.TriangleCount);

  result.report.linePoints = w.LinePointCount;
  result.report.triangles = w.TriangleCount;
  if (request.lineAsRead) {
    result.lineAsRead.assign(w.LinePoints.begin() + 1,
                             w.LinePoints.begin() + 1 + w.LinePointCount);
  }

  PrepareRun(w, !request.terrain.landxml.empty());
  result.options = w.options;
  if (!request.exhaustive) IndexTriangles(w);
  StopIfAsked(env.cancel);

  RunStages(w, request, env, result);
  if (!w.SectionMode) result.report.rows = w.LinePointCount;
}

}  // namespace

RunOptions CheckRequest(const RunRequest& request, const Capacities& capacities) {
  CheckVolumesRequest(request);
  RunOptions options = request.options;
  CheckRunOptions(options, request.mode == RunMode::Sections, capacities.linePoints,
                  !request.terrain.landxml.empty());
  return options;
}

RunResult RunCalculation(const RunRequest& request, const RunEnvironment& env) {
  // The arrays are large: kept off the stack, and handed to the result
  // only when asked for.
  auto w = std::make_shared<WorkingData>(env.capacities);
  SetRunMode(*w, request.mode);
  w->options = request.options;
  w->RunStatus = 1;
  RunResult result;
  result.mode = request.mode;
  try {
    Calculate(*w, request, env, result);
  } catch (const StopRequested&) {
    w->RunStatus = 0;
    RunResult stopped;
    stopped.outcome = RunOutcome::Cancelled;
    stopped.mode = request.mode;
    stopped.options = std::move(result.options);
    stopped.report.terrainAttempts = result.report.terrainAttempts;
    return stopped;
  }
  if (request.keepWorkingData) result.workingData = std::move(w);
  return result;
}

}  // namespace perfil
