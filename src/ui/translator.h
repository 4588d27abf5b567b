// The interface languages and the dictionary that carries the window's
// Portuguese texts into them.
#pragma once

#include <QString>
#include <string>

namespace perfil::ui {

/// Indexes as the family's settings file gives them.
enum class Language { Portuguese = 0, Spanish = 1, English = 2 };

/// The language every TranslateText call uses; Portuguese until changed.
void SetLanguage(Language language);
Language CurrentLanguage();

/// The name the language kit shows: "Native", "Español", "English".
QString LanguageName(Language language);

/// The translation of a Portuguese text into `language`, or the text itself
/// when the dictionary has no entry (English has none of its own).
QString TranslateText(const QString& portuguese, Language language);
QString TranslateText(const QString& portuguese);

/// TranslateText for the core: Windows-1252 bytes in and out.
std::string TranslateCp1252(const std::string& portuguese);

}  // namespace perfil::ui
