#include "ui/dialog_screenshots.h"

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QHelpEvent>
#include <QLineEdit>
#include <QPainter>
#include <QPalette>
#include <QPixmap>
#include <QPushButton>
#include <QTabWidget>
#include <QTimer>
#include <QToolTip>

#include <functional>
#include <string>

#include "app/help_manual.h"
#include "ui/help_viewer.h"
#include "ui/main_window.h"
#include "ui/picture_window.h"

namespace perfil::ui {
namespace {

// Lets the window system show and paint what was just opened.
void Settle(int milliseconds) {
  QElapsedTimer clock;
  clock.start();
  while (clock.elapsed() < milliseconds) QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
}

QString Shot(const QString& dir, const QString& stem, const char* languageName) {
  return QDir(dir).filePath(QStringLiteral("%1-%2.png").arg(stem, QLatin1String(languageName)));
}

// Runs `open`, which shows a modal dialog and waits on it; once the dialog is
// up, `take` photographs it and the dialog is closed as with Cancel.
bool ShotsOfModal(const std::function<void()>& open, const std::function<bool(QWidget&)>& take) {
  bool taken = false;
  // A timer of this call's own: gone with it, should the dialog never open.
  QTimer timer;
  timer.setSingleShot(true);
  QObject::connect(&timer, &QTimer::timeout, [&] {
    QWidget* dialog = QApplication::activeModalWidget();
    if (dialog == nullptr) return;
    taken = take(*dialog);
    dialog->close();
  });
  timer.start(300);
  open();
  return taken;
}

// Qt's print dialog hides its options (copies, the page range, our page)
// behind "Options >>" until asked.
void ShowPrintOptions(QWidget& dialog) {
  for (QPushButton* button : dialog.findChildren<QPushButton*>()) {
    if (button->text().contains(QLatin1String(">>"))) {
      button->click();
      break;
    }
  }
  dialog.adjustSize();
  Settle(200);
}

bool SavePrintShots(QWidget& dialog, const QString& dir, const QString& scaleTab,
                    const char* languageName) {
  ShowPrintOptions(dialog);
  bool ok = dialog.grab().save(Shot(dir, QStringLiteral("print-dialog"), languageName));
  for (QTabWidget* tabs : dialog.findChildren<QTabWidget*>()) {
    for (int i = 0; i < tabs->count(); ++i) {
      if (tabs->tabText(i) == scaleTab) tabs->setCurrentIndex(i);
    }
  }
  Settle(100);
  ok = dialog.grab().save(Shot(dir, QStringLiteral("print-scale"), languageName)) && ok;
  return ok;
}

// The text size's tip, as hovering shows it: the tip is a window of its
// own, painted here over the window where the screen shows it.
bool SaveTooltipShot(const QString& dir, MainWindow& window, const char* languageName) {
  window.move(20, 20);
  window.show();
  Settle(300);
  auto* field = static_cast<QComboBox*>(window.Widget(app::ControlId::cbb))->lineEdit();
  const QPoint at = field->rect().center();
  QHelpEvent hover(QEvent::ToolTip, at, field->mapToGlobal(at));
  QApplication::sendEvent(field, &hover);
  Settle(300);
  QWidget* tip = nullptr;
  for (QWidget* top : QApplication::topLevelWidgets()) {
    if (top->inherits("QTipLabel") && top->isVisible()) tip = top;
  }
  const QRect frame = window.geometry();
  const QRect area = tip != nullptr ? frame.united(tip->geometry()) : frame;
  QPixmap shot(area.size());
  shot.fill(window.palette().color(QPalette::Window));
  {
    QPainter painter(&shot);
    painter.drawPixmap(frame.topLeft() - area.topLeft(), window.grab());
    if (tip != nullptr) painter.drawPixmap(tip->geometry().topLeft() - area.topLeft(), tip->grab());
  }
  QToolTip::hideText();
  window.hide();
  return tip != nullptr && shot.save(Shot(dir, QStringLiteral("tooltip"), languageName));
}

// F1 in the text size's field, where the family's help file is not there:
// our manual at that field's topic, as the window's viewer opens it.
bool SaveHelpShot(const QString& dir, MainWindow& window, const char* languageName) {
  DesktopHelpViewer viewer(QStringList{});
  if (!viewer.ShowManual(window.Model().CurrentLanguage(), app::HelpTopic(app::ControlId::cbb))) {
    return false;
  }
  Settle(300);
  const bool ok = viewer.Manual()->grab().save(Shot(dir, QStringLiteral("help"), languageName));
  viewer.Manual()->close();
  return ok;
}

}  // namespace

bool SaveDialogShots(const QString& dir, MainWindow& window, const char* languageName) {
  bool ok = SaveTooltipShot(dir, window, languageName);
  ok = SaveHelpShot(dir, window, languageName) && ok;
  PictureWindow* pictures = window.Pictures();
  if (pictures == nullptr) return ok;
  auto* save = pictures->findChild<QAction*>(QStringLiteral("saveAction"));
  auto* print = pictures->findChild<QAction*>(QStringLiteral("printAction"));
  if (save == nullptr || print == nullptr) return false;
  ok = ShotsOfModal([save] { save->trigger(); },
                    [&](QWidget& dialog) {
                      Settle(200);
                      return dialog.grab().save(Shot(dir, QStringLiteral("save-dialog"), languageName));
                    }) &&
       ok;
  const QString scaleTab = QString::fromStdString(window.Model().Translate("Escala"));
  ok = ShotsOfModal([print] { print->trigger(); },
                    [&](QWidget& dialog) { return SavePrintShots(dialog, dir, scaleTab, languageName); }) &&
       ok;
  return ok;
}

}  // namespace perfil::ui
