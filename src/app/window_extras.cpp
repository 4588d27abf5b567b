/*
 * Loads a file of name=value lines into an ordered list, answers and changes values by name, and
 * writes the whole list back. Load splits each line at its first "=". Get and Set convert between
 * UTF-8 and the Windows-1252 the list holds. Save joins the lines with CR LF and writes the file
 * through WriteFileAtomically. A line with no name, or with a name Set is never called for, comes
 * back from Save as it was read and in the same place.
 */
#include "app/window_extras.h"

#include <cstdint>
#include <optional>
#include <system_error>

#include "base/atomic_file.h"
#include "base/cp1252.h"
#include "base/error.h"
#include "data/text/line_reader.h"

namespace perfil::app {
namespace {

// A file larger than this is not one a window wrote: read as damaged.
constexpr std::uintmax_t kMostBytes = 64 * 1024;

}  // namespace

WindowExtras WindowExtras::Load(const std::filesystem::path& file) {
  WindowExtras extras;
  std::error_code error;
  // A missing path, or one that is not a regular file, gives an empty set rather than an error;
  // the error_code forms keep these checks from throwing.
  if (!std::filesystem::is_regular_file(file, error)) return extras;
  const std::uintmax_t size = std::filesystem::file_size(file, error);
  if (error || size > kMostBytes) return extras;
  try {
    LineReader in(file);
    std::string_view line;
    while (in.NextLine(line)) {
      const std::size_t equals = line.find('=');
      if (equals == std::string_view::npos || equals == 0) {
        extras.lines_.emplace_back(std::string(), line);
      } else {
        // The split is at the first "=", so a value may hold more: "a=b=c" gives the name "a" and
        // the value "b=c".
        extras.lines_.emplace_back(line.substr(0, equals), line.substr(equals + 1));
      }
    }
  } catch (const PerfilError&) {
    // Extras are a convenience: a file that cannot be read costs them, not the window.
    extras.lines_.clear();
  }
  return extras;
}

std::string WindowExtras::Get(std::string_view name) const {
  if (name.empty()) return {};
  for (const auto& [key, value] : lines_) {
    // Only the first line with the name counts; later lines with the same name are ignored.
    if (key == name) return Utf8FromCp1252(value);
  }
  return {};
}

void WindowExtras::Set(std::string_view name, std::string_view utf8) {
  if (name.empty()) return;
  std::optional<std::string> bytes;
  if (!utf8.empty() && utf8.find_first_of("\r\n") == std::string_view::npos) {
    bytes = Cp1252FromUtf8Exactly(utf8);
  }
  bool placed = false;
  // The first line with the name takes the new value and later ones are erased; with no value all
  // of them are erased. For example, a=1, b=2, a=3 and Set("a", "9") leave a=9, b=2.
  for (auto line = lines_.begin(); line != lines_.end();) {
    if (line->first != name) {
      ++line;
    } else if (!placed && bytes) {
      line->second = *bytes;
      placed = true;
      ++line;
    } else {
      line = lines_.erase(line);
    }
  }
  if (!placed && bytes) lines_.emplace_back(name, *bytes);
}

void WindowExtras::Save(const std::filesystem::path& file) const {
  std::string text;
  for (const auto& [key, value] : lines_) {
    // A line with no name holds the whole line in its value, so "=x" or a comment is written back
    // as it was read.
    text += key.empty() ? value : key + "=" + value;
    text += "\r\n";
  }
  WriteFileAtomically(file, text, "the window's settings");
}

}  // namespace perfil::app
