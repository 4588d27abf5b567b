// The page range of the system's print dialog: offered from the first to the
// last sheet of the print, and read back as the sheets to print.
#pragma once

#include <windows.h>
// After windows.h, which it needs.
#include <commdlg.h>

namespace perfil::winui {

/// Offers sheets 1 to `sheets` on `dialog`, all of them chosen; no range at
/// all (PD_NOPAGENUMS) where there are none.
void OfferPageRange(PRINTDLGW& dialog, int sheets);

/// The sheets the user chose, counted from 1; {0, 0}: every sheet.
struct ChosenSheets {
  int from = 0;
  int to = 0;
};
ChosenSheets ChosenRange(const PRINTDLGW& dialog);

}  // namespace perfil::winui
