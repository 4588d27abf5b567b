// Cut and fill areas between the ground and a finished surface, against
// areas worked by hand: parallel surfaces, a trench, crossing lines, gaps.
#include "interp/cut_fill.h"

#include <gtest/gtest.h>

#include <limits>
#include <stdexcept>
#include <vector>

namespace perfil {
namespace {

using Pieces = std::vector<SurfacePiece>;

/// An irregular ground from -20 to +30.
SurfacePiece Ground() {
  return {{-20, 101.3}, {-12.5, 100.2}, {-3, 100.9}, {0, 99.7},
          {4.25, 98.1}, {17, 99.4},     {30, 97.0}};
}

SurfacePiece Raised(SurfacePiece piece, double by) {
  for (OffsetElevation& p : piece) p.elevation += by;
  return piece;
}

TEST(CutAndFill, SurfaceOneMetreAboveTheGroundIsAllFillOfTheWidth) {
  const Pieces ground{Ground()};
  const CutFillAreas above = CutAndFill(ground, Pieces{Raised(Ground(), 1)});
  EXPECT_DOUBLE_EQ(above.cut, 0);
  EXPECT_NEAR(above.fill, 50 * 1.0, 1e-12);
  EXPECT_NEAR(above.width, 50, 1e-12);
  const CutFillAreas below = CutAndFill(ground, Pieces{Raised(Ground(), -1)});
  EXPECT_NEAR(below.cut, 50, 1e-12);
  EXPECT_DOUBLE_EQ(below.fill, 0);
  const CutFillAreas same = CutAndFill(ground, ground);
  EXPECT_DOUBLE_EQ(same.cut, 0);
  EXPECT_DOUBLE_EQ(same.fill, 0);
}

// A sloping plane sampled at other offsets than the parallel one: the two
// lines stay parallel, so the fill is the common width times 1 m.
TEST(CutAndFill, ParallelLinesSampledAtDifferentOffsets) {
  auto plane = [](double offset, double lift) {
    return OffsetElevation{offset, 250 + 0.07 * offset + lift};
  };
  const Pieces ground{{plane(-25, 0), plane(-10, 0), plane(2.5, 0), plane(25, 0)}};
  const Pieces finished{{plane(-15, 1), plane(-14.3, 1), plane(0, 1), plane(7, 1), plane(40, 1)}};
  const CutFillAreas a = CutAndFill(ground, finished);
  EXPECT_NEAR(a.width, 40, 1e-12);
  EXPECT_NEAR(a.fill, 40, 1e-10);
  EXPECT_NEAR(a.cut, 0, 1e-10);
}

struct AreaCase {
  const char* name;
  Pieces ground, finished;
  double cut, fill, width;
};

class WorkedAreas : public ::testing::TestWithParam<AreaCase> {};

TEST_P(WorkedAreas, MatchTheHandComputation) {
  const AreaCase& c = GetParam();
  const CutFillAreas a = CutAndFill(c.ground, c.finished);
  EXPECT_NEAR(a.cut, c.cut, 1e-10);
  EXPECT_NEAR(a.fill, c.fill, 1e-10);
  EXPECT_NEAR(a.width, c.width, 1e-12);
  // Swapping the surfaces swaps cut and fill.
  const CutFillAreas swapped = CutAndFill(c.finished, c.ground);
  EXPECT_NEAR(swapped.cut, c.fill, 1e-10);
  EXPECT_NEAR(swapped.fill, c.cut, 1e-10);
}

INSTANTIATE_TEST_SUITE_P(
    Sections, WorkedAreas,
    ::testing::Values(
        // A trench 12 m wide at the top, 8 m at the bottom, 2 m deep.
        AreaCase{"trench",
                 {{{-20, 10}, {20, 10}}},
                 {{{-20, 10}, {-6, 10}, {-4, 8}, {4, 8}, {6, 10}, {20, 10}}},
                 20,
                 0,
                 40},
        // Ground rising 0.1 per metre across a flat platform, crossing at 0
        // in the middle of a stretch of both lines.
        AreaCase{"crossing_mid_stretch", {{{-10, -1}, {30, 3}}}, {{{-20, 0}, {40, 0}}}, 45, 5, 40},
        // Crossing at a point of neither line: ground -2..+2 over -4..4,
        // finished surface 1 over 0 at -4..4 also crossing.
        AreaCase{"two_slopes",
                 {{{-4, -2}, {4, 2}}},
                 {{{-4, 1}, {4, -1}}},
                 // d = 0.75x: triangles of base 4 and height 3 on each side.
                 6,
                 6,
                 8},
        // An embankment on flat ground: 4 m crest, 1:1.5 slopes, 2 m high.
        AreaCase{"embankment",
                 {{{-30, 50}, {30, 50}}},
                 {{{-30, 50}, {-5, 50}, {-2, 52}, {2, 52}, {5, 50}, {30, 50}}},
                 0,
                 (4 + 10) / 2.0 * 2,
                 60},
        // Gaps: the ground has none between -5 and 5, the finished surface
        // none beyond 20; areas only where both exist.
        AreaCase{"gaps",
                 {{{-20, 1}, {-5, 1}}, {{5, 1}, {30, 1}}},
                 {{{-10, 3}, {20, 3}}},
                 0,
                 2 * (5 + 15),
                 20},
        AreaCase{"no_common_width", {{{-20, 1}, {-5, 1}}}, {{{0, 3}, {20, 3}}}, 0, 0, 0},
        // A vertical step in the finished surface (two points at offset 0).
        AreaCase{"vertical_step",
                 {{{-10, 0}, {10, 0}}},
                 {{{-10, 1}, {0, 1}, {0, -1}, {10, -1}}},
                 10,
                 10,
                 20}),
    [](const ::testing::TestParamInfo<AreaCase>& i) { return std::string(i.param.name); });

// The two-slopes case hatched every metre: the lines cross at 0, where no
// stroke is drawn; left of it the ground is below (fill), right of it above.
TEST(CutFillOfSection, StrokesAtWholeStepsFromTheStationBetweenTheTwoLines) {
  const SectionCutFill s = CutFillOfSection(Pieces{{{-4, -2}, {4, 2}}},
                                            Pieces{{{-4, 1}, {4, -1}}}, 1);
  EXPECT_NEAR(s.areas.cut, 6, 1e-12);
  EXPECT_NEAR(s.areas.fill, 6, 1e-12);
  ASSERT_EQ(s.fill.size(), 4u);  // -4, -3, -2, -1
  ASSERT_EQ(s.cut.size(), 4u);   // 1, 2, 3, 4
  EXPECT_EQ(s.fill[0].offset, -4);
  EXPECT_EQ(s.fill[0].low, -2);
  EXPECT_EQ(s.fill[0].high, 1);
  EXPECT_EQ(s.cut[1].offset, 2);
  EXPECT_EQ(s.cut[1].low, -0.5);
  EXPECT_EQ(s.cut[1].high, 1);
  for (const HatchStroke& h : s.cut) EXPECT_LT(h.low, h.high);
}

struct HatchCase {
  const char* name;
  Pieces ground, finished;
  double spacing;
  std::vector<double> cutOffsets, fillOffsets;
};

class Hatching : public ::testing::TestWithParam<HatchCase> {};

TEST_P(Hatching, StrokesOnlyWhereBothSurfacesExistAndDiffer) {
  const HatchCase& c = GetParam();
  const SectionCutFill s = CutFillOfSection(c.ground, c.finished, c.spacing);
  std::vector<double> cut, fill;
  for (const HatchStroke& h : s.cut) cut.push_back(h.offset);
  for (const HatchStroke& h : s.fill) fill.push_back(h.offset);
  EXPECT_EQ(cut, c.cutOffsets);
  EXPECT_EQ(fill, c.fillOffsets);
}

INSTANTIATE_TEST_SUITE_P(
    Sections, Hatching,
    ::testing::Values(
        // The gaps case: the ground has none between -5 and 5.
        HatchCase{"gaps",
                  {{{-20, 1}, {-5, 1}}, {{5, 1}, {30, 1}}},
                  {{{-10, 3}, {20, 3}}},
                  5,
                  {},
                  {-10, -5, 5, 10, 15, 20}},
        // The common width starts between two steps: the first stroke is at
        // the next whole step, not at the edge.
        HatchCase{"edge_between_steps", {{{-7.5, 2}, {7.5, 2}}}, {{{-20, 0}, {20, 0}}}, 2,
                  {-6, -4, -2, 0, 2, 4, 6}, {}},
        HatchCase{"same_surface", {{{-10, 0}, {10, 0}}}, {{{-10, 0}, {10, 0}}}, 1, {}, {}},
        HatchCase{"no_common_width", {{{-20, 1}, {-5, 1}}}, {{{0, 3}, {20, 3}}}, 1, {}, {}}),
    [](const ::testing::TestParamInfo<HatchCase>& i) { return std::string(i.param.name); });

TEST(CutFillOfSection, SpacingMustBePositive) {
  const Pieces line{{{0, 1}, {10, 1}}};
  for (double spacing : {0.0, -1.0, std::numeric_limits<double>::quiet_NaN(),
                         std::numeric_limits<double>::infinity()}) {
    EXPECT_THROW(CutFillOfSection(line, line, spacing), std::invalid_argument) << spacing;
  }
}

TEST(CutAndFill, OffsetsGoingBackAreRefused) {
  const Pieces good{{{0, 1}, {10, 1}}};
  EXPECT_THROW(CutAndFill(Pieces{{{0, 1}, {10, 1}, {5, 1}}}, good), std::invalid_argument);
  EXPECT_THROW(CutAndFill(good, Pieces{{{0, 1}, {10, 1}}, {{8, 1}, {12, 1}}}),
               std::invalid_argument);
}

TEST(PiecesBetweenGaps, BreaksAtPointsWithoutElevationAndDropsLonePoints) {
  const std::vector<OffsetElevation> points{{-10, 5}, {-5, 6}, {0, 0},  {5, 7},
                                            {10, 0},  {15, 8}, {20, 9}, {25, 9.5}};
  const std::vector<SurfacePiece> pieces = PiecesBetweenGaps(points);
  ASSERT_EQ(pieces.size(), 2u);
  ASSERT_EQ(pieces[0].size(), 2u);
  EXPECT_EQ(pieces[0][1].offset, -5);
  ASSERT_EQ(pieces[1].size(), 3u);
  EXPECT_EQ(pieces[1][0].offset, 15);
  EXPECT_TRUE(PiecesBetweenGaps(std::vector<OffsetElevation>{{0, 0}, {1, 0}}).empty());
}

}  // namespace
}  // namespace perfil
