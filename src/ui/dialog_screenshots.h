// Pictures of what the user meets beyond the main window, in its language:
// Qt's save and print dialogs, a field's tooltip and the manual F1 opens.
#pragma once

#include <QString>

namespace perfil::ui {

class MainWindow;

/// Saves, for the window's current language `languageName` ("pt", "es",
/// "en"), into `dir`: tooltip-<lang>.png (the window with a field's tip,
/// taken from the screen) and help-<lang>.png (the manual at the text
/// size's topic); with the picture window of "Visualizar" open, also
/// save-dialog-<lang>.png, print-dialog-<lang>.png (its page range shown)
/// and print-scale-<lang>.png (our "Escala" page). False when a picture
/// could not be taken or written.
bool SaveDialogShots(const QString& dir, MainWindow& window, const char* languageName);

}  // namespace perfil::ui
