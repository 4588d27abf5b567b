// The model's help viewer on Windows: the HTML Help API.
#pragma once

#include <filesystem>
#include <string>
#include <string_view>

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

  /// Our own manual (help_manual.h), beside perfil.exe in help\, opened in
  /// the system's browser at the topic. False when it is not installed.
  bool ShowManual(Language language, std::string_view topic) override;

  /// The address the last ShowManual opened ("file:///C:/.../perfil-pt.html#eh").
  const std::wstring& LastManualAddress() const { return lastManual_; }

 private:
  HtmlHelpFunction viewer_;
  std::wstring lastManual_;
};

/// The address of a manual page at a topic, as a browser takes it.
std::wstring ManualAddress(const std::filesystem::path& page, std::string_view topic);

}  // namespace perfil::winui
