#include "run/volume_table.h"

#include <initializer_list>
#include <optional>
#include <string_view>

#include "base/atomic_file.h"
#include "base/cp1252.h"

namespace perfil {
namespace {

/// One row of fields in the style's form.
class VolumeCsvRow {
 public:
  VolumeCsvRow(std::string& out, TableStyle style) : out_(out), style_(style) {}
  ~VolumeCsvRow() { out_ += "\r\n"; }
  VolumeCsvRow(const VolumeCsvRow&) = delete;
  VolumeCsvRow& operator=(const VolumeCsvRow&) = delete;

  void Plain(std::string_view text) {
    if (!first_) out_ += style_.separator;
    first_ = false;
    out_ += text;
  }
  void Number(double v) { Plain(TableNumber(v, style_.decimalMark)); }
  void Number(const std::optional<double>& v) {
    Plain(v ? TableNumber(*v, style_.decimalMark) : std::string());
  }
  /// A label, quoted when it holds what would split or end the field.
  void Text(std::string_view cp1252) {
    const std::string text = Utf8FromCp1252(cp1252);
    const char specials[] = {style_.separator, '"', '\r', '\n', '\0'};
    if (text.find_first_of(specials) == std::string::npos) {
      Plain(text);
      return;
    }
    std::string quoted = "\"";
    for (const char c : text) {
      if (c == '"') quoted += '"';
      quoted += c;
    }
    Plain(quoted + "\"");
  }

 private:
  std::string& out_;
  TableStyle style_;
  bool first_ = true;
};

}  // namespace

std::string VolumeTableCsv(std::span<const VolumeRow> rows, TableStyle style) {
  std::string out = "\xEF\xBB\xBF";
  {
    VolumeCsvRow header(out, style);
    for (const char* name :
         {"estaca", "estaqueamento", "area_corte", "area_aterro", "volume_corte", "volume_aterro",
          "corte_acumulado", "aterro_acumulado", "ordenada_massa"}) {
      header.Plain(name);
    }
  }
  for (const VolumeRow& r : rows) {
    VolumeCsvRow row(out, style);
    row.Text(r.label);
    row.Number(r.chainage);
    row.Number(r.cutArea);
    row.Number(r.fillArea);
    row.Number(r.cutVolume);
    row.Number(r.fillVolume);
    row.Number(r.runningCut);
    row.Number(r.runningFill);
    row.Number(r.massOrdinate);
  }
  return out;
}

void WriteVolumeTable(std::span<const VolumeRow> rows, const std::filesystem::path& path,
                      TableStyle style) {
  WriteFileAtomically(path, VolumeTableCsv(rows, style), "the volume table");
}

}  // namespace perfil
