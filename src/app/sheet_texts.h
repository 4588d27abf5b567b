// The user's own texts for the title block of every sheet (the title, the
// author, the company), as the window keeps them in its own settings file
// beside perfil.cfg, and the check of each text as it is typed.
//
// The file is the window's, not the surveying program's: perfil.cfg keeps
// its 30 lines, which the calling program reads. The file is read and
// written by WindowExtras (its lines, code page, and the lines of others
// kept); an empty text leaves no line. A missing, unreadable or damaged file
// gives empty texts and never stops the window.
#pragma once

#include <cstddef>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

#include "words/language.h"
#include "base/exchange_dir.h"

namespace perfil::app {

/// UTF-8; empty texts leave their place in the title block blank.
struct SheetTexts {
  std::string title;
  std::string author;
  std::string company;
  bool operator==(const SheetTexts&) const = default;
};

/// The window's own settings file in the exchange directory.
std::filesystem::path WindowSettingsFile(const ExchangeDir& exchange);

/// The longest text kept, in characters: a title block cell holds about
/// half of it on A4 and cuts the rest with "…".
inline constexpr std::size_t kMaxSheetTextLength = 120;

/// Why `utf8` cannot be a sheet text, in `language`: too long, a line
/// break or another control character, a character the settings file's
/// code page (Windows-1252) cannot hold. Nothing when it can.
std::optional<std::string> SheetTextFault(std::string_view utf8, Language language);

/// The texts `file` keeps; a text its check refuses (a hand-edited or
/// damaged file) is left empty.
SheetTexts ReadSheetTexts(const std::filesystem::path& file);

/// Writes `texts` (each trimmed of blanks) over the file's own lines of
/// their names, keeping every other line, through a temporary file renamed
/// into place. Throws PerfilError(Output) naming the file when it cannot be
/// written.
void SaveSheetTexts(const std::filesystem::path& file, const SheetTexts& texts);

/// `text` without blanks at either end.
std::string TrimmedSheetText(std::string_view text);

}  // namespace perfil::app
