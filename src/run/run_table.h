// The profile or the sections of one run as a table: every point of the line
// with its chainage, position and elevation, for reports and spreadsheets.
#pragma once

#include <array>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "data/working/working_data.h"
#include "sections/sections.h"

namespace perfil {

/// One point of the profile's line, in line order.
struct ProfileTableRow {
  std::string label;  ///< Windows-1252 bytes; empty for points added at triangle sides
  double chainage = 0;
  /// chainage less the previous station's; none before the first station.
  std::optional<double> fromStation;
  double x = 0;
  double y = 0;
  double elevation = NoElevation;  ///< NoElevation: none
  bool station = false;            ///< false: a point added where the line crosses a triangle side
  /// A vertex of the chords that stand for a spiral (not a station, no side
  /// crossed there).
  bool chordVertex = false;
  /// With a grade line: its elevation here, and cut (+) or fill (−), the
  /// terrain less the grade line; none where either is missing.
  std::optional<double> design{};
  std::optional<double> cutFill{};
  /// With further surfaces: each one's elevation at the row's point, in the
  /// order of the surfaces (NoElevation: none there).
  std::vector<double> surfaces{};
};

/// The table of one run, gathered by the run when its request asks for it
/// (see RunRequest::table).
class RunTable {
 public:
  /// Before the line is densified: which of its points stand for a spiral's
  /// chords (w.lineGeometry), told apart from the points densification adds.
  void NoteLineAsRead(const WorkingData& w);
  /// Before the profile rows are built: the rows turn the neighbours of a gap
  /// into annotated points, so which points are stations is read here.
  void NoteStations(const WorkingData& w);
  /// After the profile rows are built. Each further surface
  /// (w.furtherSurfaces, with its triangles) gives its elevation at every
  /// row's point.
  void AddProfileRows(const WorkingData& w);
  /// The points of every cross line, as the sections gave them;
  /// `withChainages`: the table names each station's chainage too (an
  /// alignment with its own geometry, whose stations are not all named by
  /// their chainage; a terrain file's table stays as it always was).
  /// `surfaces`: the further surfaces' names (UTF-8), whose elevations the
  /// rows hold (SectionTableRow::surfaces); `design`: the rows hold the
  /// grade line's elevation at their station.
  void SetSectionRows(std::vector<SectionTableRow> rows, bool withChainages = false,
                      std::vector<std::string> surfaces = {}, bool design = false);

  bool sectionMode() const { return sectionMode_; }
  bool sectionChainages() const { return sectionChainages_; }
  /// The profile was drawn with a grade line: its two columns are written.
  bool hasDesign() const { return hasDesign_; }
  /// The further surfaces' names (UTF-8), one pair of columns each.
  const std::vector<std::string>& surfaceNames() const { return surfaceNames_; }
  const std::vector<ProfileTableRow>& profile() const { return profile_; }
  const std::vector<SectionTableRow>& sections() const { return sections_; }

 private:
  bool sectionMode_ = false;
  bool sectionChainages_ = false;
  bool hasDesign_ = false;
  std::vector<std::string> surfaceNames_;
  std::vector<bool> stations_;
  std::vector<std::pair<double, double>> chordVertices_;  ///< (x, y), in line order
  std::vector<bool> chordVertexRows_;
  std::vector<ProfileTableRow> profile_;
  std::vector<SectionTableRow> sections_;
};

/// How a spreadsheet expects a CSV file: what stands between the fields and
/// what marks the decimals. A Portuguese or Spanish spreadsheet reads ","
/// as the decimal comma and so wants ";" between fields.
/// The names of the columns, in the words of the user's language; the
/// caller gives them (the run knows no language). Without them the table
/// has the Portuguese names it always had.
/// The names are UTF-8 and must outlive the style (literals, or the
/// dictionary's texts, which live as long as the program).
struct TableHeader {
  std::array<std::string_view, 7> profile{"rotulo", "estaqueamento", "distancia", "x", "y",
                                          "cota", "tipo"};
  /// The last, the station's chainage, only where the table has it.
  std::array<std::string_view, 6> sections{"estaca", "afastamento", "x",
                                           "y",      "cota",        "estaqueamento"};
  /// The profile's two columns of a grade line, after the others: its
  /// elevation and cut (+) or fill (−). The sections' one: the first, the
  /// grade line's elevation at the station.
  std::array<std::string_view, 2> design{"greide", "corte_aterro"};
  /// After those, each further surface's two columns: its elevation, headed
  /// by its name, and the ground less it, headed by this word, "_" and its
  /// name ("terreno_menos_Projeto").
  std::string_view surfaceDifference{"terreno_menos"};
  /// The volume table's (run/volume_table.h), in its column order.
  std::array<std::string_view, 9> volumes{
      "estaca",       "estaqueamento",   "area_corte",       "area_aterro",   "volume_corte",
      "volume_aterro", "corte_acumulado", "aterro_acumulado", "ordenada_massa"};
};

struct TableStyle {
  char separator = ',';
  char decimalMark = '.';
  TableHeader header{};
};
inline constexpr TableStyle kEnglishTable{',', '.'};
inline constexpr TableStyle kPortugueseTable{';', ','};

/// The table style of an interface language (the index of line 17 of
/// tolbec.ini): Portuguese (0) and Spanish (1) the decimal comma, English
/// (2) the point.
TableStyle TableStyleForLanguage(int languageIndex);

/// A length or an elevation as the table writes it: rounded to the
/// millimetre, halves away from zero, judged on the shortest decimal form
/// of the double (2.0005 -> "2.001", -49.99999999979825 -> "-50.000"), three
/// decimals after `decimalMark`, never "-0.000".
std::string TableNumber(double value, char decimalMark = '.');

/// The table as CSV: UTF-8 with a byte-order mark (so that spreadsheets take
/// it as UTF-8), a header row, the style's separator and decimal mark,
/// lengths and elevations in millimetres (TableNumber), CR LF.
std::string TableCsv(const RunTable& table, TableStyle style = kEnglishTable);

/// Writes TableCsv to `path` through a temporary file renamed into place.
void WriteTableCsv(const RunTable& table, const std::filesystem::path& path,
                   TableStyle style = kEnglishTable);

/// Where the table goes beside a drawing (the writeTable option): the
/// drawing's name with ".csv", so perfil.DXF has perfil.csv and secoes.DXF
/// secoes.csv.
std::filesystem::path TableBeside(const std::filesystem::path& drawing);

}  // namespace perfil
