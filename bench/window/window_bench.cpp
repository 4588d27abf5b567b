// perfil-window-bench DIR: how the Qt window does on the exchange directory
// DIR (its dtm.tri a large terrain, e.g. from perfil-make-terrain --triangles
// 5000000). Prints two figures, one a line:
//   start: milliseconds from the program's start to the window's first paint
//   paint gap: the longest time between two paints of the window while
//     "Calcular" runs, with a repaint asked for every 5 ms
// Messages the window would show are collected, not shown, and counted.
#include <QApplication>
#include <QElapsedTimer>
#include <QEvent>
#include <QTimer>
#include <cstdio>
#include <string>

#include "ui/help_viewer.h"
#include "ui/main_window.h"
#include "ui/message_boxes.h"
#include "ui/startup.h"
#include "ui/wait_for_run.h"

namespace {

// Notes every paint of the window it watches, against one clock.
class PaintClock final : public QObject {
 public:
  explicit PaintClock(const QElapsedTimer& clock) : clock_(clock) {}
  bool eventFilter(QObject* watched, QEvent* event) override {
    if (event->type() == QEvent::Paint) {
      const qint64 now = clock_.nsecsElapsed();
      if (first < 0) first = now;
      if (last >= 0 && now - last > longest) longest = now - last;
      last = now;
      ++paints;
    }
    return QObject::eventFilter(watched, event);
  }
  void StartGaps() {
    last = -1;
    longest = 0;
    paints = 0;
  }
  qint64 first = -1;
  qint64 last = -1;
  qint64 longest = 0;
  long paints = 0;

 private:
  const QElapsedTimer& clock_;
};

double Ms(qint64 nanoseconds) { return static_cast<double>(nanoseconds) / 1e6; }

}  // namespace

int main(int argc, char** argv) {
  using namespace perfil;
  QElapsedTimer clock;
  clock.start();
  if (argc != 2) {
    std::fputs("usage: perfil-window-bench EXCHANGE_DIR\n", stderr);
    return 2;
  }
  QApplication application(argc, argv);
  ui::CollectingMessageBoxes boxes;
  ui::DesktopHelpViewer viewer;
  ui::MainWindow window(ExchangeDir{argv[1]}, boxes, viewer);
  PaintClock paints(clock);
  window.installEventFilter(&paints);
  ui::StartProgram(window, app::StartMode::Normal);
  while (paints.first < 0 && !window.IsClosed()) {
    QApplication::processEvents(QEventLoop::WaitForMoreEvents, 50);
  }
  std::printf("start: %.0f ms to the window's first paint\n", Ms(paints.first));

  paints.StartGaps();
  QTimer ticker;
  QObject::connect(&ticker, &QTimer::timeout, [&window] { window.update(); });
  ticker.start(5);
  const qint64 clicked = clock.nsecsElapsed();
  window.Model().Calcular();
  ui::WaitForRun(window);
  ticker.stop();
  std::printf("paint gap: %.1f ms longest between %ld paints during a run of %.0f ms\n",
              Ms(paints.longest), paints.paints, Ms(clock.nsecsElapsed() - clicked));
  std::printf("messages: %lld\n", static_cast<long long>(boxes.texts.size()));
  return 0;
}
