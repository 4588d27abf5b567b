// The drawing on sheets of paper: at its scale one drawing unit is
// 1000/hScale mm, the sheets follow the drawing column by column with a thin
// margin, a footer band and an overlap; fitted, one sheet holds it all.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "base/error.h"
#include "picture/page_layout.h"

namespace perfil {
namespace {

TEST(Paper, NamesAndLandscapeSizes) {
  struct Case {
    const char* name;
    Paper paper;
    double width, height;
  };
  for (const Case& c : {Case{"A4", Paper::A4, 297, 210}, Case{"a3", Paper::A3, 420, 297},
                        Case{"A2", Paper::A2, 594, 420}, Case{"A1", Paper::A1, 841, 594},
                        Case{"A0", Paper::A0, 1189, 841}}) {
    ASSERT_EQ(PaperNamed(c.name), c.paper) << c.name;
    EXPECT_EQ(Landscape(c.paper).width, c.width) << c.name;
    EXPECT_EQ(Landscape(c.paper).height, c.height) << c.name;
  }
  for (const char* bad : {"", "A5", "B4", "A", "A44", "Letter"}) {
    EXPECT_FALSE(PaperNamed(bad).has_value()) << bad;
  }
}

// A4 landscape: an area of 281 x 188 mm (297 - 2*8, 210 - 2*8 - 6); the next
// sheet starts 271 mm (281 - 10 of overlap) further along.
TEST(AtScale, LaysALongProfileAcrossSheetsInOrderWithOverlap) {
  // 1000 x 50 drawing units at 1:500: 2000 x 100 mm.
  const PictureBox box{500000, 7000, 501000, 7050};
  const SheetLayout l = AtScale(box, 500, Landscape(Paper::A4));
  EXPECT_DOUBLE_EQ(l.mmPerUnit, 2);
  EXPECT_DOUBLE_EQ(l.area.width, 281);
  EXPECT_DOUBLE_EQ(l.area.height, 188);
  // 281 + 7 * 271 = 2178 >= 2000 > 281 + 6 * 271.
  EXPECT_EQ(l.columns, 8);
  EXPECT_EQ(l.rows, 1);
  ASSERT_EQ(l.sheets.size(), 8u);
  for (std::size_t i = 0; i < l.sheets.size(); ++i) {
    const PictureMapping& m = l.sheets[i].mapping;
    EXPECT_EQ(l.sheets[i].label, "Folha " + std::to_string(i + 1) + "/8");
    EXPECT_DOUBLE_EQ(m.scale, 2);
    // Each sheet starts 135.5 drawing units (271 mm) after the one before,
    // so its first 10 mm repeat the previous sheet's last.
    EXPECT_DOUBLE_EQ(m.left, 500000 + 135.5 * static_cast<double>(i));
    EXPECT_DOUBLE_EQ(m.ToSurface(m.left, 0).x, 8);
    // One row, lower than the area: centred down the sheet.
    EXPECT_DOUBLE_EQ(m.ToSurface(m.left, 7050).y, 8 + (188 - 100) / 2.0);
  }
  // The last sheet reaches the drawing's end.
  const PictureMapping& last = l.sheets.back().mapping;
  EXPECT_LE(last.ToSurface(501000, 0).x, 8 + 281);
}

TEST(AtScale, TallDrawingsTakeRowsAndSheetsGoDownEachColumnFirst) {
  // 300 x 200 units at 1:1000: 300 x 200 mm on A4 (281 x 188): 2 x 2 sheets.
  const SheetLayout l = AtScale({0, 0, 300, 200}, 1000, Landscape(Paper::A4));
  EXPECT_EQ(l.columns, 2);
  EXPECT_EQ(l.rows, 2);
  ASSERT_EQ(l.sheets.size(), 4u);
  EXPECT_DOUBLE_EQ(l.sheets[0].mapping.left, 0);
  EXPECT_DOUBLE_EQ(l.sheets[0].mapping.top, 200);
  EXPECT_DOUBLE_EQ(l.sheets[1].mapping.left, 0);
  EXPECT_DOUBLE_EQ(l.sheets[1].mapping.top, 200 - 178);
  EXPECT_DOUBLE_EQ(l.sheets[2].mapping.left, 271);
  EXPECT_EQ(l.sheets[3].label, "Folha 4/4");
}

TEST(AtScale, ASmallDrawingIsOneCentredSheet) {
  const SheetLayout l = AtScale({0, 0, 100, 50}, 500, Landscape(Paper::A3));
  ASSERT_EQ(l.sheets.size(), 1u);
  EXPECT_EQ(l.sheets[0].label, "Folha 1/1");
  const ViewPoint corner = l.sheets[0].mapping.ToSurface(0, 50);
  EXPECT_DOUBLE_EQ(corner.x, 8 + (404 - 200) / 2.0);
}

TEST(AtScale, RefusesScalesThatAreNotPositiveAndTooManySheets) {
  for (const double scale : {0.0, -500.0, std::nan("")}) {
    EXPECT_THROW(AtScale({0, 0, 100, 50}, scale, Landscape(Paper::A4)), PerfilError) << scale;
  }
  try {
    AtScale({0, 0, 100000, 50}, 100, Landscape(Paper::A4));  // 1 km of paper
    FAIL() << "no error";
  } catch (const PerfilError& e) {
    EXPECT_EQ(e.kind(), ErrorKind::Options);
    EXPECT_NE(e.reason().find("sheets"), std::string::npos) << e.reason();
  }
}

TEST(FittedToOneSheet, TheWholeDrawingAsLargeAsTheAreaHoldsIt) {
  const SheetLayout l = FittedToOneSheet({500000, 7000, 501000, 7050}, Landscape(Paper::A4));
  ASSERT_EQ(l.sheets.size(), 1u);
  EXPECT_DOUBLE_EQ(l.mmPerUnit, 0.281);
  const PictureMapping& m = l.sheets[0].mapping;
  EXPECT_DOUBLE_EQ(m.ToSurface(500000, 0).x, 8);
  EXPECT_NEAR(m.ToSurface(501000, 0).x, 8 + 281, 1e-9);
}

TEST(SheetTexts, FooterLeftLabelRightOnTheFootBand) {
  SheetLayout l = AtScale({0, 0, 300, 50}, 500, Landscape(Paper::A4));
  l.footer = FooterLine({"/home/ana/varelo/perfil.DXF", 500, 50, "2026-12-13", "Perfil 1.0"});
  EXPECT_EQ(l.footer, "/home/ana/varelo/perfil.DXF   H 1:500 V 1:50   2026-12-13   Perfil 1.0");
  const auto texts = SheetTexts(l, 1);
  ASSERT_EQ(texts.size(), 2u);
  EXPECT_EQ(texts[0].text, l.footer);
  EXPECT_EQ(texts[1].text, "Folha 2/3");
  EXPECT_TRUE(texts[1].centred);
  for (const PictureText& t : texts) {
    EXPECT_DOUBLE_EQ(t.height, kFooterTextMm);
    // Within the band below the drawing's area (y up from the lower edge).
    EXPECT_GE(t.y, kSheetMarginMm);
    EXPECT_LE(t.y + t.height, kSheetMarginMm + kFooterBandMm);
  }
  EXPECT_GT(texts[1].x, 297 / 2.0);
}

TEST(FooterLine, ScalesAsShortAsTheyRead) {
  EXPECT_EQ(FooterLine({"f", 1250.5, 100, "d", "p"}), "f   H 1:1250.5 V 1:100   d   p");
}

// What a surface sees of the walk over the sheets.
class SheetRecorder final : public SheetSurface {
 public:
  class Counter final : public PicturePainter {
   public:
    explicit Counter(std::vector<std::string>& calls) : calls_(calls) {}
    void BeginLayer(const PictureLayer&, const LayerLook&) override {}
    void Polyline(const std::vector<PictureVertex>&) override { calls_.push_back("polyline"); }
    void Line(const PictureLine&) override { calls_.push_back("line"); }
    void Text(const PictureText& t) override { calls_.push_back("text " + t.text); }
    void SetTextLook(const LayerLook&) override {}

   private:
    std::vector<std::string>& calls_;
  };
  void NextSheet() override { calls.push_back("next"); }
  void Clip(const SheetArea&) override { calls.push_back("clip"); }
  void Unclip() override { calls.push_back("unclip"); }
  std::unique_ptr<PicturePainter> Painter(const PictureMapping&) override {
    return std::make_unique<Counter>(calls);
  }
  std::vector<std::string> calls;
};

TEST(PaintSheets, EachSheetClipsTheDrawingThenWritesItsFootAndLabel) {
  Picture picture;
  picture.Line("L", 0, 0, 300, 50);
  SheetLayout l = AtScale({0, 0, 300, 50}, 1000, Landscape(Paper::A4));
  l.footer = "foot";
  ASSERT_EQ(l.sheets.size(), 2u);
  SheetRecorder r;
  PaintSheets(picture, {}, l, r);
  EXPECT_EQ(r.calls, (std::vector<std::string>{"clip", "line", "unclip", "text foot",
                                               "text Folha 1/2", "next", "clip", "line", "unclip",
                                               "text foot", "text Folha 2/2"}));
}

}  // namespace
}  // namespace perfil
