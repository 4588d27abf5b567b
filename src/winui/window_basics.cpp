/*
 * Registers a window class once per name with the button-face background, the arrow cursor and the
 * program's icon, finds that icon with the system's as fallback, and builds the MS Sans Serif
 * design font sized to the screen's resolution.
 */
#include "winui/window_basics.h"

namespace perfil::winui {

void RegisterFormClass(HINSTANCE instance, const wchar_t* className, WNDPROC procedure) {
  WNDCLASSEXW windowClass{};
  // A class already registered under this name is left as it is, so the first procedure registered
  // wins.
  if (GetClassInfoExW(instance, className, &windowClass)) return;
  windowClass.cbSize = sizeof windowClass;
  windowClass.lpfnWndProc = procedure;
  windowClass.hInstance = instance;
  windowClass.hCursor = LoadCursorW(nullptr, MAKEINTRESOURCEW(32512));  // IDC_ARROW
  windowClass.hIcon = ProgramIcon(instance);
  windowClass.hbrBackground = reinterpret_cast<HBRUSH>(COLOR_BTNFACE + 1);
  windowClass.lpszClassName = className;
  RegisterClassExW(&windowClass);
}

HICON ProgramIcon(HINSTANCE instance) {
  // perfil.exe carries it; a program without it (the tests) gets the system's.
  HICON icon = LoadIconW(instance, MAKEINTRESOURCEW(kProgramIconResource));
  return icon != nullptr ? icon : LoadIconW(nullptr, MAKEINTRESOURCEW(32512));  // IDI_APPLICATION
}

HFONT DesignFont(int points, int weight) {
  HDC screen = GetDC(nullptr);
  // The negative height asks for the character height; at 96 dpi, 8 points gives -MulDiv(8, 96,
  // 72) = -11 pixels.
  const int height = -MulDiv(points, GetDeviceCaps(screen, LOGPIXELSY), 72);
  ReleaseDC(nullptr, screen);
  return CreateFontW(height, 0, 0, 0, weight, FALSE, FALSE, FALSE, ANSI_CHARSET, OUT_DEFAULT_PRECIS,
                     CLIP_DEFAULT_PRECIS, DEFAULT_QUALITY, DEFAULT_PITCH | FF_SWISS, L"MS Sans Serif");
}

}  // namespace perfil::winui
