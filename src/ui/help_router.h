// Every help request of the program goes through one hook, TdmHTMLHelp, which
// turns the classic help commands into compiled-HTML help calls on the
// family's help file.
#pragma once

#include <QString>
#include <cstdint>

namespace perfil::ui {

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

/// The compiled-HTML help viewer.
class HelpViewer {
 public:
  virtual ~HelpViewer() = default;
  virtual void Show(const QString& file, int command, std::uintptr_t data) = 0;
};

/// Where no compiled-HTML viewer exists: hands the file to the desktop's
/// default viewer for every command that shows something; "close all" does nothing.
class DesktopHelpViewer final : public HelpViewer {
 public:
  void Show(const QString& file, int command, std::uintptr_t data) override;
};

/// The mapped command and the data word passed on for a classic command.
struct HtmlHelpCall {
  int command;
  std::uintptr_t data;
};
HtmlHelpCall MapHelpCommand(std::uint16_t command, std::uintptr_t data);

/// The file the viewer opens: a name ending exactly in "hlp" ends in "chm"
/// instead (case counts); an empty name gives `defaultFile`.
QString HelpFileFor(const QString& helpFile, const QString& defaultFile);

class TdmHTMLHelp {
 public:
  /// `defaultFile` stands in for an empty help file name ("c:\varelo\varelo.chm"
  /// on Windows, the exchange directory's varelo.chm elsewhere).
  TdmHTMLHelp(HelpViewer& viewer, QString defaultFile);

  /// The application-wide help file name; may be empty.
  void SetHelpFile(const QString& file) { helpFile_ = file; }
  const QString& HelpFile() const { return helpFile_; }

  /// Routes one request to the viewer. Always true: handled, so that no other
  /// help mechanism runs.
  bool Handle(std::uint16_t command, std::uintptr_t data);

 private:
  HelpViewer& viewer_;
  QString defaultFile_;
  QString helpFile_;
};

/// The application's help hook: installed at start-up, cleared at exit.
void InstallHelpHook(TdmHTMLHelp* hook);
void UninstallHelpHook();
/// Sends a request to the installed hook; false when none is installed.
bool RequestHelp(std::uint16_t command, std::uintptr_t data);

}  // namespace perfil::ui
