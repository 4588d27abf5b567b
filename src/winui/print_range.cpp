#include "winui/print_range.h"

#include <algorithm>

namespace perfil::winui {

void OfferPageRange(PRINTDLGW& dialog, int sheets) {
  dialog.Flags &= ~static_cast<DWORD>(PD_PAGENUMS);
  if (sheets <= 0) {
    dialog.Flags |= PD_NOPAGENUMS;
    return;
  }
  dialog.Flags &= ~static_cast<DWORD>(PD_NOPAGENUMS);
  // The dialog's page numbers are 16 bits; a print holds far fewer sheets.
  const auto last = static_cast<WORD>(std::min(sheets, 0xFFFF));
  dialog.nMinPage = 1;
  dialog.nMaxPage = last;
  dialog.nFromPage = 1;
  dialog.nToPage = last;
}

ChosenSheets ChosenRange(const PRINTDLGW& dialog) {
  if ((dialog.Flags & PD_PAGENUMS) == 0) return {};
  return {dialog.nFromPage, dialog.nToPage};
}

}  // namespace perfil::winui
