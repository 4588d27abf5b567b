// The window's translator in Qt's text type, over the model's dictionary.
#pragma once

#include <QString>
#include <string>

#include "app/language.h"

namespace perfil::ui {

using app::Language;

/// The language every TranslateText call uses; Portuguese until changed.
void SetLanguage(Language language);
Language CurrentLanguage();

/// The name the language kit shows: "Native", "Español", "English".
QString LanguageName(Language language);

/// The translation of a Portuguese text into `language`, or the text itself
/// when the dictionary has no entry.
QString TranslateText(const QString& portuguese, Language language);
QString TranslateText(const QString& portuguese);

/// TranslateText for the core: Windows-1252 bytes in and out.
std::string TranslateCp1252(const std::string& portuguese);

}  // namespace perfil::ui
