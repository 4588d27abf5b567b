/*
 * Maps a language to Qt's translation catalogue and installs it for the whole application, with at
 * most one translator in place at a time, owned by the single shared instance.
 */
#include "ui/qt_dialog_language.h"

#include <QCoreApplication>
#include <QLibraryInfo>

namespace perfil::ui {

QString QtTranslationName(Language language) {
  switch (language) {
    case Language::Portuguese:
      // The family's users write Brazilian Portuguese.
      return QStringLiteral("qtbase_pt_BR");
    case Language::Spanish:
      return QStringLiteral("qtbase_es");
    case Language::English:
      break;
  }
  return {};
}

bool QtDialogLanguage::Use(Language language) {
  // A repeated call loads nothing and reports the earlier outcome: English succeeds, and another
  // language succeeds only if its catalogue loaded.
  if (current_ == language) return loaded_ || language == Language::English;
  current_ = language;
  if (translator_) {
    // Removed from the application before it is destroyed, so Qt is not left holding a freed
    // translator.
    QCoreApplication::removeTranslator(translator_.get());
    translator_.reset();
  }
  loaded_ = false;
  const QString name = QtTranslationName(language);
  if (name.isEmpty()) return true;
  auto translator = std::make_unique<QTranslator>();
  // On a failed load current_ still names the language, so the next Use of it returns false
  // without trying again.
  if (!translator->load(name, QLibraryInfo::path(QLibraryInfo::TranslationsPath))) return false;
  QCoreApplication::installTranslator(translator.get());
  translator_ = std::move(translator);
  loaded_ = true;
  return true;
}

QtDialogLanguage& QtDialogLanguage::Shared() {
  static QtDialogLanguage shared;
  return shared;
}

}  // namespace perfil::ui
