#include "ui/translator.h"

#include <QFile>
#include <QHash>
#include <QStringList>
#include <array>

#include "ui/cp1252.h"

namespace perfil::ui {
namespace {

constexpr int kLanguageCount = 3;
using Entry = std::array<QString, kLanguageCount>;

Language g_language = Language::Portuguese;

// Loaded once from the compiled-in dictionary.tsv; '#' lines are comments.
const QHash<QString, Entry>& Dictionary() {
  static const QHash<QString, Entry> dictionary = [] {
    QHash<QString, Entry> entries;
    QFile file(QStringLiteral(":/perfil/dictionary.tsv"));
    if (!file.open(QIODevice::ReadOnly)) {
      return entries;
    }
    const QString all = QString::fromUtf8(file.readAll());
    for (const QString& line : all.split(QLatin1Char('\n'))) {
      QString row = line;
      if (row.endsWith(QLatin1Char('\r'))) {
        row.chop(1);
      }
      if (row.isEmpty() || row.startsWith(QLatin1Char('#'))) {
        continue;
      }
      const QStringList columns = row.split(QLatin1Char('\t'));
      Entry entry;
      for (int i = 0; i < kLanguageCount && i < columns.size(); ++i) {
        entry[static_cast<std::size_t>(i)] = columns.at(i);
      }
      entries.insert(entry[0], entry);
    }
    return entries;
  }();
  return dictionary;
}

}  // namespace

void SetLanguage(Language language) { g_language = language; }

Language CurrentLanguage() { return g_language; }

QString LanguageName(Language language) {
  switch (language) {
    case Language::Spanish:
      return QStringLiteral("Español");
    case Language::English:
      return QStringLiteral("English");
    case Language::Portuguese:
      break;
  }
  return QStringLiteral("Native");
}

QString TranslateText(const QString& portuguese, Language language) {
  const auto& dictionary = Dictionary();
  const auto it = dictionary.constFind(portuguese);
  if (it == dictionary.constEnd()) {
    return portuguese;
  }
  const QString& translated = (*it)[static_cast<std::size_t>(language)];
  return translated.isEmpty() ? portuguese : translated;
}

QString TranslateText(const QString& portuguese) { return TranslateText(portuguese, g_language); }

std::string TranslateCp1252(const std::string& portuguese) {
  return ToCp1252(TranslateText(FromCp1252(portuguese)));
}

}  // namespace perfil::ui
