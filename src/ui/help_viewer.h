// The compiled-HTML help viewer where the platform has none of its own: the
// first CHM reader found on the PATH.
#pragma once

#include <QStringList>
#include <memory>

#include "app/window_ports.h"
#include "ui/manual_window.h"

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
  /// Our own manual in a window of the program's (help_manual.h); false when
  /// no page of the language is installed.
  bool ShowManual(Language language, std::string_view topic) override;

  /// The manual's window once it has been opened, else null.
  ManualWindow* Manual() const { return manual_.get(); }

 private:
  QStringList programs_;
  std::unique_ptr<ManualWindow> manual_;
};

}  // namespace perfil::ui
