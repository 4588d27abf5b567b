// From process start to the window on screen.
#pragma once

#include <QStringList>

#include "ui/main_window.h"

namespace perfil::ui {

/// The mode chosen by the program's arguments (the first one only).
app::StartMode StartModeFromArguments(const QStringList& arguments);

/// The model's start-up on this window: settings, terrain file, mode,
/// language and title, then the window shown (or, in the quick mode, the run
/// and the window closed). The caller runs the event loop when it is still open.
void StartProgram(MainWindow& window, app::StartMode mode);

}  // namespace perfil::ui
