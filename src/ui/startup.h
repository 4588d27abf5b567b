// From process start to the window on screen.
#pragma once

#include <QStringList>

#include "ui/main_window.h"

namespace perfil::ui {

/// The mode chosen by the program's arguments (the first one only).
app::StartMode StartModeFromArguments(const QStringList& arguments);
/// The mode and the LandXML file the arguments name (app/start_arguments.h).
app::StartArguments StartArgumentsOf(const QStringList& arguments);

/// The model's start-up on this window: settings, terrain file, mode,
/// language and title, then the window shown (or, in the quick mode, the run
/// and the window closed). The caller runs the event loop when it is still open.
void StartProgram(MainWindow& window, app::StartMode mode);
/// The same, on the LandXML file the arguments may name.
void StartProgram(MainWindow& window, const app::StartArguments& arguments);

}  // namespace perfil::ui
