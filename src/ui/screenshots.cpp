/*
 * Renders the program's windows, dialogs, message boxes, picture previews and a printed PDF to
 * image files for each layout and each language. Every shot builds a MainWindow on a fresh
 * temporary exchange directory, with a sleeper that never waits, message boxes that only collect
 * their texts and a help viewer that refuses. Steps that start a run are followed by WaitForRun
 * before anything is grabbed. Each save's success is folded into one result, and a failed shot
 * does not stop the ones after it.
 */
#include "ui/screenshots.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QMessageBox>
#include <QPageSize>
#include <QPixmap>
#include <QPrinter>
#include <QTemporaryDir>
#include <QTimer>
#include <QCheckBox>

#include <functional>
#include <string>

#include "app/landxml_source.h"
#include "ui/choice_dialog.h"
#include "ui/dialog_screenshots.h"
#include "ui/history_dialog.h"
#include "ui/picture_window.h"
#include "ui/startup.h"
#include "ui/wait_for_run.h"

namespace perfil::ui {
namespace {

// Its waits return at once.
class NoPause final : public Sleeper {
 public:
  void SleepMs(int) override {}
};

// Refuses every request by returning false.
class NoViewer final : public app::HelpViewer {
 public:
  bool Show(const std::string&, int, std::uintptr_t) override { return false; }
};

// What the window says when something is refused or fails: each case on a
// fresh window, the window saved with its marked field, then each box.
struct MessageCase {
  // Part of the file stem, e.g. "message-profile-negative-scale-pt".
  const char* name;
  /// Prepares the exchange directory before the start.
  std::function<void(const QDir&)> prepare;
  // Runs on the model after the program has started and the language is set.
  std::function<void(app::WindowModel&)> act;
};

bool SaveMessageShots(const QString& dir, const QString& terrain, app::StartMode mode,
                      Language language, const char* languageName) {
  using C = app::ControlId;
  // Four cases: a negative scale typed into eh, an emptied layer field (Edit14 in the section
  // layout, Edit1 otherwise), blocked drawings, and a blocked status on Sair.
  const MessageCase cases[] = {
      {"negative-scale", nullptr,
       [](app::WindowModel& m) {
         m.TextEdited(C::eh, "-500");
         m.Calcular();
       }},
      {"empty-layer", nullptr,
       [](app::WindowModel& m) {
         m.TextEdited(m.Layout() == app::WindowLayout::Section ? C::Edit14 : C::Edit1, "");
         m.Calcular();
       }},
      {"drawing-blocked",
       [](const QDir& d) {
         // Directories take the paths perfil.DXF and secoes.DXF, so no file of those names can be
         // created in the exchange directory.
         d.mkdir(QStringLiteral("perfil.DXF"));
         d.mkdir(QStringLiteral("secoes.DXF"));
       },
       [](app::WindowModel& m) { m.Calcular(); }},
      {"status-blocked",
       [](const QDir& d) {
         // mkpath makes dtm.esp a directory that holds another, so the name is taken by a
         // non-empty directory.
         d.mkpath(QStringLiteral("dtm.esp/x"));
       },
       [](app::WindowModel& m) { m.Sair(); }},
  };
  bool ok = true;
  for (const MessageCase& c : cases) {
    // Removed at the end of each pass, so every case starts from an empty directory.
    QTemporaryDir scratch;
    const QDir exchange(scratch.path());
    // A failed copy is not checked; the case then runs without dtm.tri.
    if (!terrain.isEmpty()) QFile::copy(terrain, exchange.filePath(QStringLiteral("dtm.tri")));
    // Runs before StartProgram, so the window meets these files at start.
    if (c.prepare) c.prepare(exchange);
    NoPause sleeper;
    CollectingMessageBoxes boxes;
    NoViewer viewer;
    MainWindow window(ExchangeDir{scratch.path().toStdString()}, boxes, viewer, &sleeper);
    StartProgram(window, mode);
    // Set on the model after the start, because this directory gets no tolbec.ini to carry the
    // language.
    window.Model().SetLanguage(language);
    c.act(window.Model());
    // Waits for any run the act started before the window is grabbed.
    WaitForRun(window);
    const QString stem = QStringLiteral("message-%1-%2-%3")
                             .arg(QLatin1String(mode == app::StartMode::Sections ? "section" : "profile"),
                                  QLatin1String(c.name), QLatin1String(languageName));
    // The save comes before `&& ok`, so it still runs after an earlier failure has made ok false.
    ok = window.grab().save(QDir(dir).filePath(stem + QStringLiteral("-window.png"))) && ok;
    // Boxes are numbered from 1 in the order they were collected, e.g. stem-1.png, stem-2.png.
    int n = 0;
    for (const QString& text : boxes.texts) {
      // Each collected text is shown again as a real critical box over the window, shown without
      // exec so that grab does not wait for a click.
      QMessageBox box(QMessageBox::Critical, QStringLiteral("Perfil"), text, QMessageBox::Ok, &window);
      box.show();
      ok = box.grab().save(QDir(dir).filePath(stem + QStringLiteral("-%1.png").arg(++n))) && ok;
      box.close();
    }
    window.close();
  }
  return ok;
}

// The language comes from tolbec.ini's line 17, as at every start: a
// tolbec.ini in `dir` that says `language`.
void WriteLanguage(const QString& dir, Language language) {
  // If the file cannot be opened nothing is written, and the start finds no tolbec.ini.
  QFile tolbec(QDir(dir).filePath(QStringLiteral("tolbec.ini")));
  if (!tolbec.open(QIODevice::WriteOnly)) return;
  for (int line = 1; line <= 17; ++line) {
    tolbec.write(line == 17 ? QByteArray::number(static_cast<int>(language)) : QByteArray("x"));
    tolbec.write("\r\n");
  }
}

// The window on the example's LandXML file (its two LandXML fields shown)
// in each layout, and the question of a file with several surfaces and
// alignments, in `language`.
bool SaveLandXmlShots(const QString& dir, const QString& landxml, Language language,
                      const char* languageName) {
  bool ok = true;
  // Two surfaces and two alignments with no grade line, shown without exec so it can be grabbed at
  // once.
  ChoiceDialog question(
      app::LandXmlQuestion({{"Terreno 1", "Terreno 2"}, {"Eixo 1", "Eixo 2"}}, "obra.xml", language));
  question.show();
  ok = question.grab().save(
           QDir(dir).filePath(QStringLiteral("choice-%1.png").arg(QLatin1String(languageName)))) &&
       ok;
  question.close();
  // The question of a file whose alignment has a grade line: offered.
  ChoiceDialog design(app::LandXmlQuestion({{"Terreno 1", "Terreno 2"}, {"Eixo 1"}, {{"Greide"}}},
                                           "obra.xml", language));
  design.show();
  ok = design.grab().save(QDir(dir).filePath(
           QStringLiteral("choice-design-%1.png").arg(QLatin1String(languageName)))) &&
       ok;
  design.close();
  // The question shots need no file; the window shots are skipped when the LandXML file is absent.
  if (landxml.isEmpty() || !QFile::exists(landxml)) return ok;
  for (const app::StartMode mode : {app::StartMode::Normal, app::StartMode::Sections}) {
    QTemporaryDir scratch;
    WriteLanguage(scratch.path(), language);
    NoPause sleeper;
    CollectingMessageBoxes boxes;
    NoViewer viewer;
    MainWindow window(ExchangeDir{scratch.path().toStdString()}, boxes, viewer, &sleeper);
    // The example's alignment has a grade line: its question is answered as offered.
    QTimer::singleShot(0, [] {
      if (auto* asked = qobject_cast<ChoiceDialog*>(QApplication::activeModalWidget())) asked->accept();
    });
    StartProgram(window, app::StartArguments{mode, landxml.toStdString()});
    const QString file = QStringLiteral("landxml-%1-%2.png")
                             .arg(QLatin1String(mode == app::StartMode::Sections ? "section" : "profile"),
                                  QLatin1String(languageName));
    ok = window.grab().save(QDir(dir).filePath(file)) && ok;
    window.close();
  }
  return ok;
}

// The example's file with a finished surface ("Projeto") beside the ground
// and a grade line: the question with the surface ticked, the window, its
// preview and its printed pages (a PDF), in each layout, in `language`.
bool SaveSurfacesShots(const QString& dir, const QString& landxml, Language language,
                       const char* languageName) {
  // A missing example counts as success, so these shots are simply left out.
  if (landxml.isEmpty() || !QFile::exists(landxml)) return true;
  bool ok = true;
  for (const app::StartMode mode : {app::StartMode::Normal, app::StartMode::Sections}) {
    const char* layout = mode == app::StartMode::Sections ? "section" : "profile";
    // E.g. file("window", "png") in the profile layout and "pt" gives
    // surfaces-window-profile-pt.png.
    const auto file = [&](const char* what, const char* extension) {
      return QDir(dir).filePath(QStringLiteral("surfaces-%1-%2-%3.%4")
                                    .arg(QLatin1String(what), QLatin1String(layout),
                                         QLatin1String(languageName), QLatin1String(extension)));
    };
    QTemporaryDir scratch;
    WriteLanguage(scratch.path(), language);
    NoPause sleeper;
    CollectingMessageBoxes boxes;
    NoViewer viewer;
    MainWindow window(ExchangeDir{scratch.path().toStdString()}, boxes, viewer, &sleeper);
    // The second surface ticked, the grade line as offered; the question
    // saved as the user answers it.
    QTimer::singleShot(0, [&ok, question = file("question", "png")] {
      auto* asked = qobject_cast<ChoiceDialog*>(QApplication::activeModalWidget());
      if (asked == nullptr) return;
      // If no check box named "choice1_1" exists, the question is still saved and accepted with
      // nothing ticked.
      if (auto* second = asked->findChild<QCheckBox*>(QStringLiteral("choice1_1"))) {
        second->setChecked(true);
      }
      ok = asked->grab().save(question) && ok;
      asked->accept();
    });
    StartProgram(window, app::StartArguments{mode, landxml.toStdString()});
    ok = window.grab().save(file("window", "png")) && ok;
    window.Model().Visualizar();
    WaitForRun(window);
    // Pictures() can be null; then neither the preview nor the PDF is written for this layout.
    if (PictureWindow* pictures = window.Pictures()) {
      ok = pictures->grab().save(file("picture", "png")) && ok;
      // A high-resolution PDF on landscape A4, printed with fit false: the drawing's own scale
      // across numbered sheets.
      QPrinter printer(QPrinter::HighResolution);
      printer.setOutputFormat(QPrinter::PdfFormat);
      printer.setOutputFileName(file("printed", "pdf"));
      printer.setPageSize(QPageSize(QPageSize::A4));
      printer.setPageOrientation(QPageLayout::Landscape);
      ok = pictures->PrintTo(printer, false) && ok;
    }
    window.close();
  }
  return ok;
}

}  // namespace

bool SaveScreenshots(const QString& dir, const QString& example) {
  // An empty example gives empty paths, and the steps that need those files are skipped.
  const QString terrain = example.isEmpty() ? QString() : QDir(example).filePath(QStringLiteral("dtm.tri"));
  const QString gradeLine =
      example.isEmpty() ? QString() : QDir(example).filePath(QStringLiteral("greide.csv"));
  // Creates the directory and any parents; if that fails, it shows up later as failed saves.
  QDir().mkpath(dir);
  bool ok = true;
  const struct {
    app::StartMode mode;
    const char* name;
  } layouts[] = {{app::StartMode::Normal, "profile"}, {app::StartMode::Sections, "section"}};
  const struct {
    Language language;
    const char* name;
  } languages[] = {{Language::Portuguese, "pt"},
                   {Language::Spanish, "es"},
                   {Language::English, "en"}};

  // Two layouts by three languages: six main windows, each on its own scratch directory.
  for (const auto& layout : layouts) {
    for (const auto& language : languages) {
      QTemporaryDir scratch;
      // The previews are taken only when the terrain was actually copied in.
      const bool withTerrain =
          !terrain.isEmpty() && QFile::copy(terrain, QDir(scratch.path()).filePath(QStringLiteral("dtm.tri")));
      NoPause sleeper;
      CollectingMessageBoxes boxes;
      NoViewer viewer;
      MainWindow window(ExchangeDir{scratch.path().toStdString()}, boxes, viewer, &sleeper);
      StartProgram(window, layout.mode);
      window.Model().SetLanguage(language.language);
      const QString file =
          QDir(dir).filePath(QStringLiteral("perfil-%1-%2.png")
                                 .arg(QLatin1String(layout.name), QLatin1String(language.name)));
      ok = window.grab().save(file) && ok;
      if (withTerrain) {
        window.Model().Visualizar();
        WaitForRun(window);
        if (PictureWindow* pictures = window.Pictures()) {
          ok = pictures->grab().save(QDir(dir).filePath(
                   QStringLiteral("picture-%1-%2.png")
                       .arg(QLatin1String(layout.name), QLatin1String(language.name)))) &&
               ok;
          // The page view: the first sheet the PDF and the print get on A4.
          pictures->ShowSheets(true);
          ok = pictures->grab().save(QDir(dir).filePath(
                   QStringLiteral("sheets-%1-%2.png")
                       .arg(QLatin1String(layout.name), QLatin1String(language.name)))) &&
               ok;
          // Switched back so the grade-line preview below opens on the picture, not on the sheets.
          pictures->ShowSheets(false);
        }
        // An empty path does not exist, so with no example this step is skipped.
        if (QFile::exists(gradeLine)) {
          // The grade line's table named in its field: the window, and its preview.
          window.Model().TextEdited(app::ControlId::Edit23, QDir::toNativeSeparators(gradeLine).toStdString());
          const QString stem = QStringLiteral("%1-grade-line-%2")
                                   .arg(QLatin1String(layout.name), QLatin1String(language.name));
          ok = window.grab().save(QDir(dir).filePath(QStringLiteral("perfil-") + stem + QStringLiteral(".png"))) && ok;
          // A second run, now with the grade line's table named in its field.
          window.Model().Visualizar();
          WaitForRun(window);
          if (PictureWindow* pictures = window.Pictures()) {
            ok = pictures->grab().save(QDir(dir).filePath(QStringLiteral("picture-") + stem +
                                                          QStringLiteral(".png"))) &&
                 ok;
          }
        }
      }
      // The history and dialog shots are taken once per language, in the profile layout only.
      if (layout.mode == app::StartMode::Normal) {
        // The history dialog in the same language.
        HistoryDialog& history = window.History();
        history.SetTexts(QString::fromStdString(window.Model().Translate("Histórico de Atualizações")),
                         QString::fromStdString(window.Model().Translate("Fechar")),
                         window.Model().CurrentLanguage());
        history.show();
        ok = history.grab().save(QDir(dir).filePath(
                 QStringLiteral("history-%1.png").arg(QLatin1String(language.name)))) &&
             ok;
        history.close();
        ok = SaveDialogShots(dir, window, language.name) && ok;
      }
      window.close();
      // Runs after this window has closed, and builds its own fresh window for each case.
      ok = SaveMessageShots(dir, terrain, layout.mode, language.language, language.name) && ok;
    }
  }
  const QString landxml =
      example.isEmpty() ? QString() : QDir(example).filePath(QStringLiteral("perfil.xml"));
  for (const auto& language : languages) {
    ok = SaveLandXmlShots(dir, landxml, language.language, language.name) && ok;
    // The surfaces example is a separate file, obra.xml, in the same example directory.
    const QString surfaces =
        example.isEmpty() ? QString() : QDir(example).filePath(QStringLiteral("obra.xml"));
    ok = SaveSurfacesShots(dir, surfaces, language.language, language.name) && ok;
  }
  return ok;
}

}  // namespace perfil::ui
