#include "data/options/settings_file.h"

#include <algorithm>
#include <charconv>
#include <cstdio>
#include <span>
#include <system_error>
#include <variant>

#include "base/atomic_file.h"
#include "base/error.h"
#include "data/text/line_reader.h"
#include "data/text/number_text.h"
#include "data/options/option_table.h"
#include "data/options/text_sizes.h"

namespace perfil {
namespace {

/// The options kept in the file, in line order (the option table lists them so).
std::span<const OptionSpec> FileLines() {
  const auto all = OptionTable();
  const auto kept = std::find_if(all.begin(), all.end(),
                                 [](const OptionSpec& o) { return o.settingsLine == 0; });
  return all.first(static_cast<std::size_t>(kept - all.begin()));
}

bool IsIntegerLine(const OptionSpec& line) {
  return line.kind == OptionKind::Choice || line.kind == OptionKind::Check;
}

/// The size box's item used when the stored size is none of its items.
constexpr const char* kFallbackTextSize = "2mm";

/// An integer line: blanks and empty lines before the number are skipped, the
/// rest of its line is ignored, and the end of the file reads as 0.
/// Empty when the token is not an integer.
std::optional<long long> ReadIntegerLine(LineReader& in, std::string_view& token) {
  if (!in.NextToken(token)) return 0;
  return ParseDecimalInteger(token);
}

/// A text line as it stands; the end of the file reads as an empty text.
std::string ReadTextLine(LineReader& in) {
  std::string_view line;
  return in.NextLine(line) ? std::string(line) : std::string();
}

void ApplyInteger(const OptionSpec& line, long long value, RunOptions& options) {
  if (line.kind == OptionKind::Choice) {
    // As the radio group takes an index: below -1 selects nothing, above 1 the last item.
    options.*std::get<int RunOptions::*>(line.member) =
        static_cast<int>(std::clamp(value, -1LL, 1LL));
  } else {
    options.*std::get<bool RunOptions::*>(line.member) = value == 1;
  }
}

std::string SettingsText(const RunOptions& options) {
  std::string out;
  for (const OptionSpec& line : FileLines()) {
    out += OptionText(options, line);
    out += "\r\n";
  }
  return out;
}

[[noreturn]] void FailWrite(const std::filesystem::path& file, const std::string& what) {
  throw PerfilError(ErrorKind::Output, "cannot write the settings: " + what, file.string());
}

}  // namespace

bool IsTextSizeItem(const std::string& text) {
  return std::any_of(std::begin(TextSizeTable), std::end(TextSizeTable),
                     [&](const TextSize& size) { return text == size.name; });
}

SettingsLoadResult LoadSettings(const std::filesystem::path& file, RunOptions& options) {
  SettingsLoadResult result;
  std::error_code ec;
  result.fileExists = std::filesystem::exists(file, ec);
  if (!result.fileExists) return result;
  try {
    LineReader in(file);
    for (const OptionSpec& line : FileLines()) {
      if (IsIntegerLine(line)) {
        std::string_view token;
        const auto value = ReadIntegerLine(in, token);
        if (!value) {
          result.error = PerfilError(ErrorKind::Input,
                                     "expected an integer, found '" + std::string(token) + "'",
                                     in.fileName(), in.lineNumber())
                             .what();
          return result;
        }
        ApplyInteger(line, *value, options);
      } else {
        std::string text = ReadTextLine(in);
        if (line.kind == OptionKind::Size && !IsTextSizeItem(text)) text = kFallbackTextSize;
        options.*std::get<std::string RunOptions::*>(line.member) = std::move(text);
      }
      ++result.linesApplied;
    }
  } catch (const PerfilError& e) {
    result.error = e.what();
  }
  return result;
}

void SaveSettings(const std::filesystem::path& file, const RunOptions& options) {
  const std::string text = SettingsText(options);
  if (std::count(text.begin(), text.end(), '\n') != kSettingsLineCount ||
      std::count(text.begin(), text.end(), '\r') != kSettingsLineCount) {
    // A line break inside a value would shift every later line on reading.
    FailWrite(file, "a value holds a line break");
  }
  // A full disk or a crash leaves the previous settings rather than a
  // truncated file.
  WriteFileAtomically(file, text, "the settings");
}

}  // namespace perfil
