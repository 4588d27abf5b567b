// For the screenshots and the tests, which act on the window step by step:
// the window itself never waits for a run.
#pragma once

#include "ui/main_window.h"

namespace perfil::ui {

/// Handles this thread's events (the run's progress and result among them)
/// until no run goes on in `window`.
void WaitForRun(const MainWindow& window);

}  // namespace perfil::ui
