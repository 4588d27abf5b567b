// The command line of perfil-batch: what one headless calculation is asked to do.
#pragma once

#include <filesystem>
#include <optional>
#include <span>
#include <stdexcept>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "picture/page_layout.h"

namespace perfil::cli {

/// Process exit codes of perfil-batch.
enum ExitCode : int {
  kExitDone = 0,     ///< the drawing was written
  kExitAborted = 1,  ///< no point of the line has an elevation: nothing drawn
  kExitUsage = 2,    ///< bad command line or unusable option value
  kExitInput = 3,    ///< an input file could not be read
  kExitOutput = 4,   ///< the drawing could not be written
};

/// A command line that cannot be carried out; the message says why.
class UsageError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

struct BatchOptions {
  /// The exchange directory; empty = DefaultExchangeDir().
  std::filesystem::path dir;
  bool sections = false;  ///< cross sections (secoes.DXF) instead of the profile
  /// RunOptions overrides in command-line order, as (field name, value); the
  /// values are Windows-1252 bytes, as the settings file holds them.
  std::vector<std::pair<std::string, std::string>> sets;
  /// Write the drawing here instead of the exchange directory.
  std::optional<std::filesystem::path> out;
  bool exhaustive = false;  ///< scan every triangle (no spatial index)
  std::optional<std::filesystem::path> svg;    ///< the drawing as SVG
  std::optional<std::filesystem::path> png;    ///< the drawing as PNG
  int pngWidth = 0;                            ///< 0: the default width
  std::optional<std::filesystem::path> pdf;    ///< the drawing on sheets of paper
  Paper paper = Paper::A4;                     ///< of the PDF's sheets, landscape
  /// --paper WIDTHxHEIGHT: a paper of its own, millimetres (instead of `paper`).
  std::optional<SheetSize> paperSize;
  bool fit = false;                            ///< the PDF on one sheet, not at scale
  /// The title block's own title, author and company (UTF-8).
  std::string title;
  std::string author;
  std::string company;
  std::optional<std::filesystem::path> table;  ///< the profile or sections as CSV
  /// --table-style: "pt" (";" and the decimal comma, for Portuguese and
  /// Spanish spreadsheets) or "en" ("," and "."); empty: as tolbec.ini's
  /// language says, like the window.
  std::string tableStyle;
  /// --language: "pt", "es" or "en", the language of the messages and the
  /// table's header; empty: messages in English, the header in tolbec.ini's
  /// language.
  std::string language;
  bool noDrawing = false;                      ///< write no DXF (only what is asked besides)
  /// Read the terrain and the line from this LandXML file instead of dtm.tri.
  std::optional<std::filesystem::path> landxml;
  std::string surface;    ///< the first --surface: the LandXML surface's name (UTF-8), the ground
  /// Every further --surface, in order: surfaces drawn beside the ground.
  std::vector<std::string> furtherSurfaces;
  std::string alignment;  ///< --alignment: the LandXML alignment's name (UTF-8)
  std::optional<long double> stationInterval;  ///< metres between stations placed
  std::optional<long double> spiralTolerance;  ///< metres a spiral's chords may stray
  /// --design [NAME]: the grade line is the LandXML alignment's ProfAlign of
  /// that name (UTF-8; empty: its only one).
  std::optional<std::string> design;
  /// --design-pvi FILE: the grade line from a table of PVIs.
  std::optional<std::filesystem::path> designPvi;
  /// --volumes FILE: the sections' earthwork volumes as a CSV table (needs
  /// --sections and a finished surface).
  std::optional<std::filesystem::path> volumes;
  /// --swell-factor: the cubic metres of fill one cubic metre of cut makes
  /// (1.25 swells, 0.9 shrinks); scales the running cut in the mass ordinate.
  std::optional<long double> swellFactor;
  /// --mass-png / --mass-svg FILE: the mass diagram (the mass ordinate
  /// against chainage) as a picture.
  std::optional<std::filesystem::path> massPng;
  std::optional<std::filesystem::path> massSvg;
  /// Also write the profile or the sections as LandXML 1.2.
  std::optional<std::filesystem::path> landxmlOut;
  bool help = false;
  /// Print every option with its value after perfil.cfg and the overrides; draw nothing.
  bool listSettings = false;
  bool version = false;  ///< print the program name and version, run nothing
};

/// Parses the arguments after the program name. Both "--opt value" and
/// "--opt=value" are accepted. Throws UsageError; an unknown option names the
/// closest real one. Field names of --set are checked later, against
/// RunOptions (ApplyOverrides).
BatchOptions ParseBatchArgs(std::span<const std::string_view> args);

/// The text printed by --help (UTF-8, LF line ends).
std::string BatchUsageText();

}  // namespace perfil::cli
