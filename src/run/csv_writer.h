// The rows of a table in the user's spreadsheet form (run_table.h's
// TableStyle): fields joined by the style's separator, numbers with its
// decimal mark, texts quoted only when they hold what would split or end a
// field, rows ended by CR LF. Every table the run writes goes through it.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <utility>

#include "base/cp1252.h"
#include "data/working/records.h"
#include "run/run_table.h"

namespace perfil {

class CsvWriter {
 public:
  explicit CsvWriter(TableStyle style) : style_(style) {}

  void Number(double v) { Field(TableNumber(v, style_.decimalMark)); }
  /// An unknown number leaves the field empty.
  void Number(const std::optional<double>& v) {
    Field(v ? TableNumber(*v, style_.decimalMark) : std::string());
  }
  void Elevation(double z) { Field(z != NoElevation ? TableNumber(z, style_.decimalMark) : ""); }
  void Plain(std::string_view text) { Field(text); }

  /// A text field (Windows-1252, as the working data holds labels).
  void Text(std::string_view cp1252) { Utf8Text(Utf8FromCp1252(cp1252)); }

  /// The same for a text that is UTF-8 already (the header's names).
  void Utf8Text(const std::string& text) {
    const char specials[] = {style_.separator, '"', '\r', '\n', '\0'};
    if (text.find_first_of(specials) == std::string::npos) {
      Field(text);
      return;
    }
    std::string quoted = "\"";
    for (const char c : text) {
      if (c == '"') quoted += '"';
      quoted += c;
    }
    Field(quoted + "\"");
  }

  void EndRow() {
    out_ += "\r\n";
    first_ = true;
  }

  std::string Take() { return std::move(out_); }

 private:
  void Field(std::string_view text) {
    if (!first_) out_ += style_.separator;
    first_ = false;
    out_ += text;
  }

  TableStyle style_;
  std::string out_;
  bool first_ = true;
};

}  // namespace perfil
