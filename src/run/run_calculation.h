// One calculation run: a request in, a result out. The run reads the terrain,
// derives the scale values, runs the interpolation stages, writes one drawing
// and, when asked, its table and picture. "Calcular", "Visualizar", the quick
// mode and perfil-batch each fill a request and call RunCalculation.
#pragma once

#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "base/error.h"
#include "base/exchange_dir.h"
#include "base/ports.h"
#include "data/readers/landxml_reader.h"
#include "data/working/working_data.h"
#include "dxf/dxf_sink.h"
#include "run/prepare_run.h"
#include "picture/picture.h"
#include "run/run_table.h"
#include "run/volume_table.h"

namespace perfil {

/// Shown when no point of the profile has an elevation (Portuguese; the
/// front end words it in the user's language).
inline constexpr const char* kAbortMessage =
    "Os Pontos selecionados n\xE3o t\xEAm cota, ou todos os pontos t\xEAm a mesma cota. "
    "N\xE3o existe a triangula\xE7\xE3o para interpolar. C\xE1lculo abortado.";

/// Which drawing a run makes.
enum class RunMode {
  Profile,   ///< the longitudinal profile, perfil.DXF
  Sections,  ///< cross sections at every station, secoes.DXF
};

/// Where the terrain and the line come from.
struct TerrainSource {
  /// The terrain exchange file; empty: dtm.tri in the request's exchange
  /// directory. Other kinds of source (a LandXML file with the names of its
  /// surface and alignment) belong here beside it.
  std::filesystem::path file;
  /// Read the terrain and the line from this LandXML file (once, no
  /// retries) instead: the named surface and alignment (empty: the only one
  /// in the file), stations and spiral chords as the options stationInterval
  /// and spiralTolerance say.
  std::filesystem::path landxml;
  std::string surface;
  /// Surfaces drawn besides the first, `surface` (the ground, the terrain
  /// line): their names in the LandXML file, in the order asked (a finished
  /// surface, a second survey). Each is sampled exactly as the ground is,
  /// and drawn, tabulated and written with it. Needs `landxml`.
  std::vector<std::string> furtherSurfaces{};
  std::string alignment;
  /// The alignment's start station becomes startChainage (unless the caller
  /// has a value of its own for it).
  bool chainageFromLandXml = true;
};

/// The grade line drawn with the terrain, if any: a table of PVIs or a
/// ProfAlign of the LandXML alignment read (not both).
struct DesignSource {
  std::filesystem::path pviTable;  ///< empty: none
  /// The ProfAlign's name (empty: the alignment's only one); none: no
  /// ProfAlign is read. Needs a LandXML terrain source.
  std::optional<std::string> profAlign;

