// The compiled-HTML help viewer of Windows, HtmlHelpW in hhctrl.ocx, loaded
// when help is first asked for: a program that never asks for help never
// loads it, and a system without it still runs.
#pragma once

#include <windows.h>

#include <cstdint>
#include <string>

namespace perfil::winui {

/// HtmlHelpW's signature: owner window, file, command, data word.
using HtmlHelpFunction = HWND(WINAPI*)(HWND, LPCWSTR, UINT, DWORD_PTR);

/// HtmlHelpW from hhctrl.ocx, or null when the library or the entry point is
/// missing. Loaded once; the library stays loaded for the process's life.
HtmlHelpFunction LoadHtmlHelp();

/// Calls `viewer` with no owner window, as the family's other programs do.
/// False when there is no viewer. A viewer that finds no such file or topic
/// shows its own message; that is still a call made.
bool CallHtmlHelp(HtmlHelpFunction viewer, const std::wstring& file, int command,
                  std::uintptr_t data);

}  // namespace perfil::winui
