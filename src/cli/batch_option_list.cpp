/*
 * Builds the two texts perfil-batch prints from the option table: the help's NAME=DEFAULT lines
 * with their meanings wrapped, and the aligned settings listing. Widths are measured in terminal
 * columns by Columns, and PadTo and AppendWrapped build on it, so accented UTF-8 text lines up
 * like plain ASCII. In the listing, values and defaults pass through Shown, which converts them
 * from Windows-1252 and quotes empty or blank-holding ones.
 */
#include "cli/batch_option_list.h"

#include <algorithm>
#include <array>
#include <cstddef>
#include <string_view>
#include <vector>

#include "base/cp1252.h"
#include "data/options/option_table.h"

namespace perfil::cli {
namespace {

// Wrapping breaks before a word that would pass this column, so a wrapped line fits an 80-column
// terminal.
constexpr std::size_t kLineWidth = 79;
// The help's meanings start here; a longer NAME=DEFAULT puts its meaning on
// the next line, as GNU tools do.
constexpr std::size_t kMeaningColumn = 28;

// Columns a UTF-8 text takes on a terminal (one per character).
std::size_t Columns(std::string_view text) {
  // Counts every byte that is not a UTF-8 continuation byte (10xxxxxx), so "é" (two bytes) counts
  // as one column.
  return static_cast<std::size_t>(std::count_if(
      text.begin(), text.end(), [](char c) { return (static_cast<unsigned char>(c) & 0xC0) != 0x80; }));
}

void PadTo(std::string& line, std::size_t column) {
  const std::size_t used = Columns(line);
  // A line already at or past the column still gets one blank, e.g. 30 columns used, column 28:
  // one space.
  line.append(used < column ? column - used : 1, ' ');
}

// Appends `text` word by word from `column` on, continuing lines at `column`.
void AppendWrapped(std::string& out, std::string line, std::string_view text, std::size_t column) {
  // `line` arrives already padded; `first` is true while it holds no word yet, so the first word
  // is never moved to a new line and a word longer than the width stays where it is.
  std::size_t pos = 0;
  bool first = true;
  while (pos < text.size()) {
    // The last word runs to the end of the text; two blanks in a row give an empty word.
    const std::size_t end = std::min(text.find(' ', pos), text.size());
    const std::string_view word = text.substr(pos, end - pos);
    // The word's width here is its byte count.
    if (!first && Columns(line) + 1 + word.size() > kLineWidth) {
      out += line + "\n";
      // Continuation lines start with `column` blanks, under the first line's text.
      line.assign(column, ' ');
      first = true;
    }
    if (!first) line += ' ';
    line += word;
    first = false;
    // Steps past the blank; after the last word this passes the text's size and ends the loop.
    pos = end + 1;
  }
  out += line + "\n";
}

std::string Shown(std::string_view cp1252) {
  std::string text = Utf8FromCp1252(cp1252);
  // Quoting keeps an empty value visible as '' and makes a value with blanks read as one column.
  const bool quoted = text.empty() || text.find_first_of(" \t") != std::string::npos;
  return quoted ? "'" + text + "'" : text;
}

}  // namespace

std::string OptionHelpText() {
  std::string out;
  for (const OptionSpec& option : OptionTable()) {
    std::string line = "  " + std::string(option.name) + "=" + std::string(option.defaultText);
    // Keeps at least two blanks before the meaning: a NAME=DEFAULT of 26 columns fits (26 + 2 =
    // 28), one of 27 gets its own line and the meaning starts on the next, padded to column 28
    // from empty.
    if (Columns(line) + 2 > kMeaningColumn) {
      out += line + "\n";
      line.clear();
    }
    PadTo(line, kMeaningColumn);
    AppendWrapped(out, line, OptionMeaning(option), kMeaningColumn);
  }
  return out;
}

std::string SettingsListing(const RunOptions& options) {
  struct Row {
    std::string name, value, defaultText, meaning;
  };
  // The header is the first row so its words count in the column widths.
  std::vector<Row> rows{{"name", "value", "default", "meaning"}};
  for (const OptionSpec& option : OptionTable()) {
    rows.push_back({std::string(option.name), Shown(OptionText(options, option)),
                    Shown(option.defaultText), OptionMeaning(option)});
  }
  std::array<std::size_t, 3> widths{};
  for (const Row& row : rows) {
    widths[0] = std::max(widths[0], Columns(row.name));
    widths[1] = std::max(widths[1], Columns(row.value));
    widths[2] = std::max(widths[2], Columns(row.defaultText));
  }
  std::string out;
  for (const Row& row : rows) {
    std::string line = row.name;
    // Each column starts two blanks past the widest entry of the column before it.
    PadTo(line, widths[0] + 2);
    line += row.value;
    PadTo(line, widths[0] + widths[1] + 4);
    line += row.defaultText;
    PadTo(line, widths[0] + widths[1] + widths[2] + 6);
    // The meaning is last and is neither padded nor wrapped.
    out += line + row.meaning + "\n";
  }
  return out;
}

}  // namespace perfil::cli
