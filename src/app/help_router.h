// Every help request of the program goes through one hook, TdmHTMLHelp, which
// turns the classic help commands into compiled-HTML help calls on the
// family's help file.
#pragma once

#include <cstdint>
#include <string>

#include "app/window_ports.h"

namespace perfil::app {

/// Classic help commands, as the requests arrive.
inline constexpr std::uint16_t kHelpContext = 1;
inline constexpr std::uint16_t kHelpQuit = 2;
inline constexpr std::uint16_t kHelpContents = 3;
inline constexpr std::uint16_t kHelpContextPopup = 8;
inline constexpr std::uint16_t kHelpFinder = 11;
inline constexpr std::uint16_t kHelpKey = 257;

/// Compiled-HTML help commands, as the viewer takes them.
inline constexpr int kHhDisplayTopic = 0;
inline constexpr int kHhDisplayToc = 1;
inline constexpr int kHhDisplayIndex = 2;
inline constexpr int kHhHelpContext = 15;
inline constexpr int kHhCloseAll = 18;

/// The main window's help topic.
inline constexpr std::uintptr_t kMainWindowHelpContext = 190;

/// The mapped command and the data word passed on for a classic command.
struct HtmlHelpCall {
  int command;
  std::uintptr_t data;
};
HtmlHelpCall MapHelpCommand(std::uint16_t command, std::uintptr_t data);

/// The file the viewer opens: a name ending exactly in "hlp" ends in "chm"
/// instead (case counts); an empty name gives `defaultFile`.
std::string HelpFileFor(const std::string& helpFile, const std::string& defaultFile);

class TdmHTMLHelp {
 public:
  /// `defaultFile` stands in for an empty help file name ("c:\varelo\varelo.chm"
  /// on Windows, the exchange directory's varelo.chm elsewhere).
  TdmHTMLHelp(HelpViewer& viewer, std::string defaultFile);

  /// The application-wide help file name; may be empty.
  void SetHelpFile(const std::string& file) { helpFile_ = file; }
  const std::string& HelpFile() const { return helpFile_; }
  /// The file a request opens now.
  std::string File() const { return HelpFileFor(helpFile_, defaultFile_); }

  /// Routes one request to the viewer. Always handled, so that no other help
  /// mechanism runs; `shown` tells whether the viewer could show it.
  bool Handle(std::uint16_t command, std::uintptr_t data, bool* shown = nullptr);

 private:
  HelpViewer& viewer_;
  std::string defaultFile_;
  std::string helpFile_;
};

}  // namespace perfil::app
