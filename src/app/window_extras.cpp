#include "app/window_extras.h"

#include <algorithm>
#include <optional>
#include <system_error>

#include "base/atomic_file.h"
#include "base/cp1252.h"
#include "base/error.h"
#include "data/text/line_reader.h"

namespace perfil::app {

WindowExtras WindowExtras::Load(const std::filesystem::path& file) {
  WindowExtras extras;
  std::error_code ignored;
  if (!std::filesystem::is_regular_file(file, ignored)) return extras;
  try {
    LineReader in(file);
    std::string_view line;
    while (in.NextLine(line)) {
      const std::size_t equals = line.find('=');
      if (equals == std::string_view::npos || equals == 0) continue;
      extras.values_.emplace_back(line.substr(0, equals), line.substr(equals + 1));
    }
  } catch (const PerfilError&) {
    // Extras are a convenience: a file that cannot be read costs them, not the window.
    extras.values_.clear();
  }
  return extras;
}

std::string WindowExtras::Get(std::string_view name) const {
  for (const auto& [key, value] : values_) {
    if (key == name) return Utf8FromCp1252(value);
  }
  return {};
}

void WindowExtras::Set(std::string_view name, std::string_view utf8) {
  std::erase_if(values_, [name](const auto& entry) { return entry.first == name; });
  if (utf8.empty() || utf8.find_first_of("\r\n") != std::string_view::npos) return;
  const std::optional<std::string> bytes = Cp1252FromUtf8Exactly(utf8);
  if (!bytes) return;
  values_.emplace_back(name, *bytes);
}

void WindowExtras::Save(const std::filesystem::path& file) const {
  std::string text;
  for (const auto& [key, value] : values_) text += key + "=" + value + "\r\n";
  WriteFileAtomically(file, text, "the window's settings");
}

}  // namespace perfil::app
