/*
 * Tests WriteStationAnnotations. For each station row, it writes a vertical from the terrain point
 * down to the base line. Below the base line it writes bands of ticks and texts, switched on and
 * off through SetRowFlags. The fixture puts the base line at Y 500. Pieces turns entity Ys into
 * text heights below that line, so geometry tables stay readable for any height. Other tests cover
 * label clean-up, the text alignment groups, where distances stand between stations, and section
 * mode, where only a vertical and a caption are written.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "drawing_fixture.h"
#include "dxf/profile_drawing.h"

namespace perfil {
namespace {

using testing::Entities;
using testing::Entity;
using testing::MakeDrawingData;
using testing::OfType;
using testing::Recorder;
using testing::StateFor;
using testing::TestRow;
using testing::SetRowFlags;

/// One entity of an annotated row in depth units (text heights below the
/// base line, negative downward): a LINE from y1 to y2, or a TEXT at y1.
struct Piece {
  std::string type;
  double y1;
  double y2;
  bool operator==(const Piece&) const = default;
};

// Lets gtest print Pieces when a table comparison fails.
std::ostream& operator<<(std::ostream& os, const Piece& p) {
  return os << p.type << "(" << p.y1 << ", " << p.y2 << ")";
}

std::vector<Piece> Pieces(const std::vector<Entity>& entities, double h) {
  std::vector<Piece> out;
  for (const auto& e : entities) {
    const double y1 = (e.Y() - 500) / h;
    // A TEXT repeats y1 as y2, so comparisons check only its insertion point.
    out.push_back({e.type, y1, e.type == "LINE" ? (e.Y2() - 500) / h : y1});
  }
  return out;
}

struct RowGeometryCase {
  const char* name;
  bool stations, gaps, chainage, elevations;
  std::vector<Piece> pieces;  ///< after the vertical
};

class StationRowGeometryTest : public ::testing::TestWithParam<RowGeometryCase> {};

TEST_P(StationRowGeometryTest, TicksAndTextsFallInTheirRows) {
  const auto& c = GetParam();
  // Two stations so that the second one has a distance; h = 2.
  WorkingData w = MakeDrawingData({{0, 0, 100, "E0", 1}, {20, 3, 103, "E1", 1}});
  w.options.textHeight = 2;
  SetRowFlags(w, c.stations, c.gaps, c.chainage, c.elevations);
  Recorder r;
  DrawingState s = StateFor(w);
  WriteStationAnnotations(w, s, r.dxf);
  const auto entities = Entities(r.lines);
  const auto all = Pieces(entities, 2);
  // The second station begins at the last line that starts above the base line.
  std::size_t start = 0;
  // This keeps the index of the last LINE that starts above the base line, which is the second
  // station's vertical. The first station's vertical also starts above the line (at 5), so the
  // last one has to be taken.
  for (std::size_t k = 0; k < all.size(); ++k)
    if (all[k].type == "LINE" && all[k].y1 > 0) start = k;
  ASSERT_GT(start, 0u);
  const std::vector<Piece> second(all.begin() + static_cast<long>(start), all.end());
  // The vertical: from the terrain point (lift 10 + 3 x 10) down to the base line.
  EXPECT_EQ(second[0], (Piece{"LINE", 40.0 / 2, 0}));
  EXPECT_EQ(std::vector<Piece>(second.begin() + 1, second.end()), c.pieces);
  for (const auto& e : entities) EXPECT_EQ(e.Layer(), "Quadro_perfil");
}

// All values are multiples of h. Bands that are switched off take no space: the two-band case
// matches the first six pieces of the four-band case, and gaps alone get a shorter band with its
// text at -5.
INSTANTIATE_TEST_SUITE_P(
    Table, StationRowGeometryTest,
    ::testing::Values(RowGeometryCase{"all_four",
                                      true,
                                      true,
                                      true,
                                      true,
                                      {{"LINE", 0, -1},
                                       {"LINE", -12, -13},
                                       {"TEXT", -6.5, -6.5},
                                       {"LINE", -14, -13},
                                       {"LINE", -22, -23},
                                       {"TEXT", -18, -18},
                                       {"LINE", -23, -24},
                                       {"LINE", -35, -36},
                                       {"TEXT", -29.5, -29.5},
                                       {"LINE", -37, -36},
                                       {"LINE", -45, -46},
                                       {"TEXT", -41, -41}}},
                      RowGeometryCase{"chainage_and_elevations",
                                      false,
                                      false,
                                      true,
                                      true,
                                      {{"LINE", 0, -1},
                                       {"LINE", -12, -13},
                                       {"TEXT", -6.5, -6.5},
                                       {"LINE", -14, -13},
                                       {"LINE", -22, -23},
                                       {"TEXT", -18, -18}}},
                      RowGeometryCase{"gaps_only",
                                      false,
                                      true,
                                      false,
                                      false,
                                      {{"LINE", -1, 0}, {"LINE", -9, -10}, {"TEXT", -5, -5}}},
                      RowGeometryCase{"none_only_the_vertical", false, false, false, false, {}}),
    testing::CaseName<RowGeometryCase>);

// The single row at chainage 1234.5 lands at X 2234.5. Its texts are rotated 90 degrees, use style
// 2mm, and are centred (72 = 1, 73 = 2) on an alignment point equal to their insertion point.
// Chainage and elevation are printed with three decimals.
TEST(StationAnnotationsTest, TextsAreCentredVerticalOnTheirPoint) {
  WorkingData w = MakeDrawingData({{1234.5, 1.25, 101.25, "  E10 ", 1}});
  Recorder r;
  DrawingState s = StateFor(w);
  WriteStationAnnotations(w, s, r.dxf);
  const auto texts = OfType(Entities(r.lines), "TEXT");
  ASSERT_EQ(texts.size(), 3u);
  EXPECT_EQ(texts[0].Text(), "E10");
  EXPECT_EQ(texts[1].Text(), "1234.500");
  EXPECT_EQ(texts[2].Text(), "101.250");
  for (const auto& t : texts) {
    EXPECT_DOUBLE_EQ(t.X(), 2234.5);
    EXPECT_EQ(t.Get("  11"), t.Get("  10"));
    EXPECT_EQ(t.Get("  21"), t.Get("  20"));
    EXPECT_EQ(t.Get(" 50"), "90");
    EXPECT_EQ(t.Get("  72"), "     1");
    EXPECT_EQ(t.Get("  73"), "     2");
    EXPECT_EQ(t.Get("  7"), "2mm");
    EXPECT_DOUBLE_EQ(t.Height(), 1);
  }
}

TEST(StationAnnotationsTest, LabelLosesBlanksAndControlCharacters) {
  // Leading and trailing blanks, tabs, CR, 0x01 and DEL are all stripped, and each label reduces
  // to E10.
  for (const std::string label : {"  E10 ", "\tE10\r", "E10", "\x01 E10\x7F"}) {
    WorkingData w = MakeDrawingData({{0, 0, 100, label, 1}});
    SetRowFlags(w, true, false, false, false);
    Recorder r;
    DrawingState s = StateFor(w);
    WriteStationAnnotations(w, s, r.dxf);
    const auto texts = OfType(Entities(r.lines), "TEXT");
    ASSERT_EQ(texts.size(), 1u);
    EXPECT_EQ(texts[0].Text(), "E10") << label;
  }
}

// A distance label is centred on the midpoint between stations: at chainage 10 with h = 2, that is
// 1000 + 10 − 1. It stands 5h below the base line. Rows with flag 0 still count toward nothing
// here: the distances run station to station (20, then 30).
TEST(StationAnnotationsTest, DistancesStandMidwayBetweenStations) {
  // Densified points (flag 0) between the stations at 0, 20 and 50.
  WorkingData w = MakeDrawingData({{0, 0, 100, "E0", 1},
                                   {7, 1, 101, "", 0},
                                   {20, 2, 102, "E1", 1},
                                   {33, 3, 103, "", 0},
                                   {50, 4, 104, "E2", 1}});
  SetRowFlags(w, false, true, false, false);
  w.options.textHeight = 2;
  Recorder r;
  DrawingState s = StateFor(w);
  WriteStationAnnotations(w, s, r.dxf);
  const auto entities = Entities(r.lines);
  const auto texts = OfType(entities, "TEXT");
  ASSERT_EQ(texts.size(), 2u);
  EXPECT_EQ(texts[0].Text(), "20.000");
  EXPECT_DOUBLE_EQ(texts[0].X(), 1000 + 10 - 1);
  EXPECT_DOUBLE_EQ(texts[0].X2(), 1000 + 10 - 1);
  EXPECT_DOUBLE_EQ(texts[0].Y(), 500 - 10);
  EXPECT_EQ(texts[1].Text(), "30.000");
  EXPECT_DOUBLE_EQ(texts[1].X(), 1000 + 35 - 1);
  // Three stations, each a vertical and two ticks; the densified points get nothing.
  EXPECT_EQ(OfType(entities, "LINE").size(), 9u);
  for (const auto& line : OfType(entities, "LINE")) {
    EXPECT_NE(line.X(), 1007);
    EXPECT_NE(line.X(), 1033);
  }
}

// The first row has no elevation and is not a station. The distance row therefore holds only E1 to
// E2 (15), while both stations still get their vertical and two ticks.
TEST(StationAnnotationsTest, FirstStationAfterAPointWithoutElevationHasNoDistance) {
  WorkingData w = MakeDrawingData(
      {{0, NoElevationRow, 0, "E0", 0}, {10, 1, 101, "E1", 1}, {25, 2, 102, "E2", 1}});
  SetRowFlags(w, false, true, false, false);
  Recorder r;
  DrawingState s = StateFor(w);
  WriteStationAnnotations(w, s, r.dxf);
  const auto entities = Entities(r.lines);
  const auto texts = OfType(entities, "TEXT");
  ASSERT_EQ(texts.size(), 1u);
  EXPECT_EQ(texts[0].Text(), "15.000");
  EXPECT_EQ(OfType(entities, "LINE").size(), 6u);  // both stations keep their ticks
}

// Only the flagged row gets output. Its vertical runs from 500 + lift 10 + 2 × 10 down to 500, and
// its caption keeps the label's blanks.
TEST(StationAnnotationsTest, SectionModeWritesVerticalAndCaptionOnly) {
  WorkingData w =
      MakeDrawingData({{0, 1, 101, "", 0}, {47, 2, 102, "  E10 ", 1}, {97, 3, 103, "", 0}});
  w.SectionMode = true;
  w.AppIdTag = "SECAO";
  SetRowFlags(w, true, true, true, true);
  Recorder r;
  DrawingState s = StateFor(w);
  WriteStationAnnotations(w, s, r.dxf);
  const auto entities = Entities(r.lines);
  ASSERT_EQ(entities.size(), 2u);
  EXPECT_EQ(entities[0].type, "LINE");
  EXPECT_DOUBLE_EQ(entities[0].X(), 1047);
  EXPECT_DOUBLE_EQ(entities[0].Y(), 500 + 10 + 20);
  EXPECT_DOUBLE_EQ(entities[0].Y2(), 500);
  const Entity& caption = entities[1];
  EXPECT_EQ(caption.type, "TEXT");
  EXPECT_EQ(caption.Text(), "ESTACA:  E10 ");
  EXPECT_DOUBLE_EQ(caption.X(), 1047 - 13);  // 6 characters plus 7
  EXPECT_DOUBLE_EQ(caption.Y(), 500 - 5);
  EXPECT_DOUBLE_EQ(caption.Height(), 2);
  EXPECT_EQ(caption.Get(" 50"), "0");
  EXPECT_EQ(caption.Get("  72"), "");
  EXPECT_EQ(caption.Layer(), "Quadro_secao");
}

// In section mode a station whose label is empty or only blanks produces nothing at all, not even
// its vertical.
TEST(StationAnnotationsTest, SectionStationWithBlankLabelGetsNothing) {
  for (const std::string label : {"", "   ", " \t "}) {
    WorkingData w = MakeDrawingData({{0, 1, 101, "", 0}, {50, 2, 102, label, 1}});
    w.SectionMode = true;
    Recorder r;
    DrawingState s = StateFor(w);
    WriteStationAnnotations(w, s, r.dxf);
    EXPECT_TRUE(r.lines.empty()) << "'" << label << "'";
  }
}

}  // namespace
}  // namespace perfil
