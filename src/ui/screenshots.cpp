#include "ui/screenshots.h"

#include <QDir>
#include <QFile>
#include <QPixmap>
#include <QTemporaryDir>

#include "ui/history_dialog.h"
#include "ui/picture_window.h"
#include "ui/startup.h"

namespace perfil::ui {
namespace {

class NoPause final : public Sleeper {
 public:
  void SleepMs(int) override {}
};

class NoViewer final : public app::HelpViewer {
 public:
  bool Show(const std::string&, int, std::uintptr_t) override { return false; }
};

}  // namespace

bool SaveScreenshots(const QString& dir, const QString& example) {
  const QString terrain = example.isEmpty() ? QString() : QDir(example).filePath(QStringLiteral("dtm.tri"));
  QDir().mkpath(dir);
  bool ok = true;
  const struct {
    app::StartMode mode;
    const char* name;
  } layouts[] = {{app::StartMode::Normal, "profile"}, {app::StartMode::Sections, "section"}};
  const struct {
    app::Language language;
    const char* name;
  } languages[] = {{app::Language::Portuguese, "pt"},
                   {app::Language::Spanish, "es"},
                   {app::Language::English, "en"}};

  for (const auto& layout : layouts) {
    for (const auto& language : languages) {
      QTemporaryDir scratch;
      const bool withTerrain =
          !terrain.isEmpty() && QFile::copy(terrain, QDir(scratch.path()).filePath(QStringLiteral("dtm.tri")));
      WorkingData data;
      NoPause sleeper;
      CollectingMessageBoxes boxes;
      NoViewer viewer;
      MainWindow window(data, ExchangeDir{scratch.path().toStdString()}, sleeper, boxes, viewer);
      StartProgram(window, layout.mode);
      window.Model().SetLanguage(language.language);
      const QString file =
          QDir(dir).filePath(QStringLiteral("perfil-%1-%2.png")
                                 .arg(QLatin1String(layout.name), QLatin1String(language.name)));
      ok = window.grab().save(file) && ok;
      if (withTerrain) {
        window.Model().Visualizar();
        if (PictureWindow* pictures = window.Pictures()) {
          ok = pictures->grab().save(QDir(dir).filePath(
                   QStringLiteral("picture-%1-%2.png")
                       .arg(QLatin1String(layout.name), QLatin1String(language.name)))) &&
               ok;
        }
      }
      if (layout.mode == app::StartMode::Normal) {
        // The history dialog in the same language.
        HistoryDialog& history = window.History();
        history.SetTexts(QString::fromStdString(window.Model().Translate("Histórico de Atualizações")),
                         QString::fromStdString(window.Model().Translate("Fechar")));
        history.show();
        ok = history.grab().save(QDir(dir).filePath(
                 QStringLiteral("history-%1.png").arg(QLatin1String(language.name)))) &&
             ok;
        history.close();
      }
      window.close();
    }
  }
  return ok;
}

}  // namespace perfil::ui
