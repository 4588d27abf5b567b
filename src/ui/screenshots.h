// Pictures of the window for checking the layouts by eye.
#pragma once

#include <QString>

namespace perfil::ui {

/// Saves perfil-<profile|section>-<pt|es|en>.png and history.png in `dir`,
/// each from a window started on a scratch exchange directory. With an
/// `example` directory holding a dtm.tri, the windows start on a copy of it
/// and "Visualizar" adds picture-<profile|section>-<pt|es|en>.png. The
/// dialogs, tooltip and manual of each language: see dialog_screenshots.h.
/// Returns false when a file could not be written.
bool SaveScreenshots(const QString& dir, const QString& example = {});

}  // namespace perfil::ui
