/*
 * Checks the frame and label-row titles of the drawing. A base line runs at the origin's y from
 * the frame's first to its last chainage. Under it, each enabled row adds a line at its bottom and
 * a title rotated 90°, all on the frame layer. Row heights in text heights are stations 13, gaps
 * 10, chainage 13 and elevations 10, stacked in that order and skipping absent rows. Section mode
 * draws only the base line.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "drawing_fixture.h"
#include "dxf/profile_drawing.h"

namespace perfil {
namespace {

using testing::Entities;
using testing::MakeDrawingData;
using testing::OfType;
using testing::Recorder;
using testing::StateFor;
using testing::SetRowFlags;

struct FrameCase {
  const char* name;
  bool stations, gaps, chainage, elevations;
  // Each depth is cumulative, counted from the base line down to the row's bottom.
  std::vector<std::pair<double, std::string>> rows;  ///< bottom depth in text heights, title
};

class FrameRowsTest : public ::testing::TestWithParam<FrameCase> {};

TEST_P(FrameRowsTest, StacksThePresentRowsUnderTheBaseLine) {
  const auto& c = GetParam();
  // Rows at chainage 0 and 137.5 make the frame span x = 1000 to 1137.5. A text height of 2
  // doubles every depth.
  WorkingData w = MakeDrawingData({{0, 0, 100, "", 1}, {137.5, 1, 101, "", 1}});
  w.options.textHeight = 2;
  SetRowFlags(w, c.stations, c.gaps, c.chainage, c.elevations);
  Recorder r;
  DrawingState s = StateFor(w);
  WriteFrameAndLabelRows(w, s, r.dxf);
  const auto entities = Entities(r.lines);
  const auto lines = OfType(entities, "LINE");
  const auto texts = OfType(entities, "TEXT");
  // One base line plus one line per present row, and one title per row.
  ASSERT_EQ(lines.size(), c.rows.size() + 1);
  ASSERT_EQ(texts.size(), c.rows.size());
  EXPECT_EQ(entities.size(), 1 + 2 * c.rows.size());

  EXPECT_DOUBLE_EQ(lines[0].X(), 1000);
  EXPECT_DOUBLE_EQ(lines[0].Y(), 500);
  EXPECT_DOUBLE_EQ(lines[0].X2(), 1137.5);
  EXPECT_DOUBLE_EQ(lines[0].Y2(), 500);
  for (std::size_t k = 0; k < c.rows.size(); ++k) {
    // For example, depth 13 at text height 2 gives y = 500 - 26 = 474.
    const double yB = 500 - c.rows[k].first * 2;
    EXPECT_DOUBLE_EQ(lines[k + 1].Y(), yB) << k;
    EXPECT_DOUBLE_EQ(lines[k + 1].Y2(), yB) << k;
    EXPECT_DOUBLE_EQ(lines[k + 1].X(), 1000);
    EXPECT_DOUBLE_EQ(lines[k + 1].X2(), 1137.5);
    EXPECT_EQ(texts[k].Text(), c.rows[k].second) << k;
    // Titles sit two text heights left of the origin, 1000 - 4 = 996, at the row's bottom.
    EXPECT_DOUBLE_EQ(texts[k].X(), 1000 - 2 * 2);
    EXPECT_DOUBLE_EQ(texts[k].Y(), yB);
    EXPECT_DOUBLE_EQ(texts[k].Height(), 2);
    EXPECT_EQ(texts[k].Get(" 50"), "90");
    EXPECT_EQ(texts[k].Get("  7"), "2mm");
  }
  for (const auto& e : entities) EXPECT_EQ(e.Layer(), "Quadro_perfil");
}

const std::string kGaps = " DIST\xC2NCIA";

// The depths add up row by row: all four give 13, 13+10 = 23, 23+13 = 36 and 36+10 = 46. Without
// gaps, chainage falls at 26. A first row at the top takes only its own height.
INSTANTIATE_TEST_SUITE_P(
    Table, FrameRowsTest,
    ::testing::Values(
        FrameCase{"none", false, false, false, false, {}},
        FrameCase{"all_four",
                  true,
                  true,
                  true,
                  true,
                  {{13, "   ESTACA"}, {23, kGaps}, {36, "PROGRESSIVA"}, {46, "   COTAS"}}},
        FrameCase{"defaults",
                  true,
                  false,
                  true,
                  true,
                  {{13, "   ESTACA"}, {26, "PROGRESSIVA"}, {36, "   COTAS"}}},
        FrameCase{"chainage_and_elevations",
                  false,
                  false,
                  true,
                  true,
                  {{13, "PROGRESSIVA"}, {23, "   COTAS"}}},
        FrameCase{"gaps_and_elevations", false, true, false, true, {{10, kGaps}, {20, "   COTAS"}}},
        FrameCase{"elevations_only", false, false, false, true, {{10, "   COTAS"}}},
        FrameCase{"stations_only", true, false, false, false, {{13, "   ESTACA"}}},
        FrameCase{"stations_and_gaps", true, true, false, false, {{13, "   ESTACA"}, {23, kGaps}}}),
    testing::CaseName<FrameCase>);

// The frame starts at GridStartChainage (1020) rather than at the first row's chainage 25, and
// ends at the last row (1080).
TEST(FrameRowsTest, FrameStartsAtTheGridStartChainage) {
  WorkingData w = MakeDrawingData({{25, 0, 100, "", 1}, {80, 1, 101, "", 1}});
  w.GridStartChainage = 20;
  Recorder r;
  DrawingState s = StateFor(w);
  WriteFrameAndLabelRows(w, s, r.dxf);
  for (const auto& line : OfType(Entities(r.lines), "LINE")) {
    EXPECT_DOUBLE_EQ(line.X(), 1020);
    EXPECT_DOUBLE_EQ(line.X2(), 1080);
  }
}

// With every row flag set, section mode still emits only the base line, on the section frame
// layer.
TEST(FrameRowsTest, SectionModeDrawsOnlyTheBaseLine) {
  WorkingData w = MakeDrawingData({{0, 0, 100, "", 1}, {100, 1, 101, "", 1}});
  w.SectionMode = true;
  SetRowFlags(w, true, true, true, true);
  Recorder r;
  DrawingState s = StateFor(w);
  WriteFrameAndLabelRows(w, s, r.dxf);
  const auto entities = Entities(r.lines);
  ASSERT_EQ(entities.size(), 1u);
  EXPECT_EQ(entities[0].type, "LINE");
  EXPECT_EQ(entities[0].Layer(), "Quadro_secao");
  EXPECT_DOUBLE_EQ(entities[0].X(), 1000);
  EXPECT_DOUBLE_EQ(entities[0].X2(), 1100);
  EXPECT_DOUBLE_EQ(entities[0].Y(), 500);
}

}  // namespace
}  // namespace perfil
