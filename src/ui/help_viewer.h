// The compiled-HTML help viewer where the platform has none of its own: the
// first CHM reader found on the PATH.
#pragma once

#include <QStringList>

#include "app/window_ports.h"

namespace perfil::ui {

class DesktopHelpViewer final : public app::HelpViewer {
 public:
  /// `programs`: the CHM readers tried, in order.
  explicit DesktopHelpViewer(QStringList programs = {QStringLiteral("xchm"),
                                                     QStringLiteral("kchmviewer"),
                                                     QStringLiteral("chmsee"),
                                                     QStringLiteral("okular")});
  /// Opens the file in the first reader found; "close all" has nothing to
  /// close. False when the file or a reader is missing.
  bool Show(const std::string& file, int command, std::uintptr_t data) override;

 private:
  QStringList programs_;
};

}  // namespace perfil::ui
