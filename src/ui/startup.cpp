#include "ui/startup.h"

#include <QGuiApplication>
#include <QLocale>
#include <QScreen>
#include <filesystem>
#include <system_error>

#include "data/settings_file.h"
#include "data/terrain_reader.h"

namespace perfil::ui {

void RunStartUp(MainWindow& window, StartMode mode) {
  WorkingData& data = window.Data();
  const ExchangeDir& exchange = window.Exchange();

  std::error_code ignored;
  std::filesystem::remove(exchange.StatusFile(), ignored);
  data.RunStatus = 1;
  QLocale::setDefault(QLocale::c());
  data.SectionMode = false;
  data.AppIdTag = "PERF";

  if (std::filesystem::exists(exchange.SettingsFile())) {
    RunOptions options = window.CollectOptions();
    const SettingsLoadResult loaded = LoadSettings(exchange.SettingsFile(), options);
    // Lines read before a bad one are kept, the others keep their defaults,
    // and start-up goes on: one damaged line must not cost the whole window.
    window.ShowOptions(options);
    data.options = options;
    if (!loaded.error.empty()) {
      window.Boxes().ShowError(loaded.error);
    }
  }

  // A terrain file that cannot be read leaves what was read; the run reads
  // it again and reports a failure then.
  data.options = window.CollectOptions();
  ReadTerrainFile(data, exchange.TerrainFile(), window.GetSleeper());
  window.ShowOptions(data.options);
  window.ApplyChoiceRules();

  switch (mode) {
    case StartMode::Quick:
      window.showMinimized();
      window.SelectInterpMode(1);
      window.ApplyChoiceRules();
      window.StartRun();
      break;
    case StartMode::Sections:
      window.SetLayout(WindowLayout::Section);
      data.SectionMode = true;
      data.AppIdTag = "SECAO";
      break;
    case StartMode::Normal:
      break;
  }
}

void StartProgram(MainWindow& window, StartMode mode) {
  // The dictionary starts in Portuguese: texts looked up during start-up
  // (the quick run's abort message) are shown in Portuguese.
  SetLanguage(Language::Portuguese);
  RunStartUp(window, mode);
  if (window.IsClosed()) {
    return;
  }
  const Language language = ReadLanguageSetting(window.Exchange().FamilySettings());
  SetLanguage(language);
  window.ApplyLanguage(language);
  window.setWindowTitle(WindowTitleText());
  if (mode != StartMode::Quick) {
    if (const QScreen* screen = QGuiApplication::primaryScreen()) {
      window.move(screen->availableGeometry().center() - window.rect().center());
    }
    window.showNormal();
  }
}

}  // namespace perfil::ui
