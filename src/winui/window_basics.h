// What the main window and its dialogs share of their native make-up: the
// window class (the button face behind the controls, the arrow cursor) and
// the design font.
#pragma once

#include <windows.h>

namespace perfil::winui {

/// Registers `className` with `procedure` the first time; later calls find
/// it registered and do nothing.
void RegisterFormClass(HINSTANCE instance, const wchar_t* className, WNDPROC procedure);

/// The resource number of the program's icon in perfil.exe (perfil_icon.rc).
inline constexpr int kProgramIconResource = 1;
/// The program's icon, for a window class: perfil.exe's own, else the system's.
HICON ProgramIcon(HINSTANCE instance);

/// MS Sans Serif at `points` (the window's design font at 8) and `weight`.
/// The caller deletes it.
HFONT DesignFont(int points, int weight);

}  // namespace perfil::winui
