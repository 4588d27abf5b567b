// Cut and fill areas between the ground and a finished surface, against
// areas worked by hand: parallel surfaces, a trench, crossing lines, gaps.
#include "interp/cut_fill.h"

#include <gtest/gtest.h>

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
