// Sheets made for paper: the profile in stretches of chainage that overlap
// by one grid step and end at the profile's end, each whole on its sheet
// (new datums on the same sheet where the elevations do not fit its
// height); sections whole, in station order, in columns; the paper turned
// where that saves sheets; the scales that hold on each sheet.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "data/text/chainage_text.h"
#include "picture/sheet_plan.h"
#include "picture/title_block.h"

namespace perfil {
namespace {

// A profile whose stretch from..to draws as a box: 15 units of axis and
// row names left of the chainage, 30 units of band rows under the line, and
// the line rising `climb` units of drawing per unit of chainage.
class FakeProfile final : public ProfileStretches {
 public:
  FakeProfile(double start, double end, double step, double climb, bool labels = false)
      : start_(start), end_(end), step_(step), climb_(climb), labels_(labels) {}
  double StartChainage() const override { return start_; }
  double EndChainage() const override { return end_; }
  double GridStep() const override { return step_; }
  // Points every `points` units of chainage (none: 0): a stretch draws
  // from the point at or before its start to the one at or after its end,
  // unless cut.
  void SetPoints(double points) { points_ = points; }
  std::vector<double> PointChainages() const override {
    std::vector<double> at;
    for (double c = start_; points_ > 0 && c <= end_ + 1e-9; c += points_) at.push_back(c);
    return at;
  }
  StretchDrawing Draw(double from, double to) const override {
    if (points_ > 0) {
      from = start_ + std::floor((from - start_) / points_ + 1e-9) * points_;
      to = std::min(end_, start_ + std::ceil((to - start_) / points_ - 1e-9) * points_);
    }
    return DrawBetween(from, to);
  }
  StretchDrawing DrawBetween(double from, double to) const override {
    drawn.push_back({from, to});
    auto p = std::make_shared<Picture>();
    const double gridStart = std::floor(from / step_) * step_;
    p->Line("grid", gridStart - 15, -30, to, -30);
    p->Line("grid", from, 0, to, 10 + (to - from) * climb_);
    // The chainage labels: three digits hanging under the base line on
    // every grid chainage of the stretch, as the run's drawing has them.
    for (double c = gridStart; labels_ && c <= to + 1e-9; c += step_) {
      const std::string label = std::to_string(static_cast<int>(c) % 1000 + 1000).substr(1);
      p->Text({"grid", c - 1.5 * 1.0, -3, 1.5, label});
    }
    return {p, 0, 0, gridStart};
  }
  mutable std::vector<std::pair<double, double>> drawn;

