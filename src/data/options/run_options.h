// Every value a run takes from the window. Numeric options are kept as the
// texts the user typed (that is what the window holds and the settings file
// stores); they are converted when a run needs them.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace perfil {

/// The options' defaults, settings-file lines and window controls are listed
/// once, in the option table (data/options/option_table.h); a default-constructed
/// RunOptions holds the window's defaults from there.
struct RunOptions {
  RunOptions();

  int interpMode{};    ///< 0 "Somente Estacas" / "Distância", 1 "Lados Triangulos"
  int reinterpMode{};  ///< 0 "Todos os Pontos", 1 "Manter Cota Atual"
  std::string pointSpacing;
  std::string leftWidth;
  std::string rightWidth;
  std::string hScale;  ///< horizontal scale denominator
  std::string vScale;  ///< vertical scale denominator
  std::string textSizeName;
  std::string profileGridElevStep;
  std::string profileGridChainStep;
  std::string sectionGridElevStep;
  std::string sectionGridDistStep;
  std::string profileLayer;
  std::string profileFrameLayer;
  std::string profileGridLayer;
  std::string profileColor;
  std::string profileFrameColor;
  std::string profileGridColor;
  std::string sectionLayer;
  std::string sectionFrameLayer;
  std::string sectionGridLayer;
  std::string sectionColor;
  std::string sectionFrameColor;
  std::string sectionGridColor;
  std::string startChainage;  ///< not kept in the settings file
  /// Read from a LandXML file only, not kept in the settings file: metres of
  /// station between stations placed along the alignment, and metres a
  /// spiral's chords may stray from it.
  std::string stationInterval;
  std::string spiralTolerance;
  bool drawStations{};
  bool drawStationGaps{};
  bool drawChainage{};
  bool drawElevations{};
  bool drawSectionsInPlan{};
  bool writeTable{};  ///< also write the table (CSV) beside the drawing

  // Derived by the run (drawing units).
  double textHeight = 0;    ///< hScale * 0.001 * millimetres of textSizeName
  double exaggeration = 0;  ///< hScale / vScale
  int labelRowCount = 0;    ///< set flags among the four annotation rows
};

/// The numeric options of a run, converted from their texts and checked once
/// before any file is created (PrepareRun in run/run_calculation.h).
struct RunNumbers {
  long double hScale = 0, vScale = 0;
  long double startChainage = 0;
  long double profileGridElevStep = 0, profileGridChainStep = 0;
  long double sectionGridElevStep = 0, sectionGridDistStep = 0;
  long double pointSpacing = 0, leftWidth = 0, rightWidth = 0;
  long double stationInterval = 0, spiralTolerance = 0;  ///< LandXML runs only
};

/// Names of every RunOptions field that can be set from text, in the option table's order.
const std::vector<std::string_view>& RunOptionNames();

/// Sets a field by its name from text ("1"/"0" for the flags, decimal for the
/// modes). Throws PerfilError(Options) for an unknown name or a bad value.
void SetRunOption(RunOptions& options, std::string_view name, std::string_view value);

/// The text form of a field, as SetRunOption accepts it.
std::string GetRunOption(const RunOptions& options, std::string_view name);

/// Converts an option text to a number the way a run does: "." separator,
/// blanks around the number ignored. Throws PerfilError(Options) with
/// "'<text>' is not a valid floating point value" (naming the field).
long double ConvertOptionReal(std::string_view text, std::string_view fieldName);

}  // namespace perfil
