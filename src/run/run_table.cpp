/*
 * Turns one run's working data into a table and writes it as CSV. A profile run fills RunTable in
 * three steps, in this order: NoteLineAsRead before densification keeps the spiral chord vertices
 * by position, NoteStations marks the stations and finds those vertices again in the densified
 * line, and AddProfileRows builds one row per line point. A sections run instead hands over
 * finished rows through SetSectionRows. TableCsv picks the profile or the sections layout by
 * sectionMode and puts the UTF-8 byte-order mark first.
 */
#include "run/run_table.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <initializer_list>
#include <span>
#include <string_view>
#include <utility>

#include "base/atomic_file.h"
#include "base/cp1252.h"
#include "interp/interpolate_elevations.h"
#include "run/csv_writer.h"

namespace perfil {
namespace {

// Line points are taken 1-based here: every loop runs from 1 to LinePointCount and never reads
// index 0.
const tptLinha& Point(const WorkingData& w, int i) {
  return w.LinePoints[static_cast<std::size_t>(i)];
}

// Each further surface's two columns' names: its own, and the ground less it.
void SurfaceHeader(CsvWriter& csv, const std::vector<std::string>& surfaces, TableStyle style) {
  for (const std::string& name : surfaces) {
    csv.Utf8Text(name);
    csv.Utf8Text(std::string(style.header.surfaceDifference) + "_" + name);
  }
}

// A further surface's elevation and the ground less it; empty where either
// has none.
void SurfaceFields(CsvWriter& csv, double ground, const std::vector<double>& surfaces) {
  for (const double z : surfaces) {
    csv.Elevation(z);
    // NoElevation is compared exactly, so the difference field is left empty unless both the
    // ground and this surface have an elevation.
    csv.Number(ground != NoElevation && z != NoElevation ? std::optional<double>(ground - z)
                                                         : std::nullopt);
  }
}

std::string ProfileCsv(const std::vector<ProfileTableRow>& rows, bool design,
                       const std::vector<std::string>& surfaces, TableStyle style) {
  CsvWriter csv(style);
  for (const std::string_view name : style.header.profile) csv.Utf8Text(std::string(name));
  if (design) {
    for (const std::string_view name : style.header.design) csv.Utf8Text(std::string(name));
  }
  SurfaceHeader(csv, surfaces, style);
  csv.EndRow();
  // A missing grade value or cut/fill still writes an empty field, so the columns after it stay in
  // line with the header.
  const auto optional = [&csv](const std::optional<double>& v) {
    if (v) {
      csv.Number(*v);
    } else {
      csv.Plain("");
    }
  };
  for (const ProfileTableRow& r : rows) {
    csv.Text(r.label);
    csv.Number(r.chainage);
    if (r.fromStation) {
      csv.Number(*r.fromStation);
    } else {
      csv.Plain("");
    }
    csv.Number(r.x);
    csv.Number(r.y);
    csv.Elevation(r.elevation);
    // The three kinds cannot clash: NoteStations marks a chord vertex only on a point whose flag
    // is not 1, and only flag 1 makes a station.
    csv.Plain(r.station ? "estaca" : r.chordVertex ? "vertice_espiral" : "lado_triangulo");
    if (design) {
      optional(r.design);
      optional(r.cutFill);
    }
    SurfaceFields(csv, r.elevation, r.surfaces);
    csv.EndRow();
  }
  return csv.Take();
}

std::string SectionsCsv(const std::vector<SectionTableRow>& rows, bool withChainages, bool design,
                        const std::vector<std::string>& surfaces, TableStyle style) {
  CsvWriter csv(style);
  const std::span<const std::string_view> names(style.header.sections);
  // The sections header's last name is the chainage; without chainages it is dropped, leaving five
  // names for the five fields each row writes.
  for (const std::string_view name : withChainages ? names : names.first(names.size() - 1)) {
    csv.Utf8Text(std::string(name));
  }
  // Sections take only the grade's elevation column; they have no cut/fill column.
  if (design) csv.Utf8Text(std::string(style.header.design[0]));
  SurfaceHeader(csv, surfaces, style);
  csv.EndRow();
  for (const SectionTableRow& r : rows) {
    csv.Text(r.station);
    csv.Number(r.offset);
    csv.Number(r.x);
    csv.Number(r.y);
    csv.Elevation(r.elevation);
    if (withChainages) csv.Number(r.chainage);
    if (design) csv.Number(r.design);
    SurfaceFields(csv, r.elevation, r.surfaces);
    csv.EndRow();
  }
  return csv.Take();
}

}  // namespace

void RunTable::NoteLineAsRead(const WorkingData& w) {
  chordVertices_.clear();
  // The geometry must match the line point for point (count + 1, 1-based); otherwise no vertex is
  // noted, and every point that is not a station later counts as a side crossing.
  if (w.lineGeometry.size() != static_cast<std::size_t>(w.LinePointCount) + 1) return;
  for (int i = 1; i <= w.LinePointCount; ++i) {
    if (!w.lineGeometry[static_cast<std::size_t>(i)].station) {
      chordVertices_.emplace_back(Point(w, i).x, Point(w, i).y);
    }
  }
}

void RunTable::NoteStations(const WorkingData& w) {
  sectionMode_ = false;
  stations_.assign(static_cast<std::size_t>(w.LinePointCount) + 1, false);
  chordVertexRows_.assign(static_cast<std::size_t>(w.LinePointCount) + 1, false);
  // Densification only adds points between those read, so the chord
  // vertices come back in order, unchanged.
  std::size_t next = 0;
  for (int i = 1; i <= w.LinePointCount; ++i) {
    const tptLinha& p = Point(w, i);
    stations_[static_cast<std::size_t>(i)] = p.flag == 1;
    // Exact equality works because densification leaves the points it read unchanged; `next` moves
    // on at each match, so each noted vertex marks at most one row.
    if (p.flag != 1 && next < chordVertices_.size() && chordVertices_[next].first == p.x &&
        chordVertices_[next].second == p.y) {
      chordVertexRows_[static_cast<std::size_t>(i)] = true;
      ++next;
    }
  }
}

void RunTable::AddProfileRows(const WorkingData& w) {
  profile_.clear();
  hasDesign_ = w.designDrawing.has_value();
  surfaceNames_.clear();
  for (const FurtherSurface& s : w.furtherSurfaces) surfaceNames_.push_back(s.lines.name);
  std::vector<std::int32_t> scratch;
  profile_.reserve(static_cast<std::size_t>(w.LinePointCount));
  std::optional<double> lastStation;
  for (int i = 1; i <= w.LinePointCount; ++i) {
    const tptLinha& p = Point(w, i);
    const tperfil& row = w.ProfileRows[static_cast<std::size_t>(i)];
    ProfileTableRow r;
    r.label = p.label;
    r.chainage = row.position;
    // A station at 20 followed by a side point at 27.5 gives 7.5; the station row itself measures
    // from the station before it, since lastStation moves only after the row is built.
    if (lastStation) r.fromStation = row.position - *lastStation;
    r.x = p.x;
    r.y = p.y;
    r.elevation = p.z;
    // The bounds checks let this run when NoteStations was not called: every row is then a side
    // crossing.
    r.station = static_cast<std::size_t>(i) < stations_.size() &&
                stations_[static_cast<std::size_t>(i)];
    r.chordVertex = static_cast<std::size_t>(i) < chordVertexRows_.size() &&
                    chordVertexRows_[static_cast<std::size_t>(i)];
    if (w.designDrawing) {
      r.design = w.designDrawing->rowElevation[static_cast<std::size_t>(i)];
      r.cutFill = CutFill(p.z, r.design);
    }
    // Each further surface at the ground's point, as its own line would
    // give it there.
    for (const FurtherSurface& s : w.furtherSurfaces) {
      // One scratch vector serves every lookup of every surface and row.
      r.surfaces.push_back(ElevationOfTerrainAt(*s.data, p.x, p.y, scratch));
    }
    if (r.station) lastStation = row.position;
    profile_.push_back(std::move(r));
  }
}

void RunTable::SetSectionRows(std::vector<SectionTableRow> rows, bool withChainages,
                              std::vector<std::string> surfaces, bool design) {
  sectionMode_ = true;
  sectionChainages_ = withChainages;
  surfaceNames_ = std::move(surfaces);
  hasDesign_ = design;
  sections_ = std::move(rows);
}

TableStyle TableStyleForLanguage(int languageIndex) {
  // Any index other than 2, including one out of range, gets the Portuguese style.
  return languageIndex == 2 ? kEnglishTable : kPortugueseTable;
}

std::string TableNumber(double value, char decimalMark) {
  // NaN and infinities give an empty field.
  if (!std::isfinite(value)) return {};
  // The shortest digits that read back to the same double: the number as
  // every other reader of the value sees it.
  char text[400];
  // Fixed format with no precision gives the shortest digits that round-trip; 400 chars hold even
  // the largest double written out in full.
  const auto end = std::to_chars(text, text + sizeof text, value, std::chars_format::fixed).ptr;
  std::string_view shortest(text, static_cast<std::size_t>(end - text));
  const bool negative = !shortest.empty() && shortest.front() == '-';
  if (negative) shortest.remove_prefix(1);
  const std::size_t point = shortest.find('.');
  std::string digits(shortest.substr(0, point));  // the whole part
  std::string fraction = point == std::string_view::npos ? "" : std::string(shortest.substr(point + 1));
  // Padding to four digits makes fraction[3], the ten-thousandths digit, decide: 2.0005 has
  // "0005", so it rounds up to 2.001.
  fraction.resize(std::max<std::size_t>(fraction.size(), 4), '0');
  const bool up = fraction[3] >= '5';
  // Whole part and millimetres as one string of digits, rounded up by one.
  digits += fraction.substr(0, 3);
  // The rounding works on the digits without the sign, so halves go away from zero. The carry runs
  // left: 9.9996 gives "9999", which becomes "0000" and then "10000", written "10.000".
  if (up) {
    std::size_t i = digits.size();
    while (i > 0 && digits[i - 1] == '9') digits[--i] = '0';
    if (i == 0) {
      digits.insert(digits.begin(), '1');
    } else {
      ++digits[i - 1];
    }
  }
  // -0.0004 rounds to all zeros and gets no sign, so "-0.000" never appears.
  const bool zero = digits.find_first_not_of('0') == std::string::npos;
  std::string out = negative && !zero ? "-" : "";
  // The whole part is at least one digit ("0" for 0.5), so digits always holds more than three
  // characters.
  out += digits.substr(0, digits.size() - 3);
  out += decimalMark;
  out += digits.substr(digits.size() - 3);
  return out;
}

std::string TableCsv(const RunTable& table, TableStyle style) {
  return "\xEF\xBB\xBF" +
         (table.sectionMode() ? SectionsCsv(table.sections(), table.sectionChainages(),
                                            table.hasDesign(), table.surfaceNames(), style)
                              : ProfileCsv(table.profile(), table.hasDesign(),
                                           table.surfaceNames(), style));
}

void WriteTableCsv(const RunTable& table, const std::filesystem::path& path, TableStyle style) {
  WriteFileAtomically(path, TableCsv(table, style), "the table");
}

std::filesystem::path TableBeside(const std::filesystem::path& drawing) {
  // The drawing path is copied before its extension is replaced: perfil.DXF gives perfil.csv.
  return std::filesystem::path(drawing).replace_extension(".csv");
}

}  // namespace perfil
