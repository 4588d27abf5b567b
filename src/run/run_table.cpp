#include "run/run_table.h"

#include <charconv>

#include "base/cp1252.h"
#include "base/atomic_file.h"

namespace perfil {
namespace {

const tptLinha& Point(const WorkingData& w, int i) {
  return w.LinePoints[static_cast<std::size_t>(i)];
}

void AppendNumber(std::string& out, double v) {
  char buf[32];
  out.append(buf, std::to_chars(buf, buf + sizeof buf, v).ptr);
}

void AppendElevation(std::string& out, double z) {
  if (z != NoElevation) AppendNumber(out, z);
}

/// A text field, quoted when it holds what would split or end the field.
void AppendText(std::string& out, std::string_view cp1252) {
  const std::string text = Utf8FromCp1252(cp1252);
  if (text.find_first_of(",\"\r\n") == std::string::npos) {
    out += text;
    return;
  }
  out += '"';
  for (const char c : text) {
    if (c == '"') out += '"';
    out += c;
  }
  out += '"';
}

std::string ProfileCsv(const std::vector<ProfileTableRow>& rows) {
  std::string out = "rotulo,estaqueamento,distancia,x,y,cota,tipo\r\n";
  for (const ProfileTableRow& r : rows) {
    AppendText(out, r.label);
    out += ',';
    AppendNumber(out, r.chainage);
    out += ',';
    if (r.fromStation) AppendNumber(out, *r.fromStation);
    out += ',';
    AppendNumber(out, r.x);
    out += ',';
    AppendNumber(out, r.y);
    out += ',';
    AppendElevation(out, r.elevation);
    out += r.station ? ",estaca\r\n" : ",lado_triangulo\r\n";
  }
  return out;
}

std::string SectionsCsv(const std::vector<SectionTableRow>& rows) {
  std::string out = "estaca,afastamento,x,y,cota\r\n";
  for (const SectionTableRow& r : rows) {
    AppendText(out, r.station);
    out += ',';
    AppendNumber(out, r.offset);
    out += ',';
    AppendNumber(out, r.x);
    out += ',';
    AppendNumber(out, r.y);
    out += ',';
    AppendElevation(out, r.elevation);
    out += "\r\n";
  }
  return out;
}

}  // namespace

void RunTable::NoteStations(const WorkingData& w) {
  sectionMode_ = false;
  stations_.assign(static_cast<std::size_t>(w.LinePointCount) + 1, false);
  for (int i = 1; i <= w.LinePointCount; ++i) {
    stations_[static_cast<std::size_t>(i)] = Point(w, i).flag == 1;
  }
}

void RunTable::AddProfileRows(const WorkingData& w) {
  profile_.clear();
  profile_.reserve(static_cast<std::size_t>(w.LinePointCount));
  std::optional<double> lastStation;
  for (int i = 1; i <= w.LinePointCount; ++i) {
    const tptLinha& p = Point(w, i);
    const tperfil& row = w.ProfileRows[static_cast<std::size_t>(i)];
    ProfileTableRow r;
    r.label = p.label;
    r.chainage = row.position;
    if (lastStation) r.fromStation = row.position - *lastStation;
    r.x = p.x;
    r.y = p.y;
    r.elevation = p.z;
    r.station = static_cast<std::size_t>(i) < stations_.size() &&
                stations_[static_cast<std::size_t>(i)];
    if (r.station) lastStation = row.position;
    profile_.push_back(std::move(r));
  }
}

void RunTable::SetSectionRows(std::vector<SectionTableRow> rows) {
  sectionMode_ = true;
  sections_ = std::move(rows);
}

std::string TableCsv(const RunTable& table) {
  return "\xEF\xBB\xBF" +
         (table.sectionMode() ? SectionsCsv(table.sections()) : ProfileCsv(table.profile()));
}

void WriteTableCsv(const RunTable& table, const std::filesystem::path& path) {
  WriteFileAtomically(path, TableCsv(table), "the table");
}

std::filesystem::path TableBeside(const std::filesystem::path& drawing) {
  return std::filesystem::path(drawing).replace_extension(".csv");
}

}  // namespace perfil
