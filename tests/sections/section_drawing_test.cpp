/*
 * Tests the drawing of one already placed section into DXF entities. MakeRows builds LinePoints
 * and ProfileRows directly, with rows 10 apart, origin (1000, 2000), lift 10 and ElevMin 100.
 * Placed starts a DrawingState from that data and the section layers. Each test runs one drawing
 * function (terrain, offset grid, cut and fill, or plan line) into a CollectedDrawing and selects
 * entities by type and layer. Checks read DXF group codes: 10/20 start x/y, 11/21 end x/y, 1 text,
 * 40 height, 50 rotation, 7 style. On the sheet a row's y is 2000 + lift + relElev × 10.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "sections/section_test_support.h"
#include "sections/sections.h"

namespace perfil {
namespace {

using testing::CollectedDrawing;
using testing::Entity;
using testing::Select;
using testing::OfType;

// A section already built and placed: rows at positions 0, 10, 20, ... with
// the given pattern ('v' a row with elevation, 'g' a gap), the station at
// the middle row.
WorkingData MakeRows(const std::string& pattern, std::string stationLabel = "E7") {
  // Valid rows take an elevation of 100 + i % 3, which stays between 100 and 102 and so inside the
  // declared range of 100 to 103.
  WorkingData w({100, 10});
  testing::SetSectionRun(w);
  w.OriginX = 1000;
  w.OriginY = 2000;
  w.ProfileLift = 10;
  w.ElevMin = 100;
  w.ElevMax = 103;
  const int count = static_cast<int>(pattern.size());
  w.GrowLine(count, "test line");
  w.LinePointCount = count;
  // Integer division puts the middle row, index (count-1)/2 + 1, at offset 0. For 5 rows the left
  // edge is -20, the right edge 20 and the station is row 3. For 4 rows the edges are -10 and 20
  // and the station is row 2.
  w.SectionLeftEdge = -10.0L * ((count - 1) / 2);
  w.SectionRightEdge = 10.0L * (count - 1) + w.SectionLeftEdge;
  for (int i = 1; i <= count; ++i) {
    const bool valid = pattern[static_cast<std::size_t>(i - 1)] == 'v';
    const bool station = i == (count - 1) / 2 + 1;
    tptLinha& p = w.LinePoints[static_cast<std::size_t>(i)];
    p = testing::Point(10.0 * (i - 1), 0, valid ? 100 + i % 3 : 0, station ? stationLabel : "");
    // A station row without elevation keeps flag 0, so only a station that has an elevation is
    // marked.
    p.flag = station && valid ? 1 : 0;
    tperfil& row = w.ProfileRows[static_cast<std::size_t>(i)];
    row.position = 10.0 * (i - 1);
    row.elevation = p.z;
    // relElev is the height above ElevMin 100, and a gap row gets NoElevationRow instead.
    row.relElev = valid ? p.z - 100 : NoElevationRow;
    row.label = p.label;
  }
  return w;
}

// The section's place on the sheet, its elevation grid drawn up to 2100.
DrawingState Placed(const WorkingData& w) {
  // A known grid top of 2100 lets the grid tests check the upper ends of their lines.
  DrawingState s = StartDrawing(w, SectionLayers(w.options));
  s.gridTopY = 2100;
  return s;
}

// Collects the vertex count of each POLYLINE in drawing order. It relies on every VERTEX following
// a POLYLINE.
std::vector<int> PolylineSizes(const std::vector<Entity>& all) {
  std::vector<int> sizes;
  for (const Entity& e : all) {
    if (e.type == "POLYLINE") sizes.push_back(0);
    if (e.type == "VERTEX") ++sizes.back();
  }
  return sizes;
}

struct TerrainCase {
  const char* name;
  std::string rows;
  std::vector<int> polylines;  // vertices of each POLYLINE, in order
};

class SectionTerrain : public ::testing::TestWithParam<TerrainCase> {};

TEST_P(SectionTerrain, OnePolylinePerUnbrokenRunButNeverFromTheLastRow) {
  const TerrainCase& c = GetParam();
  WorkingData w = MakeRows(c.rows);
  CollectedDrawing d;
  DrawSectionTerrain(w, Placed(w), d.dxf);
  EXPECT_EQ(PolylineSizes(d.All()), c.polylines);
}

// Each unbroken run of valid rows becomes one polyline unless the run is the last row on its own.
// "vgv" draws row 1 as a one-vertex polyline but not row 3, "vgvgv" gives two single vertices, and
// "gv" gives nothing.
INSTANTIATE_TEST_SUITE_P(
    Table, SectionTerrain,
    ::testing::Values(TerrainCase{"all_valid", "vvvvv", {5}},
                      TerrainCase{"gap_in_the_middle", "vvgvv", {2, 2}},
                      TerrainCase{"lone_first_row_is_drawn", "vgv", {1}},
                      TerrainCase{"lone_last_row_is_not", "vvgv", {2}},
                      TerrainCase{"gaps_at_both_ends", "gvvg", {2}},
                      TerrainCase{"leading_gaps", "ggvv", {2}},
                      TerrainCase{"alternating", "vgvgv", {1, 1}},
                      TerrainCase{"only_the_last_row", "gv", {}},
                      TerrainCase{"no_elevation", "gggg", {}}),
    testing::ByName());

// Rows at positions 0, 10 and 20 map to x 1000, 1010 and 1020. Their y is 2010 plus ten times
// relElev, all on layer Secao.
TEST(SectionTerrain, VerticesAtPositionAndExaggeratedHeight) {
  WorkingData w = MakeRows("vvv");
  CollectedDrawing d;
  DrawSectionTerrain(w, Placed(w), d.dxf);
  const auto vertices = Select(d.All(), "VERTEX", "Secao");
  ASSERT_EQ(vertices.size(), 3u);
  for (int i = 0; i < 3; ++i) {
    const tperfil& row = w.ProfileRows[static_cast<std::size_t>(i + 1)];
    EXPECT_DOUBLE_EQ(vertices[static_cast<std::size_t>(i)].Real("  10"), 1000 + row.position);
    EXPECT_DOUBLE_EQ(vertices[static_cast<std::size_t>(i)].Real("  20"),
                     2000 + 10 + row.relElev * 10);
  }
  EXPECT_EQ(Select(d.All(), "POLYLINE", "Secao").size(), 1u);
}

// A single row is also the last row, so no polyline and no frame line are drawn at all.
TEST(SectionTerrain, ASinglePointDrawsNothing) {
  WorkingData w = MakeRows("v");
  CollectedDrawing d;
  DrawSectionTerrain(w, Placed(w), d.dxf);
  EXPECT_TRUE(d.lines.empty());
}

// The base is the one horizontal frame line, identified by equal y at both ends. It runs at y 2000
// from x 1000 to 1040, the last row's position.
TEST(SectionTerrain, BaseLineEndsAtTheLastRow) {
  WorkingData w = MakeRows("vvvvv");
  CollectedDrawing d;
  DrawSectionTerrain(w, Placed(w), d.dxf);
  std::vector<Entity> base;
  for (const Entity& e : Select(d.All(), "LINE", "Quadro_secao"))
    if (e.Real("  20") == e.Real("  21")) base.push_back(e);
  ASSERT_EQ(base.size(), 1u);
  EXPECT_DOUBLE_EQ(base[0].Real("  10"), 1000);
  EXPECT_DOUBLE_EQ(base[0].Real("  11"), 1040);
  EXPECT_DOUBLE_EQ(base[0].Real("  20"), 2000);
}

struct CaptionCase {
  const char* name;
  std::string label;
  bool captioned;
};

class StationCaption : public ::testing::TestWithParam<CaptionCase> {};

// A label of blanks only counts as no label, so neither the vertical frame line nor the "ESTACA:"
// caption is drawn.
TEST_P(StationCaption, OnlyALabelledStationGetsItsVerticalAndCaption) {
  const CaptionCase& c = GetParam();
  WorkingData w = MakeRows("vvvvv", c.label);
  CollectedDrawing d;
  DrawSectionTerrain(w, Placed(w), d.dxf);
  const auto texts = Select(d.All(), "TEXT", "Quadro_secao");
  std::size_t verticals = 0;
  for (const Entity& e : Select(d.All(), "LINE", "Quadro_secao")) {
    if (e.Real("  10") == e.Real("  11")) ++verticals;
  }
  EXPECT_EQ(verticals, c.captioned ? 1u : 0u);
  ASSERT_EQ(texts.size(), c.captioned ? 1u : 0u);
  if (c.captioned) {
    EXPECT_EQ(texts[0].Get("  1"), "ESTACA:" + c.label);
  }
}

INSTANTIATE_TEST_SUITE_P(Table, StationCaption,
                         ::testing::Values(CaptionCase{"labelled", "E7", true},
                                           CaptionCase{"empty", "", false},
                                           CaptionCase{"blank", "   ", false}),
                         testing::ByName());

struct GridCase {
  const char* name;
  long double left, right, step;
  std::vector<double> x;  // line x from the section's left end
  std::vector<std::string> labels;
};

class OffsetGrid : public ::testing::TestWithParam<GridCase> {};

// Grid lines are vertical, from the base at 2000 up to gridTopY 2100. Each label sits 2 below the
// base with height 1, rotation 0 and style 2mm. It is moved left by 0.5 per character, so "-40"
// starts 1.5 left of its line.
TEST_P(OffsetGrid, LinesStandAtTheOffsetsTheirLabelsName) {
  const GridCase& c = GetParam();
  WorkingData w = MakeRows("vvv");
  w.SectionLeftEdge = -c.left;
  w.SectionRightEdge = c.right;
  w.numbers.sectionGridDistStep = c.step;
  CollectedDrawing d;
  DrawSectionOffsetGrid(w, Placed(w), d.dxf);
  const auto lines = Select(d.All(), "LINE", "Grade_secao");
  const auto texts = Select(d.All(), "TEXT", "Grade_secao");
  ASSERT_EQ(lines.size(), c.x.size());
  ASSERT_EQ(texts.size(), c.labels.size());
  for (std::size_t i = 0; i < lines.size(); ++i) {
    EXPECT_NEAR(lines[i].Real("  10"), 1000 + c.x[i], 1e-9) << i;
    EXPECT_EQ(lines[i].Real("  10"), lines[i].Real("  11"));
    EXPECT_DOUBLE_EQ(lines[i].Real("  20"), 2000);
    EXPECT_DOUBLE_EQ(lines[i].Real("  21"), 2100);
    EXPECT_EQ(texts[i].Get("  1"), c.labels[i]) << i;
    // Centred by its length, half a text height a character, 2 below the base.
    EXPECT_NEAR(texts[i].Real("  10"), 1000 + c.x[i] - 0.5 * static_cast<double>(c.labels[i].size()), 1e-9);
    EXPECT_DOUBLE_EQ(texts[i].Real("  20"), 1998);
    EXPECT_DOUBLE_EQ(texts[i].Real(" 40"), 1);
    EXPECT_EQ(texts[i].Get(" 50"), "0");
    EXPECT_EQ(texts[i].Get("  7"), "2mm");
  }
}

std::vector<double> Steps(double from, double to, double step) {
  std::vector<double> out;
  // The 1e-9 slack keeps the end value despite rounding in the repeated additions.
  for (double v = from; v <= to + 1e-9; v += step) out.push_back(v);
  return out;
}

std::vector<std::string> Labels(int from, int to, int step) {
  std::vector<std::string> out;
  for (int v = from; v <= to; v += step) out.push_back(std::to_string(v));
  return out;
}

// Lines stand at the multiples of the step that fall within the section's offsets, at x = offset +
// left width. With a left width of 47 the first multiple is -40, at x 7, and the last is 50, at
// 97. With a left width of 5 and a step of 10 the offsets 0 to 20 fall at x 5 to 25.
INSTANTIATE_TEST_SUITE_P(
    Table, OffsetGrid,
    ::testing::Values(
        GridCase{"widths_multiples_of_step", 50, 50, 10, Steps(0, 100, 10), Labels(-50, 50, 10)},
        // The first round offset, -40, lies 7 inside the left end.
        GridCase{"left_not_a_multiple", 47, 50, 10, Steps(7, 97, 10), Labels(-40, 50, 10)},
        GridCase{"right_not_a_multiple", 50, 47, 10, Steps(0, 90, 10), Labels(-50, 40, 10)},
        GridCase{"no_left_side", 0, 30, 10, Steps(0, 30, 10), Labels(0, 30, 10)},
        GridCase{"left_narrower_than_step", 5, 20, 10, Steps(5, 25, 10), Labels(0, 20, 10)},
        GridCase{"fractional_step",
                 5,
                 5,
                 2.5,
                 Steps(0, 10, 2.5),
                 {"-5", "-2.5", "0", "2.5", "5"}}),
    testing::ByName());

// The offsets from -50 to 50 by 2.5 give 41 labels, with the halves printed as "-47.5" and "2.5".
// The label "-47.5" has 5 characters, so it starts 2.5 left of its line at x 1002.5, which is
// 1000.
TEST(OffsetGrid, FractionalStepLabelsTheHalves) {
  WorkingData w = MakeRows("vvv");
  w.SectionLeftEdge = -50;
  w.SectionRightEdge = 50;
  w.numbers.sectionGridDistStep = 2.5;
  CollectedDrawing d;
  DrawSectionOffsetGrid(w, Placed(w), d.dxf);
  const auto texts = Select(d.All(), "TEXT", "Grade_secao");
  ASSERT_EQ(texts.size(), 41u);
  EXPECT_EQ(texts[0].Get("  1"), "-50");
  EXPECT_EQ(texts[1].Get("  1"), "-47.5");
  EXPECT_NEAR(texts[1].Real("  10"), 1000 + 2.5 - 2.5, 1e-9);
  EXPECT_EQ(texts[20].Get("  1"), "0");
  EXPECT_EQ(texts[21].Get("  1"), "2.5");
}

// The hatching stands at its offsets from the centre line (20 from the left
// end here) and its elevations in the section's frame (ElevMin 100 at the
// lift of 10, ×10); the areas are written under the caption.
TEST(DrawSectionCutFill, StrokesAtTheirOffsetsAndTheAreasUnderTheSection) {
  // The left edge of -20 puts offset o at x 1020 + o, so the cut at 5 lands at 1025. An elevation
  // e maps to y 2010 + (e - 100) × 10, so 100.5 to 101.5 gives 2015 to 2025. The cut and fill
  // areas print with three decimals at y 1992 and 1990, and 0.0004 prints as 0.000.
  WorkingData w = MakeRows("vvvvv");
  SectionCutFill cutFill;
  cutFill.areas = {12.3456, 0.0004, 40};
  cutFill.cut = {{5, 100.5, 101.5}};
  cutFill.fill = {{-10, 100, 102}, {-5, 100.25, 101}};
  CollectedDrawing d;
  DrawSectionCutFill(w, Placed(w), cutFill, d.dxf);
  const auto all = d.All();
  const auto cut = Select(all, "LINE", "Corte_secao");
  const auto fill = Select(all, "LINE", "Aterro_secao");
  ASSERT_EQ(cut.size(), 1u);
  ASSERT_EQ(fill.size(), 2u);
  EXPECT_DOUBLE_EQ(cut[0].X(), 1025);
  EXPECT_DOUBLE_EQ(cut[0].X2(), 1025);
  EXPECT_DOUBLE_EQ(cut[0].Y(), 2015);
  EXPECT_DOUBLE_EQ(cut[0].Y2(), 2025);
  EXPECT_DOUBLE_EQ(fill[0].X(), 1010);
  EXPECT_DOUBLE_EQ(fill[0].Y(), 2010);
  EXPECT_DOUBLE_EQ(fill[0].Y2(), 2030);
  EXPECT_DOUBLE_EQ(fill[1].X(), 1015);
  const auto cutText = Select(all, "TEXT", "Corte_secao");
  const auto fillText = Select(all, "TEXT", "Aterro_secao");
  ASSERT_EQ(cutText.size(), 1u);
  ASSERT_EQ(fillText.size(), 1u);
  EXPECT_EQ(cutText[0].Text(), "CORTE 12.346 m\xB2");
  EXPECT_EQ(fillText[0].Text(), "ATERRO 0.000 m\xB2");
  EXPECT_DOUBLE_EQ(cutText[0].X(), 1000);
  EXPECT_DOUBLE_EQ(cutText[0].Y(), 1992);
  EXPECT_DOUBLE_EQ(fillText[0].Y(), 1990);
}

// An empty cut and fill draws no strokes but still writes both area captions, each with 0.000.
TEST(DrawSectionCutFill, AreasWrittenEvenWithoutStrokes) {
  WorkingData w = MakeRows("vvvvv");
  CollectedDrawing d;
  DrawSectionCutFill(w, Placed(w), SectionCutFill{}, d.dxf);
  const auto all = d.All();
  EXPECT_TRUE(OfType(all, "LINE").empty());
  ASSERT_EQ(OfType(all, "TEXT").size(), 2u);
  EXPECT_EQ(Select(all, "TEXT", "Corte_secao")[0].Text(), "CORTE 0.000 m\xB2");
}

// The plan line uses the LinePoints' own coordinates, not the sheet origin. It joins the first
// point to the last, ignoring the gap between them, with z written as 0.00.
TEST(SectionPlanLine, RunsFromTheFirstToTheLastPointInWorldCoordinates) {
  WorkingData w = MakeRows("vvgv");
  w.LinePoints[1].y = -3;
  w.LinePoints[4].y = 4;
  CollectedDrawing d;
  SectionPlanLine(w, Placed(w), d.dxf);
  const auto lines = Select(d.All(), "LINE", "Secao");
  ASSERT_EQ(lines.size(), 1u);
  EXPECT_DOUBLE_EQ(lines[0].Real("  10"), 0);
  EXPECT_DOUBLE_EQ(lines[0].Real("  20"), -3);
  EXPECT_DOUBLE_EQ(lines[0].Real("  11"), 30);
  EXPECT_DOUBLE_EQ(lines[0].Real("  21"), 4);
  EXPECT_EQ(lines[0].Get("  30"), "0.00");
  EXPECT_EQ(lines[0].Get("  31"), "0.00");
}

}  // namespace
}  // namespace perfil
