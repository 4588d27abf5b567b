/*
 * Translates classic help commands into compiled-HTML help commands and sends them to a HelpViewer
 * with the help file resolved. A single global hook, g_hook, holds a raw pointer to one
 * TdmHTMLHelp. The hook is set by InstallHelpHook and cleared by UninstallHelpHook. RequestHelp
 * forwards to the hook while it is set, so the installed object must outlive its installation.
 */
#include "ui/help_router.h"

#include <QDesktopServices>
#include <QUrl>
#include <utility>

namespace perfil::ui {
namespace {
TdmHTMLHelp* g_hook = nullptr;
}  // namespace

void DesktopHelpViewer::Show(const QString& file, int command, std::uintptr_t) {
  // There is nothing open to close, so a close-all request opens no file.
  if (command == kHhCloseAll) {
    return;
  }
  QDesktopServices::openUrl(QUrl::fromLocalFile(file));
}

// Context and popup requests keep their data word. For example, kHelpKey (257) with data d gives
// {kHhDisplayIndex, d}. Any unlisted command falls back to displaying a topic with data 0.
HtmlHelpCall MapHelpCommand(std::uint16_t command, std::uintptr_t data) {
  switch (command) {
    case kHelpContext:
    case kHelpContextPopup:
      return {kHhHelpContext, data};
    case kHelpQuit:
      return {kHhCloseAll, 0};
    case kHelpContents:
      return {kHhDisplayToc, 0};
    case kHelpFinder:
      return {kHhDisplayTopic, data};
    case kHelpKey:
      return {kHhDisplayIndex, data};
    default:
      return {kHhDisplayTopic, 0};
  }
}

QString HelpFileFor(const QString& helpFile, const QString& defaultFile) {
  QString file = helpFile;
  // The match is case-sensitive and needs no dot: "a.hlp" becomes "a.chm", "ahlp" becomes "achm",
  // and "A.HLP" is left unchanged.
  if (file.endsWith(QStringLiteral("hlp"), Qt::CaseSensitive)) {
    file.replace(file.size() - 3, 3, QStringLiteral("chm"));
  }
  return file.isEmpty() ? defaultFile : file;
}

TdmHTMLHelp::TdmHTMLHelp(HelpViewer& viewer, QString defaultFile)
    : viewer_(viewer), defaultFile_(std::move(defaultFile)) {}

// Returns true even when the viewer ignores the call, so no other help mechanism runs after it.
bool TdmHTMLHelp::Handle(std::uint16_t command, std::uintptr_t data) {
  const HtmlHelpCall call = MapHelpCommand(command, data);
  viewer_.Show(HelpFileFor(helpFile_, defaultFile_), call.command, call.data);
  return true;
}

void InstallHelpHook(TdmHTMLHelp* hook) { g_hook = hook; }

void UninstallHelpHook() { g_hook = nullptr; }

bool RequestHelp(std::uint16_t command, std::uintptr_t data) {
  return g_hook != nullptr && g_hook->Handle(command, data);
}

}  // namespace perfil::ui
