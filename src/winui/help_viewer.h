// The model's help viewer on Windows: the HTML Help API.
#pragma once

#include "app/window_ports.h"
#include "winui/html_help.h"

namespace perfil::winui {

class HtmlHelpViewer final : public app::HelpViewer {
 public:
  /// `viewer` stands in for HtmlHelpW (the tests pass a recorder); null
  /// loads the real one when help is first asked for.
  explicit HtmlHelpViewer(HtmlHelpFunction viewer = nullptr) : viewer_(viewer) {}

  /// False when there is no viewer on this machine or no such help file; the
  /// model then tells the user which file it looked for.
  bool Show(const std::string& file, int command, std::uintptr_t data) override;

 private:
  HtmlHelpFunction viewer_;
};

}  // namespace perfil::winui
