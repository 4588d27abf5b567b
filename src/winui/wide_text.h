// The window model's texts are UTF-8; the Win32 controls take UTF-16.
#pragma once

#include <windows.h>

#include <string>
#include <string_view>

namespace perfil::winui {

std::wstring WideFromUtf8(std::string_view utf8);
std::string Utf8FromWide(std::wstring_view wide);

/// The whole text of a window or control, as UTF-8.
std::string WindowTextUtf8(HWND window);

}  // namespace perfil::winui
