#include "winui/help_viewer.h"

#include <filesystem>
#include <system_error>

#include "app/help_router.h"
#include "winui/wide_text.h"

namespace perfil::winui {

bool HtmlHelpViewer::Show(const std::string& file, int command, std::uintptr_t data) {
  const std::wstring wide = WideFromUtf8(file);
  // Closing the viewer needs no file; everything else does, and the viewer's
  // own complaint about a missing one does not say which file it wanted.
  std::error_code error;
  if (command != app::kHhCloseAll && !std::filesystem::is_regular_file(wide, error)) {
    return false;
  }
  return CallHtmlHelp(viewer_ != nullptr ? viewer_ : LoadHtmlHelp(), wide, command, data);
}

}  // namespace perfil::winui
