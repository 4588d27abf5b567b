/*
 * Checks BuildProfileRows, which turns the working line into the 1-based ProfileRows and sets
 * ElevMin, ElevMax, ProfileLift, GridStartChainage and OriginX, and changes point flags around
 * stretches without elevation. Each test makes working data through ProfileData, writes the line
 * with SetLine, runs BuildProfileRows and reads the results back. The cases cover the clamped and
 * widened lift, the grid start rounded towards zero, chainages along straight and bulged pieces or
 * given from outside, and points whose elevation is zero.
 */
#include "interp/profile_rows.h"

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>
#include <string>
#include <vector>

#include "interp/line_fixtures.h"

namespace perfil {
namespace {

using testing::LinePoint;
using testing::SetLine;
using testing::SmallWorkingData;

/// Working data with the run's defaults: chainage step 10, start 0.
std::unique_ptr<WorkingData> ProfileData(double textHeight = 1, double exaggeration = 10) {
  auto w = SmallWorkingData();
  w->numbers.startChainage = 0;
  w->numbers.profileGridChainStep = 10;
  w->options.textHeight = textHeight;
  w->options.exaggeration = exaggeration;
  return w;
}

struct LiftCase {
  const char* name;
  double lowest, highest;  // elevations of the line's two points
  double textHeight;
  long double expectedLift;
};

class ProfileLiftTest : public ::testing::TestWithParam<LiftCase> {};

TEST_P(ProfileLiftTest, BetweenTenAndTwentyTextHeightsThenWidened) {
  const LiftCase& c = GetParam();
  auto w = ProfileData(c.textHeight);
  SetLine(*w, {LinePoint(0, 0, c.lowest), LinePoint(10, 0, c.highest)});
  BuildProfileRows(*w);
  EXPECT_EQ(w->ElevMin, c.lowest);
  EXPECT_EQ(w->ElevMax, c.highest);
  EXPECT_EQ(w->ProfileLift, c.expectedLift);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, ProfileLiftTest,
    ::testing::Values(LiftCase{"SmallRangeClampsUp", 100, 103, 0.5, 5},
                      LiftCase{"RangeInside", 100, 115, 0.5, 7.5},
                      LiftCase{"LargeRangeClampsDown", 100, 130, 0.5, 10},
                      // b = -3.5: the grid's first level 0 lies above -3 and 5 < 10.
                      LiftCase{"WidenedBelowZero", -3, -2, 0.5, 15},
                      // b = -5: first level 0 still above -3, but 20 >= 10.
                      LiftCase{"NotWidenedWhenLiftReachesStep", -3, 27, 1, 20},
                      LiftCase{"PositiveElevationsNeverWidened", 0.25, 1, 1, 10}),
    [](const ::testing::TestParamInfo<LiftCase>& row) { return std::string(row.param.name); });

struct GridStartCase {
  const char* name;
  long double startChainage, step, expected;
};

class GridStartTest : public ::testing::TestWithParam<GridStartCase> {};

TEST_P(GridStartTest, TruncatedTowardsZeroToTheStep) {
  const GridStartCase& c = GetParam();
  auto w = ProfileData();
  w->numbers.startChainage = c.startChainage;
  w->numbers.profileGridChainStep = c.step;
  w->OriginX = 1000;
  SetLine(*w, {LinePoint(0, 0, 50)});
  BuildProfileRows(*w);
  // The expected values match the start chainage divided by the step and truncated: 7 / 2.5 = 2.8
  // gives 2, so 5; -15 / 10 = -1.5 gives -1, so -10 and not -20.
  EXPECT_EQ(w->GridStartChainage, c.expected);
  // A whole number has no negative zero.
  if (c.expected == 0) {
    // Truncating -5 at step 10 could give -0, which compares equal to 0, so only signbit tells the
    // two apart.
    EXPECT_FALSE(std::signbit(w->GridStartChainage));
  }
  // Point 1 is drawn at the origin read from the file.
  EXPECT_EQ(w->OriginX, 1000 - c.startChainage);
  EXPECT_EQ(w->OriginX + w->ProfileRows[1].position, 1000.0L);
}

INSTANTIATE_TEST_SUITE_P(Cases, GridStartTest,
                         ::testing::Values(GridStartCase{"Positive", 1234.5L, 10, 1230},
                                           GridStartCase{"NegativeGoesUp", -15, 10, -10},
                                           GridStartCase{"Zero", 0, 10, 0},
                                           GridStartCase{"SmallNegativeIsPlainZero", -5, 10, 0},
                                           GridStartCase{"FractionalStep", 7, 2.5L, 5}),
                         [](const ::testing::TestParamInfo<GridStartCase>& row) {
                           return std::string(row.param.name);
                         });

TEST(ProfileRowsTest, ChainagesAlongStraightAndArcPieces) {
  struct Case {
    const char* name;
    long double firstBulge;
    std::vector<double> positions;
  };
  // A bulge of 1 on a 10 m chord is a half circle of radius 5 and length 5π, so row 2 is at 100 +
  // 5π and row 3 adds the straight 10.
  const double halfCircle = 5 * std::numbers::pi;
  for (const Case& c : {Case{"Straight", 0, {100, 110, 120}},
                        Case{"HalfCircleFirst", 1, {100, 100 + halfCircle, 110 + halfCircle}}}) {
    SCOPED_TRACE(c.name);
    auto w = ProfileData();
    w->numbers.startChainage = 100;
    SetLine(*w, {LinePoint(0, 0, 10, 1, c.firstBulge), LinePoint(10, 0, 11, 1),
                 LinePoint(20, 0, 12, 1)});
    BuildProfileRows(*w);
    for (std::size_t i = 0; i < c.positions.size(); ++i) {
      EXPECT_NEAR(w->ProfileRows[i + 1].position, c.positions[i], 1e-12) << i;
    }
  }
}

// An alignment's own geometry knows the chainages better than the chords
// that stand for its spirals: given, they are the rows'.
TEST(ProfileRowsTest, GivenChainagesAreTheRows) {
  auto w = ProfileData();
  w->numbers.startChainage = 100;
  SetLine(*w, {LinePoint(0, 0, 10, 1), LinePoint(10, 0, 11, 0), LinePoint(20, 0, 12, 1)});
  const std::vector<long double> chainages{0, 100, 110.0005L, 120.0015L};
  // The vector is indexed like the rows, with element 0 unused, so four entries serve three points
  // and replace the lengths of the pieces.
  BuildProfileRows(*w, chainages);
  for (std::size_t i = 1; i <= 3; ++i) {
    EXPECT_EQ(w->ProfileRows[i].position, static_cast<double>(chainages[i])) << i;
  }
  // Chainages of another line are not this line's: the pieces tell them.
  BuildProfileRows(*w, std::vector<long double>{0, 100, 110.0005L});
  // Three entries for three points do not fit the 1-based indexing, so the rows fall back to the
  // lengths of the pieces: 100, 110, 120.
  EXPECT_NEAR(w->ProfileRows[3].position, 120, 1e-12);
}

TEST(ProfileRowsTest, OnePointGivesOneRowAtTheStartChainage) {
  auto w = ProfileData();
  w->numbers.startChainage = 42.5L;
  SetLine(*w, {LinePoint(3, 4, 812.25, 1, 0, "E7")});
  BuildProfileRows(*w);
  const tperfil& row = w->ProfileRows[1];
  EXPECT_EQ(row.position, 42.5);
  // With one point, ElevMin is that point's own elevation, so relElev, which is elevation minus
  // ElevMin, comes out 0.
  EXPECT_EQ(row.relElev, 0.0);
  EXPECT_EQ(row.elevation, 812.25);
  EXPECT_EQ(row.label, "E7");
}

struct GapCase {
  const char* name;
  std::vector<double> z;
  std::vector<int> flagsBefore;
  std::vector<double> relElev;
  std::vector<int> flagsAfter;
};

class GapFlagsTest : public ::testing::TestWithParam<GapCase> {};

TEST_P(GapFlagsTest, StretchesWithoutElevationAreBordered) {
  const GapCase& c = GetParam();
  auto w = ProfileData();
  std::vector<tptLinha> line;
  // A z of 0 counts as no elevation: relElev becomes -9999 while the row's elevation still copies
  // the 0.
  for (std::size_t i = 0; i < c.z.size(); ++i) {
    line.push_back(LinePoint(10.0 * static_cast<double>(i), 0, c.z[i], c.flagsBefore[i]));
  }
  SetLine(*w, line);
  BuildProfileRows(*w);
  for (std::size_t i = 0; i < c.z.size(); ++i) {
    EXPECT_EQ(w->ProfileRows[i + 1].relElev, c.relElev[i]) << i;
    EXPECT_EQ(w->ProfileRows[i + 1].elevation, c.z[i]) << i;
    EXPECT_EQ(w->LinePoints[i + 1].flag, c.flagsAfter[i]) << i;
  }
}

// A zero-elevation point loses its flag, and a point with an elevation right before or after a gap
// gets flag 1, as point 2 in GapAtStart and point 2 in GapAtEnd show.
INSTANTIATE_TEST_SUITE_P(
    Cases, GapFlagsTest,
    ::testing::Values(
        // Points 2 and 4 came from densification: station 3 has no elevation
        // and loses its flag, point 4 next to the gap gains one.
        GapCase{"GapInside",
                {100, 0, 0, 101, 102},
                {1, 0, 1, 0, 1},
                {0, -9999, -9999, 1, 2},
                {1, 0, 0, 1, 1}},
        GapCase{"GapAtStart", {0, 100, 101}, {1, 0, 1}, {-9999, 0, 1}, {0, 1, 1}},
        GapCase{"GapAtEnd", {100, 101, 0}, {1, 0, 1}, {0, 1, -9999}, {1, 1, 0}},
        GapCase{"NoGapKeepsFlags", {100, 101, 102}, {1, 0, 1}, {0, 1, 2}, {1, 0, 1}}),
    [](const ::testing::TestParamInfo<GapCase>& row) { return std::string(row.param.name); });

TEST(ProfileRowsTest, LineWithoutElevationsKeepsTheStartValues) {
  auto w = ProfileData(0.5);
  w->ElevMin = 3;  // left over from a previous call
  SetLine(*w, {LinePoint(0, 0, 0, 1), LinePoint(10, 0, 0, 1)});
  BuildProfileRows(*w);
  // The range is reset to 1e37 and -1e37, which replaces the stale 3; with no elevation found it
  // stays there, and the lift takes its minimum of 10 × 0.5.
  EXPECT_EQ(w->ElevMin, 1e37L);
  EXPECT_EQ(w->ElevMax, -1e37L);
  EXPECT_EQ(w->ProfileLift, 5.0L);
  EXPECT_EQ(w->ProfileRows[1].relElev, -9999.0);
  EXPECT_EQ(w->ProfileRows[2].relElev, -9999.0);
  EXPECT_EQ(w->LinePoints[1].flag, 0);
  EXPECT_EQ(w->LinePoints[2].flag, 0);
}

TEST(ProfileRowsTest, EqualElevationsGiveTheMinimumLift) {
  auto w = ProfileData(0.5);
  SetLine(*w, {LinePoint(0, 0, 250), LinePoint(10, 0, 250)});
  BuildProfileRows(*w);
  EXPECT_EQ(w->ElevMin, 250.0L);
  EXPECT_EQ(w->ElevMax, 250.0L);
  // A range of 0 still gets the lower bound of ten text heights, which is 5 at a text height of
  // 0.5.
  EXPECT_EQ(w->ProfileLift, 5.0L);
}

}  // namespace
}  // namespace perfil
