/*
 * Translates classic help commands into compiled-HTML calls and hands them to the viewer. The file
 * comes from the application's help file name, or from the default file when that name is empty.
 */
#include "app/help_router.h"

#include <utility>

namespace perfil::app {

HtmlHelpCall MapHelpCommand(std::uint16_t command, std::uintptr_t data) {
  switch (command) {
    case kHelpContext:
    case kHelpContextPopup:
      // Context and popup context both open a topic by its number, passing the data word through
      // unchanged.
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
      // An unknown command opens the file's default topic, with data 0.
      return {kHhDisplayTopic, 0};
  }
}

std::string HelpFileFor(const std::string& helpFile, const std::string& defaultFile) {
  std::string file = helpFile;
  // Only the last three characters change: "perfil.hlp" becomes "perfil.chm", but "perfil.HLP"
  // stays as it is.
  if (file.ends_with("hlp")) file.replace(file.size() - 3, 3, "chm");
  return file.empty() ? defaultFile : file;
}

TdmHTMLHelp::TdmHTMLHelp(HelpViewer& viewer, std::string defaultFile)
    : viewer_(viewer), defaultFile_(std::move(defaultFile)) {}

bool TdmHTMLHelp::Handle(std::uint16_t command, std::uintptr_t data, bool* shown) {
  const HtmlHelpCall call = MapHelpCommand(command, data);
  const bool ok = viewer_.Show(File(), call.command, call.data);
  if (shown != nullptr) *shown = ok;
  return true;
}

}  // namespace perfil::app
