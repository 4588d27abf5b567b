// The window's own settings beyond perfil.cfg. The calling program reads
// perfil.cfg's fixed lines, so they never grow for what only the window
// keeps (the grade line's table of PVIs): that goes to a file of its own
// beside it, perfil-janela.cfg, one "name=value" line each, Windows-1252,
// CR LF. Every line this version does not set (other names, comments,
// blank lines) is kept as it was and where it was, so a later version's
// settings survive an older window; a name's first line is its value.
#pragma once

#include <filesystem>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace perfil::app {

class WindowExtras {
 public:
  /// The grade line's table of PVIs on the exchange directory (a path).
  static constexpr std::string_view kDesignPvi = "designPvi";

  /// Reads `file`. A missing, unreadable or implausibly large file gives no
  /// values: the window starts as a new one would.
  static WindowExtras Load(const std::filesystem::path& file);

  /// The value of `name` (UTF-8); empty when the file has none.
  std::string Get(std::string_view name) const;
  /// Sets `name` (a UTF-8 value; empty removes it) in the place of its
  /// first line, or at the end. A value Windows-1252 cannot hold, or one
  /// holding a line break, is not kept: it would read back as another.
  void Set(std::string_view name, std::string_view utf8);

  /// Writes every value through a temporary file renamed into place. Throws
  /// PerfilError(Output) naming the file when it cannot be written.
  void Save(const std::filesystem::path& file) const;

 private:
  /// The file's lines in order, as name and value (Windows-1252); a line
  /// without a name (no "=", or nothing before it) is kept whole in `second`
  /// with an empty name.
  std::vector<std::pair<std::string, std::string>> lines_;
};

}  // namespace perfil::app
