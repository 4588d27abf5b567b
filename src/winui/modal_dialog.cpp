#include "winui/modal_dialog.h"

namespace perfil::winui {

HFONT DialogFont() {
  HDC screen = GetDC(nullptr);
  const int height = -MulDiv(8, GetDeviceCaps(screen, LOGPIXELSY), 72);
  ReleaseDC(nullptr, screen);
  return CreateFontW(height, 0, 0, 0, FW_NORMAL, FALSE, FALSE, FALSE, ANSI_CHARSET, OUT_DEFAULT_PRECIS,
                     CLIP_DEFAULT_PRECIS, DEFAULT_QUALITY, DEFAULT_PITCH | FF_SWISS, L"MS Sans Serif");
}

void RunModal(HWND dialog, HWND owner, HWND focus, const bool& done) {
  if (owner != nullptr) EnableWindow(owner, FALSE);
  ShowWindow(dialog, SW_SHOWNORMAL);
  if (focus != nullptr) SetFocus(focus);
  MSG message{};
  bool quit = false;
  while (!done) {
    const BOOL got = GetMessageW(&message, nullptr, 0, 0);
    if (got <= 0) {
      quit = got == 0;
      break;
    }
    if (!IsDialogMessageW(dialog, &message)) {
      TranslateMessage(&message);
      DispatchMessageW(&message);
    }
  }
  // Enabled before the dialog goes, so the owner gets the focus back.
  if (owner != nullptr) EnableWindow(owner, TRUE);
  DestroyWindow(dialog);
  if (owner != nullptr) SetActiveWindow(owner);
  if (quit) PostQuitMessage(static_cast<int>(message.wParam));
}

}  // namespace perfil::winui
