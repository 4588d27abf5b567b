// From process start to the window on screen: the start-up sequence, the
// command-line modes and the interface language.
#pragma once

#include "ui/main_window.h"
#include "ui/status_file.h"

namespace perfil::ui {

/// The window's start-up sequence: deletes the status file, RunStatus 1, "."
/// as decimal separator, profile mode, the settings (a bad line is reported
/// and the rest keep their defaults), the terrain file (a failed read leaves
/// what was read), the choice rules, then the mode. In the quick mode the run
/// happens here and closes the window when it ends.
void RunStartUp(MainWindow& window, StartMode mode);

/// Start-up, then (unless the quick run closed the window) the language from
/// tolbec.ini, the title and the window shown centred. The caller runs the
/// event loop when the window is still open.
void StartProgram(MainWindow& window, StartMode mode);

}  // namespace perfil::ui
