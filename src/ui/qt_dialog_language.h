// Qt's own dialogs (file, print, its message boxes' buttons) in the window's
// language: Qt's translations, as Debian installs them (qt6-translations-l10n),
// loaded for the chosen language and dropped for English.
#pragma once

#include <QString>
#include <QTranslator>
#include <memory>
#include <optional>

#include "words/language.h"

namespace perfil::ui {

/// The name of Qt's translation of `language` ("qtbase_pt_BR", "qtbase_es"),
/// or empty for English, Qt's own.
QString QtTranslationName(Language language);

class QtDialogLanguage {
 public:
  /// Puts Qt's translation of `language` in place for the whole application
  /// (the one before removed). Without the translation files Qt stays in
  /// English; false then (for the tests and the screenshots).
  bool Use(Language language);

  /// The instance the application shares.
  static QtDialogLanguage& Shared();

 private:
  std::optional<Language> current_;
  std::unique_ptr<QTranslator> translator_;
  bool loaded_ = false;
};

}  // namespace perfil::ui
