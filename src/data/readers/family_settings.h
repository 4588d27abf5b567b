// The family's settings file tolbec.ini, shared by every program of the
// family: only the first character of its line 17 concerns this program, as
// the index of the interface language.
#pragma once

#include <filesystem>
#include <string_view>

namespace perfil {

/// The line of tolbec.ini whose first character selects the language.
inline constexpr int kLanguageLine = 17;

/// Interface language indexes as tolbec.ini gives them.
inline constexpr int kLanguagePortuguese = 0;
inline constexpr int kLanguageSpanish = 1;
inline constexpr int kLanguageEnglish = 2;

/// The language index chosen by the bytes of tolbec.ini: "1" Spanish, "2"
/// English as the first character of line 17 (lines end at LF; a CR before it
/// belongs to the line). Fewer lines, an empty line 17 or any other character
/// keeps Portuguese (0).
int LanguageIndexFromFamilySettings(std::string_view content);

/// As LanguageIndexFromFamilySettings on the file; a missing or unreadable
/// file keeps Portuguese. Never throws for a bad file.
int ReadLanguageIndex(const std::filesystem::path& familySettings);

}  // namespace perfil