 private:
  double start_, end_, step_, climb_;
  bool labels_;
  double points_ = 0;
};

PictureStyle Style(double hScale, double vScale) {
  PictureStyle style;
  style.hScale = hScale;
  style.vScale = vScale;
  return style;
}

struct ProfileCase {
  const char* name;
  double start, end, step, climb;
  SheetSize paper;
  std::size_t sheets;  ///< the fewest the stretches can take
  bool datums;  ///< some sheet steps to a new datum
};

class ProfileSheetsTest : public ::testing::TestWithParam<ProfileCase> {};

TEST_P(ProfileSheetsTest, StretchesOverlapByOneStepFitTheirSheetAndEndAtTheEnd) {
  const ProfileCase& c = GetParam();
  FakeProfile profile(c.start, c.end, c.step, c.climb);
  const SheetLayout l = ProfileSheets(profile, Style(500, 50), c.paper);
  ASSERT_EQ(l.sheets.size(), c.sheets);
  EXPECT_TRUE(l.titled);
  bool datums = false;
  double previousEnd = c.start;
  for (std::size_t i = 0; i < l.sheets.size(); ++i) {
    const Sheet& sheet = l.sheets[i];
    SCOPED_TRACE(sheet.label);
    EXPECT_EQ(sheet.label, "Folha " + std::to_string(i + 1) + "/" + std::to_string(c.sheets));
    EXPECT_EQ(sheet.hScale, 500);
    EXPECT_EQ(sheet.vScale, 50);
    ASSERT_FALSE(sheet.pieces.empty());  // no sheet without drawing
    datums = datums || sheet.pieces.size() > 1;
    // Each new datum: its stretch, its elevation labels, a mark and a note.
    ASSERT_EQ(sheet.pieces.size() % 2, 1u);
    EXPECT_EQ(sheet.notes.size(), sheet.pieces.size() / 2);
    EXPECT_EQ(sheet.marks.size(), sheet.pieces.size() / 2);
    double baseY = 0;
    const SheetPiece* last = nullptr;
    for (std::size_t k = 0; k < sheet.pieces.size(); ++k) {
      const SheetPiece& piece = sheet.pieces[k];
      // A datum's labels: a strip above the base line beside its mark.
      if (piece.clip.height < l.area.height) {
        EXPECT_LE(piece.clip.width, kDatumLabelsMm);
        // Short of the frame's line, which the stretch draws at its left.
        EXPECT_LE(piece.clip.left + piece.clip.width, piece.mapping.offset.x - 0.25);
        continue;
      }
      last = &piece;
      ASSERT_TRUE(piece.picture);
      const PictureBox box = *piece.picture->PartExtents(0);
      // At 1:500 (2 mm a unit), on one base line, as high as it is: its
      // top and its band rows inside the area.
      EXPECT_DOUBLE_EQ(piece.mapping.scale, 2);
      const ViewPoint top = piece.mapping.ToSurface(box.minX, box.maxY);
      const ViewPoint bottom = piece.mapping.ToSurface(box.maxX, box.minY);
      EXPECT_GE(top.y, l.area.top - 1e-9);
      EXPECT_LE(bottom.y, l.area.top + l.area.height + 1e-9);
      if (k == 0) baseY = piece.mapping.ToSurface(0, 0).y;
      EXPECT_NEAR(piece.mapping.ToSurface(0, 0).y, baseY, 1e-9);
      // Clipped inside the area, the first with its axis at the area's left.
      EXPECT_GE(piece.clip.left, l.area.left - 1e-9);
      EXPECT_LE(piece.clip.left + piece.clip.width, l.area.left + l.area.width + 1e-9);
      if (k == 0) {
        EXPECT_NEAR(top.x, l.area.left, 1e-9);
      }
      // Chainage c stands at the same place in every stretch of the sheet.
      EXPECT_NEAR(piece.mapping.ToSurface(100, 0).x,
                  sheet.pieces[0].mapping.ToSurface(100, 0).x, 1e-9);
    }
    // The sheet's last stretch reaches the area's right edge at most.
    ASSERT_NE(last, nullptr);
    const PictureBox lastBox = *last->picture->PartExtents(0);
    EXPECT_LE(last->mapping.ToSurface(lastBox.maxX, 0).x, l.area.left + l.area.width + 1e-9);
    // The sheet starts one grid step before the last one ended.
    const std::string expectedStart =
        ChainageLabel(i == 0 ? c.start : previousEnd - c.step, Millimetres::WhenNotWhole);
    EXPECT_TRUE(sheet.range.starts_with(expectedStart + " a ")) << sheet.range;
    previousEnd = std::stod(sheet.range.substr(sheet.range.rfind('+') + 1)) +
                  1000 * std::stod(sheet.range.substr(sheet.range.rfind(' ') + 1));
  }
  EXPECT_NEAR(previousEnd, c.end, 0.001);
  EXPECT_EQ(datums, c.datums);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, ProfileSheetsTest,
    ::testing::Values(
        // 281 mm of area: 140.5 units, less 15 of axis: 12 steps of 10 a sheet.
        ProfileCase{"long_flat_a4", 0, 500, 10, 0, Landscape(Paper::A4), 5, false},
        ProfileCase{"short_one_sheet", 0, 90, 10, 0, Landscape(Paper::A4), 1, false},
        ProfileCase{"starts_off_grid", 1003.5, 1180, 20, 0, Landscape(Paper::A3), 1, false},
        // Rises 1 unit a unit: the area, 87.5 units high, holds 40 units of
        // it on one datum, so each sheet's 120 units take three datums; the
        // sheets as many as on flat ground.
        ProfileCase{"steep_new_datums", 0, 300, 10, 1, Landscape(Paper::A4), 3, true}),
    [](const ::testing::TestParamInfo<ProfileCase>& c) { return std::string(c.param.name); });

TEST(ProfileSheets, ASegmentSteeperThanTheSheetStepsToNewDatumsInsideIt) {
  // Points every 20 units, each segment climbing 100: more than the area's
  // height, so no stretch between points fits; new datums start inside
  // the segments, and every stretch stays on its sheet.
  FakeProfile profile(0, 200, 10, 5);
  profile.SetPoints(20);
  const SheetLayout l = ProfileSheets(profile, Style(500, 50), Landscape(Paper::A4));
  ASSERT_FALSE(l.sheets.empty());
  std::size_t insideSegments = 0;
  for (const Sheet& sheet : l.sheets) {
    SCOPED_TRACE(sheet.label);
    ASSERT_FALSE(sheet.pieces.empty());
    for (const SheetPiece& piece : sheet.pieces) {
      if (piece.clip.height < l.area.height) continue;  // a datum's labels
      const PictureBox box = *piece.picture->PartExtents(0);
      EXPECT_GE(piece.mapping.ToSurface(box.minX, box.maxY).y, l.area.top - 1e-9);
      EXPECT_LE(piece.mapping.ToSurface(box.maxX, box.minY).y, l.area.top + l.area.height + 1e-9);
    }
  }
  for (const auto& [from, to] : profile.drawn) {
    if (std::fmod(from, 20) > 1e-6 && std::fmod(from, 20) < 20 - 1e-6) ++insideSegments;
  }
  EXPECT_GT(insideSegments, 0u);
}

TEST(ProfileSheets, TheBandRowsOfASheetWithNewDatumsAreTheWholeSheetsOnce) {
  // A distance stands between two stations: where a datum starts between
  // them, neither stretch holds it. The rows come from the sheet's whole
  // stretch, in one piece across the area.
  FakeProfile profile(0, 300, 10, 1, true);
  const SheetLayout l = ProfileSheets(profile, Style(500, 50), Landscape(Paper::A4));
  std::size_t withDatums = 0;
  for (const Sheet& sheet : l.sheets) {
    SCOPED_TRACE(sheet.label);
    if (sheet.marks.empty()) continue;
    ++withDatums;
    const double bottom = l.area.top + l.area.height;
    std::vector<const SheetPiece*> rows;
    for (const SheetPiece& piece : sheet.pieces) {
      if (std::abs(piece.clip.top + piece.clip.height - bottom) < 1e-9) rows.push_back(&piece);
    }
    ASSERT_EQ(rows.size(), 1u);
    EXPECT_NEAR(rows[0]->clip.left, l.area.left, 1e-9);
    EXPECT_NEAR(rows[0]->clip.width, l.area.width, 1e-9);
    // The whole stretch: past the last datum's mark.
    const PictureBox box = *rows[0]->picture->PartExtents(0);
    EXPECT_GT(rows[0]->mapping.ToSurface(box.maxX, 0).x, sheet.marks.back().x1);
  }
  EXPECT_GT(withDatums, 0u);
}

TEST(ProfileSheets, AChainageLabelWhereADatumStartsIsPaintedWholeAndOnce) {
  // Steep: new datums on grid chainages, where labels stand centred.
  FakeProfile profile(0, 300, 10, 1, true);
  const SheetLayout l = ProfileSheets(profile, Style(500, 50), Landscape(Paper::A4));
  ASSERT_FALSE(l.sheets.empty());
  std::size_t datums = 0, labels = 0;
  for (const Sheet& sheet : l.sheets) {
    SCOPED_TRACE(sheet.label);
    datums += sheet.marks.size();
    // Each label's box on the sheet, and the pieces painting any of it.
    struct Seen {
      double left, right, top, bottom;
      int painted = 0, whole = 0;
    };
    std::vector<Seen> seen;
    for (const SheetPiece& piece : sheet.pieces) {
      for (const PictureLayer& layer : piece.picture->layers()) {
        for (const PictureText& t : layer.texts) {
          Seen box{1e9, -1e9, 1e9, -1e9};
          for (const PictureVertex& v : TextBox(t)) {
            const ViewPoint at = piece.mapping.ToSurface(v.x, v.y);
            box = {std::min(box.left, at.x), std::max(box.right, at.x), std::min(box.top, at.y),
                   std::max(box.bottom, at.y)};
          }
          // Labels at the area's own edges are another matter.
          if (box.left < l.area.left || box.right > l.area.left + l.area.width) continue;
          const SheetArea& c = piece.clip;
          const bool touches = box.right > c.left && box.left < c.left + c.width &&
                               box.bottom > c.top && box.top < c.top + c.height;
          if (!touches) continue;
          const bool whole = box.left >= c.left - 1e-9 && box.right <= c.left + c.width + 1e-9 &&
                             box.top >= c.top - 1e-9 && box.bottom <= c.top + c.height + 1e-9;
          auto same = std::find_if(seen.begin(), seen.end(), [&](const Seen& s) {
            return std::abs(s.left - box.left) < 1e-6 && std::abs(s.top - box.top) < 1e-6;
          });
          if (same == seen.end()) same = seen.insert(seen.end(), box);
          ++same->painted;
          same->whole += whole ? 1 : 0;
        }
      }
    }
    for (const Seen& s : seen) {
      EXPECT_EQ(s.painted, 1) << "the label at " << s.left << " mm";
      EXPECT_EQ(s.whole, 1) << "the label at " << s.left << " mm";
    }
    labels += seen.size();
    // The base line, under every stretch, runs on without a gap: the clips
    // holding it (its width and more) cover it from the area's left on.
    const double baseY = sheet.pieces[0].mapping.ToSurface(0, 0).y;
    std::vector<std::pair<double, double>> spans;
    for (const SheetPiece& piece : sheet.pieces) {
      const SheetArea& c = piece.clip;
      if (c.top < baseY - 0.2 && c.top + c.height > baseY + 0.2) {
        spans.push_back({c.left, c.left + c.width});
      }
    }
    std::sort(spans.begin(), spans.end());
    double reached = l.area.left;
    for (const auto& [from, to] : spans) {
      EXPECT_LE(from, reached + 1e-9) << "a gap in the base line at " << reached << " mm";
      reached = std::max(reached, to);
    }
  }
  EXPECT_GT(datums, 2u);
  EXPECT_GT(labels, 20u);
}

// Sections of the given sizes (drawing units), one part each, 100 apart.
Picture Sections(const std::vector<std::pair<double, double>>& sizes) {
  Picture p;
  double x = 0;
  int k = 0;
  for (const auto& [w, h] : sizes) {
    p.BeginPart(PartKind::Plan);
    p.Line("plan", 5e5, 7.5e6, 5e5 + 10, 7.5e6);
    p.BeginPart(PartKind::Sheet, "E" + std::to_string(k), 20.0 * k);
    p.Line("grid", x, 0, x + w, -h);
    x += w + 100;
    ++k;
  }
  return p;
}

TEST(SectionSheets, WholeSectionsInStationOrderDownColumnsOnTheFewestSheets) {
  // 24 sections of 100 x 40 units: 50 x 20 mm at 1:2000.
  const Picture p = Sections(std::vector<std::pair<double, double>>(24, {100, 40}));
  const SheetLayout l = SectionSheets(p, Style(2000, 200), Landscape(Paper::A4));
  // A4 landscape: area 281 x 169 mm holds 5 columns of 7 (20 + 4 mm each).
  ASSERT_EQ(l.sheets.size(), 1u);
  EXPECT_EQ(l.sheets[0].range, "0+000 a 0+460");
  std::size_t expectedPart = 1;
  for (const SheetPiece& piece : l.sheets[0].pieces) {
    ASSERT_TRUE(piece.part);
    EXPECT_EQ(*piece.part, expectedPart);  // station order, plan parts left out
    expectedPart += 2;
    const PictureBox box = *p.PartExtents(*piece.part);
    EXPECT_NEAR(piece.clip.width, box.Width() * 0.5, 1e-9);   // whole, at scale
    EXPECT_NEAR(piece.clip.height, box.Height() * 0.5, 1e-9);
    EXPECT_LE(piece.clip.left + piece.clip.width, l.area.left + l.area.width + 1e-9);
    EXPECT_LE(piece.clip.top + piece.clip.height, l.area.top + l.area.height + 1e-9);
  }
  EXPECT_EQ(l.sheets[0].pieces.size(), 24u);
}

TEST(SectionSheets, TurnsThePaperWhereThatSavesSheets) {
  // Tall sections, 80 x 125 mm at 1:1000.
  const Picture p = Sections(std::vector<std::pair<double, double>>(4, {80, 125}));
  const SheetLayout across = SectionSheets(p, Style(1000, 100), Landscape(Paper::A4));
  // Across, an area of 281 x 175 mm: three columns of one, two sheets.
  // Upright, 194 x 262 mm: two columns of two, one sheet.
  EXPECT_EQ(across.sheets.size(), 1u);
  EXPECT_LT(across.size.width, across.size.height);
}

TEST(SectionSheets, ASectionLargerThanTheSheetStandsAloneAtAStandardScale) {
  const Picture p = Sections({{100, 40}, {2000, 300}, {100, 40}});
  const SheetLayout l = SectionSheets(p, Style(1000, 100), Landscape(Paper::A4));
  ASSERT_EQ(l.sheets.size(), 3u);
  const Sheet& alone = l.sheets[1];
  ASSERT_EQ(alone.pieces.size(), 1u);
  // 2000 units in 281 mm: 1:7117.4, so the standard 1:10000 (V 1:1000).
  EXPECT_EQ(alone.hScale, 10000);
  EXPECT_EQ(alone.vScale, 1000);
  EXPECT_DOUBLE_EQ(alone.pieces[0].mapping.scale, 0.1);
  ASSERT_EQ(alone.notes.size(), 1u);
  EXPECT_EQ(alone.notes[0].text, "Escala H 1:10000 V 1:1000");
  EXPECT_EQ(alone.range, "0+020 a 0+020");
  // Its texts, painted larger than drawn at the smaller scale, have room
  // above and below it inside the clip; the note stands under the clip.
  const SheetPiece& piece = alone.pieces[0];
  const PictureBox box = *p.PartExtents(*piece.part);
  const ViewPoint top = piece.mapping.ToSurface(box.minX, box.maxY);
  const ViewPoint bottom = piece.mapping.ToSurface(box.maxX, box.minY);
  EXPECT_LE(piece.clip.top, top.y - kLeastTextMm + 1e-9);
  EXPECT_GE(piece.clip.top + piece.clip.height, bottom.y + kLeastTextMm - 1e-9);
  EXPECT_GE(piece.clip.top, l.area.top - 1e-9);
  EXPECT_LT(l.size.height - alone.notes[0].y, l.area.top + l.area.height);
  EXPECT_GT(l.size.height - alone.notes[0].y, piece.clip.top + piece.clip.height);
  EXPECT_EQ(l.sheets[0].hScale, 1000);
  EXPECT_EQ(ScalesOf(l.sheets[0], SheetWords{}), "H 1:1000 V 1:100");
}

TEST(FittedSheet, StatesTheScaleThatHoldsAndTurnsThePaperToFitLarger) {
  Picture p;
  p.Line("grid", 0, 0, 1000, 100);  // wide: across
  const SheetLayout wide = FittedSheet(p, Style(500, 50), Landscape(Paper::A4));
  ASSERT_EQ(wide.sheets.size(), 1u);
  EXPECT_GT(wide.size.width, wide.size.height);
  EXPECT_NEAR(wide.sheets[0].hScale, 1000 / wide.mmPerUnit, 1e-9);
  EXPECT_NEAR(wide.sheets[0].vScale, wide.sheets[0].hScale / 10, 1e-9);
  EXPECT_NE(ScalesOf(wide.sheets[0], SheetWords{}), "H 1:500 V 1:50");
  Picture tall;
  tall.Line("grid", 0, 0, 100, 1000);
  const SheetLayout upright = FittedSheet(tall, Style(500, 50), Landscape(Paper::A4));
  EXPECT_LT(upright.size.width, upright.size.height);
}

TEST(SheetTexts, ChainagesScalesAndStandardScales) {
  struct Chainage {
    double value;
    const char* text;
  };
  for (const Chainage& c : {Chainage{0, "0+000"}, Chainage{240, "0+240"},
                            Chainage{1005.5, "1+005.500"}, Chainage{39.2699, "0+039.270"},
                            Chainage{-12, "-0+012"}, Chainage{12345.0004, "12+345"}}) {
    EXPECT_EQ(ChainageLabel(c.value, Millimetres::WhenNotWhole), c.text) << c.value;
  }
  EXPECT_EQ(ScaleText(500), "1:500");
  EXPECT_EQ(ScaleText(1553.26), "1:1553");
  EXPECT_EQ(ScaleText(155.326), "1:155.3");
  EXPECT_EQ(ScaleText(12.5), "1:12.5");
  for (const auto& [asked, standard] : {std::pair{500.0, 500.0}, std::pair{501.0, 1000.0},
                                        std::pair{1200.0, 2000.0}, std::pair{2100.0, 2500.0},
                                        std::pair{7117.0, 10000.0}, std::pair{3.0, 5.0}}) {
    EXPECT_EQ(StandardScaleAtMost(asked), standard) << asked;
  }
  Sheet none;
  EXPECT_EQ(ScalesOf(none, SheetWords{}), "sem escala");
}

TEST(TitleBlock, NamesTheJobScalesSheetAndPeopleInTheCallersWords) {
  FakeProfile profile(0, 500, 10, 0);
  PictureStyle style = Style(500, 50);
  style.drawingFile = "/home/ana/obra/perfil.DXF";
  style.surface = "Terreno";
  style.alignment = "Eixo 1";
  style.title = "Rua das Flores";
  style.author = "Ana";
  style.company = "Topo Ltda";
  style.words.sheet = "Sheet";
  style.words.range = "%1 to %2";
  SheetLayout l = ProfileSheets(profile, style, Landscape(Paper::A4));
  const TitleBlockDrawing d = TitleBlock(style, l, 1, "2026-12-14", "Perfil 9.9");
  std::string all;
  for (const PictureText& t : d.texts) {
    all += t.text + "|";
    EXPECT_GE(t.height, 1.8);
    EXPECT_GE(t.x, kSheetMarginMm);
    EXPECT_GE(t.y, kSheetMarginMm);
    EXPECT_LE(t.y + t.height, kSheetMarginMm + kTitleBlockMm);
  }
  for (const char* expected : {"Rua das Flores", "perfil.DXF", "Autor: Ana", "Empresa: Topo Ltda",
                               "Eixo 1", "Terreno", "H 1:500 V 1:50", "2026-12-14",
                               "Perfil 9.9", "Sheet 2/5", "0+110 to "}) {
    EXPECT_NE(all.find(expected), std::string::npos) << expected << " in " << all;
  }
  EXPECT_EQ(all.find("/home/ana"), std::string::npos);
}

TEST(TitleBlock, AFittedSheetsScalesOnUprightPaperAreWholeAndLegible) {
  // A fitted sheet's scales are no round numbers, and upright A4 leaves
  // their cell narrow: smaller, never below 1.8 mm, never cut.
  SheetLayout l;
  l.size = {210, 297};
  Sheet sheet;
  sheet.hScale = 1423.4;
  sheet.vScale = 142.34;
  sheet.label = "Folha 1/1";
  l.sheets.push_back(sheet);
  const TitleBlockDrawing d = TitleBlock(Style(500, 50), l, 0, "2026-12-14", "Perfil 9.9");
  bool found = false;
  for (const PictureText& t : d.texts) {
    EXPECT_GE(t.height, kLeastTextMm) << t.text;
    EXPECT_EQ(t.text.find("\u2026"), std::string::npos) << t.text;
    if (t.text != "H 1:1423 V 1:142.3") continue;
    found = true;
    EXPECT_LT(t.height, kTitleTextMm);
    // Its estimated box stays in the block's third cell (58 % to 79 % of the width).
    const double right = TextBox(t)[2].x;
    EXPECT_LE(right, kSheetMarginMm + 0.79 * (l.size.width - 2 * kSheetMarginMm));
  }
  EXPECT_TRUE(found);
}

}  // namespace
}  // namespace perfil
