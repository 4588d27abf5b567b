// The page view's decisions, shared by both windows: the paper list, where
// the sheet stands in the view, and when the sheets are laid out again.
#include <gtest/gtest.h>

#include "app/page_view.h"

namespace perfil::app {
namespace {

// A drawing 1200 mm long at 1:500: five A4 sheets at its scale.
Picture LongDrawing() {
  Picture picture;
  picture.Line("Grade", 0, 0, 600, 40);
  return picture;
}

TEST(PageViewModel, ThePaperListRunsFromA4ToA0) {
  const struct {
    int index;
    Paper paper;
    const char* name;
  } rows[] = {{0, Paper::A4, "A4"}, {1, Paper::A3, "A3"}, {2, Paper::A2, "A2"},
              {3, Paper::A1, "A1"}, {4, Paper::A0, "A0"}};
  for (const auto& row : rows) {
    EXPECT_EQ(PaperAt(row.index), row.paper);
    EXPECT_EQ(IndexOfPaper(row.paper), row.index);
    EXPECT_EQ(PaperName(row.paper), row.name);
  }
  EXPECT_EQ(PaperAt(-1), Paper::A4);
  EXPECT_EQ(PaperAt(9), Paper::A0);
}

TEST(PageViewModel, TheSheetStandsWholeAndCentredInTheView) {
  const struct {
    SheetSize sheet;
    double width, height;
    SheetPlace want;
  } rows[] = {
      // Wide view: the height decides; grey of 12 pixels above and below.
      {{297, 210}, 1000, 234, {1.0, 351.5, 12}},
      // Tall view: the width decides.
      {{297, 210}, 321, 1000, {1.0, 12, 395}},
      // A view smaller than its border shows nothing.
      {{297, 210}, 20, 20, {0, 10, 10}},
      // No sheet: nothing.
      {{0, 0}, 800, 600, {0, 0, 0}},
  };
  for (const auto& row : rows) {
    const SheetPlace p = PlaceSheet(row.sheet, row.width, row.height);
    EXPECT_DOUBLE_EQ(p.pixelsPerMm, row.want.pixelsPerMm) << row.width << "x" << row.height;
    EXPECT_DOUBLE_EQ(p.left, row.want.left) << row.width << "x" << row.height;
    EXPECT_DOUBLE_EQ(p.top, row.want.top) << row.width << "x" << row.height;
  }
}

TEST(PageViewModel, LaysTheSheetsOutWhenShownAndAgainOnEveryChange) {
  const Picture picture = LongDrawing();
  const PictureStyle style{"Perfil", "Grade", 500, 50, "perfil.DXF"};
  PageView view;
  EXPECT_FALSE(view.Shown());
  // Chosen while hidden: nothing laid out yet.
  view.Choose(Paper::A4, false, picture, style);
  EXPECT_EQ(view.Pages().Count(), 0u);
  view.Show(true, picture, style);
  ASSERT_EQ(view.Pages().Count(), 5u);
  EXPECT_EQ(view.Label(), "Folha 1/5");
  EXPECT_FALSE(view.CanGoBack());
  EXPECT_TRUE(view.CanGoForward());
  EXPECT_TRUE(view.Turn(true));
  EXPECT_EQ(view.Label(), "Folha 2/5");
  EXPECT_TRUE(view.CanGoBack());
  // Hidden and shown again, the sheet shown stays.
  view.Show(false, picture, style);
  view.Show(true, picture, style);
  EXPECT_EQ(view.Label(), "Folha 2/5");
  // Another paper, the fit, a new picture: laid out again from the first sheet.
  view.Choose(Paper::A1, false, picture, style);
  EXPECT_EQ(view.ChosenPaper(), Paper::A1);
  EXPECT_EQ(view.Label(), "Folha 1/2");
  view.Choose(Paper::A4, true, picture, style);
  EXPECT_TRUE(view.Fitted());
  EXPECT_EQ(view.Label(), "Folha 1/1");
  EXPECT_FALSE(view.Turn(true));
  Picture shorter;
  shorter.Line("Grade", 0, 0, 100, 10);
  view.Choose(Paper::A4, false, picture, style);
  view.Replace(shorter, style);
  EXPECT_EQ(view.Label(), "Folha 1/1");
  EXPECT_TRUE(view.Refusal().empty());
}

TEST(PageViewModel, ARefusedLayoutSaysWhyAndShowsNoSheet) {
  const Picture picture = LongDrawing();
  const PictureStyle noScale{"Perfil", "Grade", 0, 50, "perfil.DXF"};
  PageView view;
  view.Show(true, picture, noScale);
  EXPECT_EQ(view.Pages().Count(), 0u);
  EXPECT_FALSE(view.Refusal().empty());
  EXPECT_EQ(view.Label(), "");
  EXPECT_FALSE(view.CanGoForward());
  EXPECT_FALSE(view.Turn(true));
  // A layout that holds clears the refusal.
  view.Replace(picture, {"Perfil", "Grade", 500, 50, "perfil.DXF"});
  EXPECT_TRUE(view.Refusal().empty());
  EXPECT_EQ(view.Pages().Count(), 5u);
}

}  // namespace
}  // namespace perfil::app
