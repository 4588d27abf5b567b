// The window's settings file perfil.cfg: 30 lines, one value each, CR LF,
// Windows-1252. Read once at start-up, written each time "Calcular" is pressed.
// The 30th line (the table beside the drawing) came after the first 29: a
// reader of 29 lines ignores it, and a file of 29 lines reads it as clear.
#pragma once

#include <filesystem>
#include <optional>
#include <string>

#include "data/options/run_options.h"

namespace perfil {

inline constexpr int kSettingsLineCount = 30;

/// The items of the text-size box; a stored size that is none of them loads as "2mm".
bool IsTextSizeItem(const std::string& text);

struct SettingsLoadResult {
  bool fileExists = false;
  int linesApplied = 0;  ///< how many of the lines were applied before a failure
  /// A bad line: "<file>:<line>: <what was expected>"; empty when all went well.
  /// Lines after a bad one keep the values `options` had (the defaults).
  std::string error;
};

/// Reads the settings into `options`. interpMode/reinterpMode take the stored
/// index as the window would select it (-1 for nothing selected, at most 1).
/// startChainage is not in the file and is left alone.
SettingsLoadResult LoadSettings(const std::filesystem::path& file, RunOptions& options);

/// Writes the lines from `options`. Throws PerfilError(Output) naming the
/// file when it cannot be written.
void SaveSettings(const std::filesystem::path& file, const RunOptions& options);

}  // namespace perfil
