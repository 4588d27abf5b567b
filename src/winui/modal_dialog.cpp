/*
 * Builds and runs the window's own modal dialogs. CreateModalWindow registers the class and sizes
 * and centres a popup from the client area it is asked for, and CreateDialogControl adds child
 * controls in a given font. RunModal then shows the dialog and runs the thread's messages until
 * the caller's flag turns true. The caller owns that flag and sets it from the dialog's window
 * procedure. The dialog and its controls must exist before RunModal, which destroys the dialog on
 * its way out.
 */
#include "winui/modal_dialog.h"

#include "winui/wide_text.h"
#include "winui/window_basics.h"

namespace perfil::winui {

HWND CreateModalWindow(HINSTANCE instance, const wchar_t* className, WNDPROC procedure,
                       const std::string& title, int clientWidth, int clientHeight,
                       DWORD extraStyle, HWND owner, void* self) {
  RegisterFormClass(instance, className, procedure);
  const DWORD style = WS_POPUP | WS_CAPTION | WS_SYSMENU | extraStyle;
  constexpr DWORD kExtended = WS_EX_DLGMODALFRAME | WS_EX_CONTROLPARENT;
  // The rectangle grows from the client size to the whole window's size for this style and
  // extended style, so the client area comes out exactly clientWidth by clientHeight.
  RECT outer{0, 0, clientWidth, clientHeight};
  AdjustWindowRectEx(&outer, style, FALSE, kExtended);
  const int width = outer.right - outer.left;
  const int height = outer.bottom - outer.top;
  RECT work{};
  SystemParametersInfoW(SPI_GETWORKAREA, 0, &work, 0);
  // Centred in the work area, which leaves out the taskbar; a dialog wider or taller than the work
  // area gets a negative offset there.
  return CreateWindowExW(kExtended, className, WideFromUtf8(title).c_str(), style,
                         work.left + (work.right - work.left - width) / 2,
                         work.top + (work.bottom - work.top - height) / 2, width, height, owner,
                         nullptr, instance, self);
}

HFONT DialogFont() { return DesignFont(8, FW_NORMAL); }

HWND CreateDialogControl(HWND parent, HINSTANCE instance, const wchar_t* kind,
                         const std::string& text, DWORD style, DWORD extendedStyle, RECT r,
                         int command, HFONT font) {
  HWND control = CreateWindowExW(
      extendedStyle, kind, WideFromUtf8(text).c_str(), WS_CHILD | WS_VISIBLE | style, r.left, r.top,
      r.right - r.left, r.bottom - r.top, parent,
      reinterpret_cast<HMENU>(static_cast<INT_PTR>(command)), instance, nullptr);
  SendMessageW(control, WM_SETFONT, reinterpret_cast<WPARAM>(font), FALSE);
  return control;
}

void RunModal(HWND dialog, HWND owner, HWND focus, const bool& done) {
  if (owner != nullptr) EnableWindow(owner, FALSE);
  ShowWindow(dialog, SW_SHOWNORMAL);
  if (focus != nullptr) SetFocus(focus);
  MSG message{};
  bool quit = false;
  while (!done) {
    const BOOL got = GetMessageW(&message, nullptr, 0, 0);
    // GetMessageW gives 0 on WM_QUIT and -1 on an error. Only the first is remembered, to be
    // posted again once the dialog is gone.
    if (got <= 0) {
      quit = got == 0;
      break;
    }
    // IsDialogMessageW moves the focus on Tab and turns Enter and Esc into the dialog's commands.
    // Every other message is dispatched as usual, including those for the thread's other windows.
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