  bool asked() const { return !pviTable.empty() || profAlign.has_value(); }
};

/// What a run found of its grade line.
struct DesignReport {
  DesignProfile profile;  ///< as read, in metres
  /// Where its vertical curves overlap (the grade is not defined there).
  std::vector<DesignOverlap> overlaps;
};

/// What a run is asked to do: copied into the run, never changed by it.
struct RunRequest {
  RunOptions options;
  RunMode mode = RunMode::Profile;
  ExchangeDir exchange;
  TerrainSource terrain;
  DesignSource design{};
  /// Where the drawing goes; empty: perfil.DXF or secoes.DXF in the exchange
  /// directory.
  std::filesystem::path drawing;
  /// The drawing is made and thrown away (a preview, a run for its table).
  bool discardDrawing = false;
  /// The drawing as a picture in the result.
  bool picture = false;
  /// The table in the result. The run also writes it wherever it goes: to
  /// `tableFile`, and beside the drawing (perfil.csv, secoes.csv) when
  /// options.writeTable is set and the drawing is kept.
  bool table = false;
  std::optional<std::filesystem::path> tableFile;
  /// The separators of the tables written: those of the user's spreadsheet.
  TableStyle tableStyle = kEnglishTable;
  /// A sections run with a finished surface: its earthwork volumes
  /// (RunResult::volumes) also written here, in tableStyle's conventions.
  /// Refused (PerfilError(Options)) for a profile run or a run without a
  /// finished surface.
  std::optional<std::filesystem::path> volumesFile{};
  /// The cubic metres of fill one cubic metre of cut makes (1.25 swells, 0.9
  /// shrinks): the mass ordinate's factor on the running cut. Positive.
  double swellFactor = 1;
  /// Scan every triangle instead of using the spatial index (the reference results).
  bool exhaustive = false;
  /// The line as read in the result.
  bool lineAsRead = false;
  /// The working data as the run left it, in the result: for checks and
  /// tools that look at the stages' arrays themselves.
  bool keepWorkingData = false;
};

/// What a run calls back while it goes, and how much its working data may
/// hold. Only the sleeper is required.
struct RunEnvironment {
  /// The terrain reader's pauses between attempts.
  Sleeper* sleeper = nullptr;
  Progress* progress = nullptr;
  /// A stop asked from elsewhere: the run ends at its next step with
  /// RunOutcome::Cancelled and no drawing.
  const CancelToken* cancel = nullptr;
  /// Makes the drawing's sink; empty: real files (tests collect the lines).
  DxfSinkFactory sinks;
  /// The most the run's working data may hold (the limits of a terrain and
  /// a line); tests keep them small.
  Capacities capacities;
};

enum class RunOutcome {
  Done,       ///< the drawing is complete
  Aborted,    ///< no elevation at all: nothing drawn (kAbortMessage)
  Cancelled,  ///< stopped on request before the drawing was complete
};

struct RunReport {
  std::filesystem::path drawing;  ///< the drawing written, when Done
  long entities = 0;
  int terrainAttempts = 0;
  std::int32_t linePoints = 0;  ///< line points as read, before any densification
  std::int32_t triangles = 0;   ///< triangles as read
  /// Profile: the points of the line drawn (as read, plus those added where
  /// it crosses triangle sides), one row each.
  std::int32_t rows = 0;
  /// The tables written, in the order written.
  std::vector<std::filesystem::path> tables;
};

struct RunResult {
  RunOutcome outcome = RunOutcome::Done;
  /// The drawing made.
  RunMode mode = RunMode::Profile;
  /// The options as the run used them: the choices as the terrain read
  /// allowed them, the text size as its key, the derived values set and,
  /// from a LandXML file, the alignment's start chainage unless the caller
  /// gave one. Empty when the run stopped before it had checked them.
  std::optional<RunOptions> options;
  RunReport report;
  /// Labels (Windows-1252) of the stations whose own point got no elevation,
  /// in line order; "#n" for the n-th station when it has no label. The
  /// profile leaves them out of its terrain line.
  std::vector<std::string> stationsWithoutElevation;
  /// Sections: the cross lines that met the terrain (each got a section).
  int sectionsWithTerrain = 0;
  /// When asked for: the drawing as a picture, and how its layers look.
  std::optional<Picture> picture;
  PictureStyle pictureStyle;
  /// When asked for, or written.
  std::optional<RunTable> table;
  /// A sections run with a finished surface: the volume table's rows, one
  /// per station (areas, volumes, running totals, mass ordinate).
  std::optional<std::vector<VolumeRow>> volumes{};
  /// The drawing is complete but a table could not be written (a
  /// spreadsheet may hold the file open).
  std::optional<PerfilError> tableFailure;
  /// What a LandXML read found (surface, alignment, units), when one was read.
  std::optional<LandXmlReadReport> landxml;
  /// The grade line, when one was asked for.
  std::optional<DesignReport> design{};
  /// The further surfaces asked for (TerrainSource::furtherSurfaces), in
  /// that order, as the run sampled them: along the profile
  /// (FurtherSurfaceLines::profile) or across every section
  /// (FurtherSurfaceLines::sections, one line per station, in the order of
  /// the ground's section rows).
  std::vector<FurtherSurfaceLines> furtherSurfaces;
  /// When asked for: the line as read, before any stage changes it (for the
  /// LandXML output's alignment).
  std::vector<tptLinha> lineAsRead;
  /// When asked for (keepWorkingData): the run's working data as it ended.
  std::shared_ptr<const WorkingData> workingData;
};

/// A chainage as the startChainage option's text: the shortest that reads
/// back the same (a LandXML alignment's start station).
std::string ChainageText(long double metres);

/// The options of `request` checked as the run will check them, before it
/// starts: a front end's check before anything is written. Returns them as
/// the run would use them (the text size as its key, the derived values
/// set); throws PerfilError(Options) naming the option.
RunOptions CheckRequest(const RunRequest& request, const Capacities& capacities = {});

/// The whole run, on working data of its own made for it (nothing it works
/// on is reachable from the caller while it goes). Throws PerfilError for a
/// bad option (before any file is made), an unreadable terrain file (after
/// its retries) or a failed write of the drawing; no partial drawing then
/// exists under the drawing's name. An abort and a stop on request are
/// outcomes.
RunResult RunCalculation(const RunRequest& request, const RunEnvironment& env);

}  // namespace perfil
