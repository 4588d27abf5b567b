// The window's own settings beyond perfil.cfg. The calling program reads
// perfil.cfg's fixed lines, so they never grow for what only the window
// keeps (the grade line's table of PVIs): that goes to a file of its own
// beside it, perfil-janela.cfg, one "name=value" line each, Windows-1252,
// CR LF. Names this version does not know are kept as they were.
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

  /// Reads `file`. A missing or unreadable file, and lines without "=",
  /// give no values: the window starts as a new one would.
  static WindowExtras Load(const std::filesystem::path& file);

  /// The value of `name` (UTF-8); empty when the file has none.
  std::string Get(std::string_view name) const;
  /// Sets `name` (a UTF-8 value; empty removes it). A value Windows-1252
  /// cannot hold, or one holding a line break, is not kept: it would read
  /// back as another.
  void Set(std::string_view name, std::string_view utf8);

  /// Writes every value through a temporary file renamed into place. Throws
  /// PerfilError(Output) naming the file when it cannot be written.
  void Save(const std::filesystem::path& file) const;

 private:
  /// Names and values as the file holds them (Windows-1252), in file order.
  std::vector<std::pair<std::string, std::string>> values_;
};

}  // namespace perfil::app
