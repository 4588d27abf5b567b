// perfil-window-bench DIR: how the Qt window does on the exchange directory
// DIR (its dtm.tri a large terrain, e.g. from perfil-make-terrain --triangles
// 5000000). Prints two figures, one a line:
//   start: milliseconds from the program's start to the window's first paint
//   paint gap: the longest time between two paints of the window while
//     "Calcular" runs, with a repaint asked for every 5 ms
// perfil-window-bench --repaint DIR: "Visualizar" of the sections on DIR (its
// perfil.cfg set for millions of entities), then the preview's repaint at
// zooms doubling from the whole drawing to one where nothing is merged any more:
// the median of several repaints each, with what each painted; and, once,
// the walk over every entity that painted the preview before.
// --view WxH sets the view's size (default 1000x560); --profile ZOOM repaints
// only at that zoom (1 = the whole drawing, 0 = where nothing is merged), 300
// times, for a profiler to look at.
// Messages the window would show are collected, not shown, and counted.
#include <QApplication>
#include <QElapsedTimer>
#include <QEvent>
#include <QImage>
#include <QPainter>
#include <QTimer>
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <string>
#include <vector>

#include "picture/picture_scene.h"
#include "ui/picture_view.h"
#include "ui/picture_window.h"
#include "ui/qt_picture_painter.h"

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

// This thread's processor time, ms: what a repaint cost on a machine other
// programs share, where the clock on the wall also counts their turns.
double ThreadMs() {
  timespec t{};
  clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
  return static_cast<double>(t.tv_sec) * 1e3 + static_cast<double>(t.tv_nsec) / 1e6;
}

struct RepaintOptions {
  int width = 1000;
  int height = 560;
  double profileZoom = -1;  ///< below 0: the figures at every zoom
};

// The preview's repaints on the sections of `dir`.
int Repaint(const char* dir, const RepaintOptions& options) {
  using namespace perfil;
  ui::CollectingMessageBoxes boxes;
  ui::DesktopHelpViewer viewer;
  ui::MainWindow window(ExchangeDir{dir}, boxes, viewer);
  ui::StartProgram(window, app::StartMode::Sections);
  QElapsedTimer clock;
  clock.start();
  window.Model().Visualizar();
  ui::WaitForRun(window);
  const double run = Ms(clock.nsecsElapsed());
  ui::PictureWindow* pictures = window.Pictures();
  if (pictures == nullptr) {
    std::fprintf(stderr, "no picture: %s\n", boxes.texts.join(QLatin1Char('\n')).toUtf8().constData());
    return 1;
  }
  ui::PictureView& view = pictures->View();
  const qint64 shown = clock.nsecsElapsed();
  view.WaitUntilReady();
  const double built = Ms(clock.nsecsElapsed() - shown);
  std::size_t entities = 0;
  for (const PictureLayer& l : view.picture().layers()) {
    entities += l.polylines.size() + l.lines.size() + l.texts.size();
  }
  std::printf("drawing: %zu entities; run %.0f ms, scene built aside in %.0f ms\n", entities, run,
              built);
  view.resize(options.width, options.height);
  view.Fit();
  QImage image(view.size(), QImage::Format_ARGB32_Premultiplied);
  const PictureScene scene(view.picture(), pictures->Style());
  const double exact = scene.ExactFrom();
  const double fitted = view.scale();
  // The drawing's middle stays in the middle of the view.
  const QPointF middle(view.width() / 2.0, view.height() / 2.0);
  if (options.profileZoom >= 0) {
    view.ZoomAt(middle, options.profileZoom > 0 ? options.profileZoom : exact / fitted * 1.0001);
    QElapsedTimer t;
    t.start();
    const double cpu = ThreadMs();
    for (int i = 0; i < 300; ++i) view.render(&image);
    std::printf("300 repaints at x%.0f: %.1f ms each (processor %.1f ms)\n", view.scale() / fitted,
                Ms(t.nsecsElapsed()) / 300, (ThreadMs() - cpu) / 300);
    return 0;
  }
  for (double zoom = 1;; zoom *= 2) {
    view.Fit();
    view.ZoomAt(middle, std::min(zoom, exact / fitted * 1.0001));
    std::vector<double> times, cpu;
    for (int i = 0; i < 7; ++i) {
      QElapsedTimer t;
      t.start();
      const double before = ThreadMs();
      view.render(&image);
      times.push_back(Ms(t.nsecsElapsed()));
      cpu.push_back(ThreadMs() - before);
    }
    std::sort(times.begin(), times.end());
    std::sort(cpu.begin(), cpu.end());
    QPainter counter(&image);
    ui::QtPicturePainter painter(counter, view.Mapping());
    const ScenePaintCount count = scene.Paint(view.Mapping(), view.width(), view.height(), painter);
    std::printf(
        "repaint at x%-8.0f %7.1f ms median (%.1f..%.1f; processor %.1f), %zu entities, %zu dots%s\n",
        view.scale() / fitted, times[times.size() / 2], times.front(), times.back(),
        cpu[cpu.size() / 2], count.entities, count.dots, view.scale() >= exact ? "  (nothing merged)" : "");
    if (view.scale() >= exact) break;
  }
  // What one repaint of the whole drawing cost before: every entity walked.
  view.Fit();
  {
    QElapsedTimer t;
    t.start();
    QPainter painter(&image);
    ui::QtPicturePainter walk(painter, view.Mapping());
    PaintPicture(view.picture(), pictures->Style(), walk);
    std::printf("the walk over every entity, whole drawing: %.0f ms\n", Ms(t.nsecsElapsed()));
  }
  std::printf("messages: %lld\n", static_cast<long long>(boxes.texts.size()));
  return 0;
}

}  // namespace

int main(int argc, char** argv) {
  using namespace perfil;
  QElapsedTimer clock;
  clock.start();
  if (argc >= 3 && std::strcmp(argv[1], "--repaint") == 0) {
    RepaintOptions options;
    for (int i = 3; i < argc; i += 2) {
      const bool valued = i + 1 < argc;
      if (valued && std::strcmp(argv[i], "--view") == 0 &&
          std::sscanf(argv[i + 1], "%dx%d", &options.width, &options.height) == 2) {
        continue;
      }
      if (valued && std::strcmp(argv[i], "--profile") == 0) {
        options.profileZoom = std::atof(argv[i + 1]);
        continue;
      }
      std::fputs("usage: perfil-window-bench --repaint DIR [--view WxH] [--profile ZOOM]\n", stderr);
      return 2;
    }
    QApplication application(argc, argv);
    return Repaint(argv[2], options);
  }
  if (argc != 2) {
    std::fputs("usage: perfil-window-bench [--repaint] EXCHANGE_DIR\n", stderr);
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
