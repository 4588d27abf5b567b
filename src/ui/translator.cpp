/*
 * Keeps the current language in a file-level variable and wraps the app dictionary's translation
 * for QString and for Windows-1252 byte strings, passing through UTF-8 on the way.
 */
#include "ui/translator.h"

#include "ui/cp1252.h"

namespace perfil::ui {
namespace {
Language g_language = Language::Portuguese;
}  // namespace

void SetLanguage(Language language) { g_language = language; }

Language CurrentLanguage() { return g_language; }

QString LanguageName(Language language) {
  const std::string_view name = app::LanguageName(language);
  return QString::fromUtf8(name.data(), static_cast<qsizetype>(name.size()));
}

QString TranslateText(const QString& portuguese, Language language) {
  return QString::fromStdString(app::TranslateText(portuguese.toStdString(), language));
}

QString TranslateText(const QString& portuguese) { return TranslateText(portuguese, g_language); }

std::string TranslateCp1252(const std::string& portuguese) {
  // The bytes are decoded to QString, translated into the current language, then encoded back to
  // Windows-1252.
  return ToCp1252(TranslateText(FromCp1252(portuguese)));
}

}  // namespace perfil::ui
