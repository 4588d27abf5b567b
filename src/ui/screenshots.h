// Pictures of the window for checking the layouts by eye.
#pragma once

#include <QString>

namespace perfil::ui {

/// Saves perfil-<profile|section>-<pt|es|en>.png and history.png in `dir`,
/// each from a window started on an empty scratch exchange directory.
/// Returns false when a file could not be written.
bool SaveScreenshots(const QString& dir);

}  // namespace perfil::ui
