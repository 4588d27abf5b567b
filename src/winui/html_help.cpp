#include "winui/html_help.h"

namespace perfil::winui {

HtmlHelpFunction LoadHtmlHelp() {
  static const HtmlHelpFunction function = []() -> HtmlHelpFunction {
    // The system directory only: a help library beside a document is not ours to run.
    HMODULE library = LoadLibraryExW(L"hhctrl.ocx", nullptr, LOAD_LIBRARY_SEARCH_SYSTEM32);
    if (library == nullptr) {
      return nullptr;
    }
    return reinterpret_cast<HtmlHelpFunction>(
        reinterpret_cast<void*>(GetProcAddress(library, "HtmlHelpW")));
  }();
  return function;
}

bool CallHtmlHelp(HtmlHelpFunction viewer, const std::wstring& file, int command,
                  std::uintptr_t data) {
  if (viewer == nullptr) {
    return false;
  }
  viewer(nullptr, file.c_str(), static_cast<UINT>(command), static_cast<DWORD_PTR>(data));
  return true;
}

}  // namespace perfil::winui
