#include "ui/wait_for_run.h"

#include <QCoreApplication>
#include <QEventLoop>

namespace perfil::ui {

void WaitForRun(const MainWindow& window) {
  // A run always ends with an event of its own, which wakes this wait.
  while (window.Model().IsRunning()) {
    QCoreApplication::processEvents(QEventLoop::AllEvents | QEventLoop::WaitForMoreEvents);
  }
}

}  // namespace perfil::ui
