// One calculation run: read the terrain file, derive the scale values, run the
// interpolation stages and write one drawing. The window and the command line
// both fill RunOptions in the working data and call RunCalculation.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "base/exchange_dir.h"
#include "base/ports.h"
#include "data/readers/landxml_reader.h"
#include "data/working/working_data.h"
#include "dxf/drawing_listener.h"
#include "dxf/dxf_sink.h"
#include "run/prepare_run.h"
#include "run/run_table.h"

namespace perfil {

/// Shown when no point of the profile has an elevation (Portuguese; the window
/// translates it).
inline constexpr const char* kAbortMessage =
    "Os Pontos selecionados n\xE3o t\xEAm cota, ou todos os pontos t\xEAm a mesma cota. "
    "N\xE3o existe a triangula\xE7\xE3o para interpolar. C\xE1lculo abortado.";

enum class RunOutcome {
  Done,     ///< the drawing is complete; RunStatus 1
  Aborted,  ///< no elevation at all: nothing drawn; RunStatus 0
};

struct RunEnvironment {
  ExchangeDir exchange;
  Sleeper* sleeper = nullptr;        ///< required
  Progress* progress = nullptr;      ///< optional
  UserMessages* messages = nullptr;  ///< optional: shows the abort message
  DxfSinkFactory sinks;              ///< empty: real files
  /// Translates a Portuguese text into the interface language (the abort message).
  std::string (*translate)(const std::string&) = nullptr;
  /// Write the drawing here instead of the exchange directory (command line --out).
  std::filesystem::path drawingOverride;
  /// Scan every triangle instead of using the spatial index (the reference results).
  bool exhaustive = false;
  /// Optional: told of every entity of the drawing as it is written (the picture).
  DrawingListener* drawing = nullptr;
  /// Optional: filled with the profile's or the sections' table.
  RunTable* table = nullptr;
  /// Read the terrain and the line from this LandXML file (once, no retries)
  /// instead of the exchange directory's terrain file.
  std::filesystem::path landxml;
  LandXmlChoice landxmlChoice;
  /// The alignment's start station becomes startChainage (unless the caller
  /// has a value of its own for it).
  bool chainageFromLandXml = true;
  /// Optional: the line as read, before any stage changes it (for the
  /// LandXML output's alignment).
  std::vector<tptLinha>* lineAsRead = nullptr;
};

struct RunReport {
  RunOutcome outcome = RunOutcome::Done;
  std::filesystem::path drawing;  ///< the drawing written, when Done
  long entities = 0;
  int terrainAttempts = 0;
  std::int32_t linePoints = 0;  ///< line points as read, before any densification
  std::int32_t triangles = 0;   ///< triangles as read
  /// Labels (Windows-1252) of the stations whose own point got no elevation,
  /// in line order; "#n" for the n-th station when it has no label. The
  /// profile leaves them out of its terrain line.
  std::vector<std::string> stationsWithoutElevation;
  /// Sections: the cross lines that met the terrain (each got a section).
  int sectionsWithTerrain = 0;
  /// What a LandXML read found (surface, alignment, units), when one was read.
  std::optional<LandXmlReadReport> landxml;
};

/// The whole run. Throws PerfilError for a bad option (before any file is
/// made), an unreadable terrain file (after its retries) or a failed write;
/// RunStatus is then 0 and no partial drawing exists under the drawing's name.
RunReport RunCalculation(WorkingData& w, const RunEnvironment& env);

}  // namespace perfil
