#include "ui/screenshots.h"

#include <QDir>
#include <QPixmap>
#include <QTemporaryDir>

#include "ui/history_dialog.h"
#include "ui/startup.h"

namespace perfil::ui {
namespace {

class NoPause final : public Sleeper {
 public:
  void SleepMs(int) override {}
};

}  // namespace

bool SaveScreenshots(const QString& dir) {
  QDir().mkpath(dir);
  bool ok = true;
  const struct {
    StartMode mode;
    const char* name;
  } layouts[] = {{StartMode::Normal, "profile"}, {StartMode::Sections, "section"}};
  const struct {
    Language language;
    const char* name;
  } languages[] = {
      {Language::Portuguese, "pt"}, {Language::Spanish, "es"}, {Language::English, "en"}};

  for (const auto& layout : layouts) {
    for (const auto& language : languages) {
      QTemporaryDir scratch;
      WorkingData data;
      NoPause sleeper;
      CollectingMessageBoxes boxes;
      MainWindow window(data, ExchangeDir{scratch.path().toStdString()}, sleeper, boxes);
      StartProgram(window, layout.mode);
      SetLanguage(language.language);
      window.ApplyLanguage(language.language);
      const QString file =
          QDir(dir).filePath(QStringLiteral("perfil-%1-%2.png")
                                 .arg(QLatin1String(layout.name), QLatin1String(language.name)));
      ok = window.grab().save(file) && ok;
      window.close();
    }
  }
  SetLanguage(Language::Portuguese);
  HistoryDialog history;
  history.show();
  ok = history.grab().save(QDir(dir).filePath(QStringLiteral("history.png"))) && ok;
  history.close();
  return ok;
}

}  // namespace perfil::ui
