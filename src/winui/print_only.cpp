/*
 * Writes UTF-8 text for the user from a window program. If a standard output is set, a console
 * gets wide characters and a file or pipe gets the raw bytes. Otherwise the text goes to the
 * parent's console, attached only for the write and then freed, and failing that to a message box.
 */
#include "winui/print_only.h"

#include <windows.h>

#include <string>

#include "winui/wide_text.h"

namespace perfil::winui {
namespace {

// A redirected output (a file, a pipe) takes the UTF-8 bytes as they are.
bool WriteRedirected(HANDLE out, std::string_view text) {
  DWORD written = 0;
  // A short write counts as a failure, as does a failed call.
  return WriteFile(out, text.data(), static_cast<DWORD>(text.size()), &written, nullptr) != 0 &&
         written == text.size();
}

// A console shows characters, whatever its code page.
bool WriteToConsole(HANDLE out, std::string_view text) {
  const std::wstring wide = WideFromUtf8(text);
  DWORD written = 0;
  return WriteConsoleW(out, wide.data(), static_cast<DWORD>(wide.size()), &written, nullptr) != 0;
}

bool IsConsole(HANDLE handle) {
  DWORD mode = 0;
  // GetConsoleMode succeeds only on a console handle, which tells a console apart from a
  // redirected file or pipe.
  return GetConsoleMode(handle, &mode) != 0;
}

}  // namespace

bool PrintForUser(std::string_view text) {
  HANDLE out = GetStdHandle(STD_OUTPUT_HANDLE);
  if (out != nullptr && out != INVALID_HANDLE_VALUE) {
    return IsConsole(out) ? WriteToConsole(out, text) : WriteRedirected(out, text);
  }
  if (AttachConsole(ATTACH_PARENT_PROCESS) != 0) {
    out = GetStdHandle(STD_OUTPUT_HANDLE);
    if (out == nullptr || out == INVALID_HANDLE_VALUE) {
      // After attaching, the standard handle can still be unset; CONOUT$ opens the attached
      // console's screen directly.
      out = CreateFileW(L"CONOUT$", GENERIC_WRITE, FILE_SHARE_WRITE, nullptr, OPEN_EXISTING, 0,
                        nullptr);
    }
    const bool shown = out != INVALID_HANDLE_VALUE && WriteToConsole(out, text);
    FreeConsole();
    return shown;
  }
  // MessageBoxW returns 0 only when it fails, so this is false only when even the box could not be
  // shown.
  return MessageBoxW(nullptr, WideFromUtf8(text).c_str(), L"Perfil", MB_OK | MB_ICONINFORMATION) != 0;
}

}  // namespace perfil::winui
