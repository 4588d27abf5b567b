// The Windows print dialog's page range: offered from the first to the last
// sheet, read back as the sheets to print; none offered where there are none.
#include "winui/print_range.h"

#include <gtest/gtest.h>

namespace perfil::winui {
namespace {

TEST(PrintRange, OffersEverySheetAndReadsTheChoiceBack) {
  PRINTDLGW dialog{};
  dialog.Flags = PD_RETURNDC | PD_NOSELECTION | PD_NOPAGENUMS;
  OfferPageRange(dialog, 8);
  EXPECT_EQ(dialog.Flags & PD_NOPAGENUMS, 0u) << "page numbers may be typed";
  EXPECT_EQ(dialog.nMinPage, 1);
  EXPECT_EQ(dialog.nMaxPage, 8);
  EXPECT_EQ(dialog.nFromPage, 1);
  EXPECT_EQ(dialog.nToPage, 8);

  // "All" chosen: every sheet.
  EXPECT_EQ(ChosenRange(dialog).from, 0);
  EXPECT_EQ(ChosenRange(dialog).to, 0);
  // "Pages 3 to 5" chosen.
  dialog.Flags |= PD_PAGENUMS;
  dialog.nFromPage = 3;
  dialog.nToPage = 5;
  EXPECT_EQ(ChosenRange(dialog).from, 3);
  EXPECT_EQ(ChosenRange(dialog).to, 5);

  // No sheets (a layout refused): no range at all.
  OfferPageRange(dialog, 0);
  EXPECT_NE(dialog.Flags & PD_NOPAGENUMS, 0u);
  EXPECT_EQ(dialog.Flags & PD_PAGENUMS, 0u);
  EXPECT_EQ(ChosenRange(dialog).from, 0);
}

}  // namespace
}  // namespace perfil::winui
