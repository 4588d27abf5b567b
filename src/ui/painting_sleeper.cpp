/*
 * Waits by running a nested event loop that a single-shot timer ends.
 */
#include "ui/painting_sleeper.h"

#include <QEventLoop>
#include <QTimer>

namespace perfil::ui {

void PaintingSleeper::SleepMs(int milliseconds) {
  QEventLoop loop;
  QTimer::singleShot(milliseconds, &loop, &QEventLoop::quit);
  loop.exec(QEventLoop::ExcludeUserInputEvents);
}

}  // namespace perfil::ui
