// What the window's own modal dialogs (the history, the LandXML question)
// share: their font and their message loop.
#pragma once

#include <windows.h>

namespace perfil::winui {

/// 8 pt MS Sans Serif, the window's design font. The caller deletes it.
HFONT DialogFont();

/// Shows `dialog`, puts the focus on `focus` (null: left as it is) and runs
/// its messages (Tab, Enter and Esc as in a dialog) until `done` is set, with
/// `owner` (null: none) disabled meanwhile; then
/// enables the owner again, destroys the dialog and gives the owner the
/// focus back. A WM_QUIT met on the way is posted again for the main loop.
void RunModal(HWND dialog, HWND owner, HWND focus, const bool& done);

}  // namespace perfil::winui
