#include "winui/help_viewer.h"

#include <filesystem>
#include <system_error>

#include <shellapi.h>

#include "app/help_manual.h"
#include "app/help_router.h"
#include "winui/file_version.h"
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

std::wstring ManualAddress(const std::filesystem::path& page, std::string_view topic) {
  std::wstring address = L"file:///";
  for (const wchar_t c : std::filesystem::absolute(page).wstring()) {
    if (c == L'\\') {
      address += L'/';
    } else if (c == L' ') {
      address += L"%20";
    } else if (c == L'#' || c == L'%') {
      address += c == L'#' ? L"%23" : L"%25";
    } else {
      address += c;
    }
  }
  return address + L"#" + WideFromUtf8(topic);
}

bool HtmlHelpViewer::ShowManual(Language language, std::string_view topic) {
  const auto page =
      app::FindManual(language, app::ManualFolders(RunningProgramPath().parent_path()));
  if (!page) return false;
  lastManual_ = ManualAddress(*page, topic);
  // The address is one argument to the shell's "open": no command line is built.
  const auto result = reinterpret_cast<INT_PTR>(
      ShellExecuteW(nullptr, L"open", lastManual_.c_str(), nullptr, nullptr, SW_SHOWNORMAL));
  return result > 32;
}

}  // namespace perfil::winui
