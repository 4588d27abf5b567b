// What the window's own modal dialogs (the history, the LandXML question)
// share: their window, their font and their message loop.
#pragma once

#include <windows.h>

#include <string>

namespace perfil::winui {

/// A dialog's popup window of class `className` (registered with `procedure`
/// the first time), captioned `title` (UTF-8), with a client area of
/// `clientWidth` x `clientHeight`, centred on the work area and owned by
/// `owner` (null: none). `self` reaches the procedure in WM_NCCREATE.
HWND CreateModalWindow(HINSTANCE instance, const wchar_t* className, WNDPROC procedure,
                       const std::string& title, int clientWidth, int clientHeight,
                       DWORD extraStyle, HWND owner, void* self);

/// 8 pt MS Sans Serif, the window's design font. The caller deletes it.
HFONT DialogFont();

/// A visible control of window class `kind` in `parent`, captioned `text`
/// (UTF-8), at `r` in the parent's client area, sending `command`, in `font`.
HWND CreateDialogControl(HWND parent, HINSTANCE instance, const wchar_t* kind,
                         const std::string& text, DWORD style, DWORD extendedStyle, RECT r,
                         int command, HFONT font);

/// Shows `dialog`, puts the focus on `focus` (null: left as it is) and runs
/// its messages (Tab, Enter and Esc as in a dialog) until `done` is set, with
/// `owner` (null: none) disabled meanwhile; then
/// enables the owner again, destroys the dialog and gives the owner the
/// focus back. A WM_QUIT met on the way is posted again for the main loop.
void RunModal(HWND dialog, HWND owner, HWND focus, const bool& done);

}  // namespace perfil::winui
