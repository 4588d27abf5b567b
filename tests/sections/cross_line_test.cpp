/*
 * Tests how a section run picks each station's direction and builds the cross line through it.
 * SetStations fills SectionPoints as the run does. StationDirection gives an azimuth in degrees
 * from north, and CrossDirection turns it a quarter turn. BuildCrossLine then fills the 1-based
 * LinePoints, counted by LinePointCount, between SectionLeftEdge and SectionRightEdge. Offsets
 * projects those points back onto the cross direction, so each check is a plain list of signed
 * distances from the station. With interpMode 1 and a surface present, the line keeps only its
 * ends, the station and the crossings with triangle sides.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <numbers>
#include <vector>

#include "base/error.h"
#include "sections/section_test_support.h"
#include "sections/sections.h"

namespace perfil {
namespace {

using testing::Point;
using testing::SetSectionRun;

// Absolute tolerance for coordinates and directions that come out of trigonometry.
constexpr double kTol = 1e-9;

// Copies the stations into SectionPoints as the section run does.
void SetStations(WorkingData& w, const std::vector<tptLinha>& stations) {
  // SectionPoints is 1-based like the run's arrays. Flag 1 is the station mark that BuildCrossLine
  // copies onto the cross line's station point.
  for (std::size_t i = 0; i < stations.size(); ++i) {
    w.SectionPoints[i + 1] = stations[i];
    w.SectionPoints[i + 1].flag = 1;
  }
}

// Signed offset of p from the station along the cross direction.
long double OffsetOf(const tptLinha& p, const tptLinha& station, long double crossDirection) {
  // Azimuths run clockwise from north, so x grows with sin and y with cos. At a cross direction of
  // 90 the offset is simply p.x minus the station's x.
  const long double r = crossDirection * std::numbers::pi_v<long double> / 180;
  return (p.x - station.x) * std::sin(r) + (p.y - station.y) * std::cos(r);
}

std::vector<double> Offsets(const WorkingData& w, long double crossDirection) {
  std::vector<double> out;
  // Offsets are measured from the SectionPoints entry of CurrentStation, over LinePoints 1 to
  // LinePointCount.
  const tptLinha& s = w.SectionPoints[static_cast<std::size_t>(w.CurrentStation)];
  for (int i = 1; i <= w.LinePointCount; ++i)
    out.push_back(static_cast<double>(OffsetOf(w.LinePoints[static_cast<std::size_t>(i)], s,
                                               crossDirection)));
  return out;
}

void ExpectNear(const std::vector<double>& actual, const std::vector<double>& expected) {
  ASSERT_EQ(actual.size(), expected.size());
  for (std::size_t i = 0; i < actual.size(); ++i) EXPECT_NEAR(actual[i], expected[i], kTol) << i;
}

// On the path (0,0), (0,100), (100,100), the first station takes its outgoing chord, north or 0.
// The last takes its incoming chord, east or 90. The middle one averages 0 and 90 to 45.
TEST(StationDirection, EndsTakeTheirChordInteriorStationsTheMean) {
  WorkingData w({20, 10});
  SetStations(w, {Point(0, 0), Point(0, 100), Point(100, 100)});
  EXPECT_NEAR(static_cast<double>(StationDirection(w, 1, 3)), 0, kTol);
  EXPECT_NEAR(static_cast<double>(StationDirection(w, 2, 3)), 45, kTol);
  EXPECT_NEAR(static_cast<double>(StationDirection(w, 3, 3)), 90, kTol);
}

struct BendCase {
  const char* name;
  double in, out;  // azimuths of the chords before and after the station
  double direction;
};

class InteriorDirection : public ::testing::TestWithParam<BendCase> {};

TEST_P(InteriorDirection, BisectsTheTwoChords) {
  const BendCase& c = GetParam();
  // Each step moves 10 units along an azimuth, so the chords into and out of the middle station
  // have exactly the azimuths c.in and c.out.
  const auto step = [](const tptLinha& from, double azimuth) {
    const double r = azimuth * std::numbers::pi / 180;
    return Point(from.x + 10 * std::sin(r), from.y + 10 * std::cos(r));
  };
  const tptLinha a = Point(0, 0);
  const tptLinha b = step(a, c.in);
  WorkingData w({20, 10});
  SetStations(w, {a, b, step(b, c.out)});
  const long double direction = StationDirection(w, 2, 3);
  EXPECT_GE(direction, 0);
  EXPECT_LT(direction, 360);
  // Just below 360 is north as well.
  EXPECT_NEAR(std::remainder(static_cast<double>(direction) - c.direction, 360.0), 0, 1e-7);
}

// Chords that straddle north must not average to the opposite direction:
// the section's left side would then lie on the right of the line.
INSTANTIATE_TEST_SUITE_P(
    Table, InteriorDirection,
    ::testing::Values(BendCase{"north_then_east", 0, 90, 45},
                      BendCase{"east_then_south", 90, 180, 135},
                      BendCase{"south_west_then_south_east", 200, 100, 150},
                      BendCase{"north_by_west_then_north_by_east", 350, 10, 0},
                      BendCase{"north_by_east_then_north_by_west", 10, 350, 0},
                      BendCase{"west_north_west_then_north_north_east", 300, 20, 340},
                      BendCase{"straight_north", 0, 0, 0}),
    testing::ByName());

// A single station has no chord, so its direction is 0 and its cross line points east at 90, as
// for a line running north.
TEST(StationDirection, LoneStationRunsItsCrossLineWestToEast) {
  WorkingData w({20, 10});
  SetStations(w, {Point(500, 700)});
  EXPECT_EQ(StationDirection(w, 1, 1), 0);
  EXPECT_EQ(CrossDirection(StationDirection(w, 1, 1)), 90);
}

// The cross direction is the station direction plus 90, less 360 only when the sum is strictly
// above 360. So 270 gives 360, not 0, while 271 gives 1.
TEST(CrossDirection, AddsAQuarterTurnLessAFullOneOnlyAbove360) {
  const struct {
    long double station, cross;
  } cases[] = {{0, 90}, {45, 135}, {90, 180}, {269, 359}, {270, 360}, {271, 1}, {300, 30}};
  for (const auto& c : cases) {
    EXPECT_EQ(CrossDirection(c.station), c.cross) << static_cast<double>(c.station);
  }
}

class RegularCrossLine : public ::testing::Test {
 protected:
  // Stations E0 to E2 run north, then east. The widths and spacing set by SetSectionRun put 21
  // points 5 apart from -50 to 50, which the tests below rely on.
  RegularCrossLine() {
    SetSectionRun(w);
    SetStations(w, {Point(0, 0, 0, "E0"), Point(0, 100, 0, "E1"), Point(100, 100, 0, "E2")});
  }
  // The edges are reset from the configured widths before every build, so a test that changes the
  // widths first sees them used. The 3 is the station count passed to StationDirection.
  void Build(int station) {
    w.CurrentStation = station;
    w.SectionLeftEdge = -w.numbers.leftWidth;
    w.SectionRightEdge = w.numbers.rightWidth;
    BuildCrossLine(w, CrossDirection(StationDirection(w, station, 3)));
  }
  // The line array holds 200 points, which is the limit the overflow test runs into.
  WorkingData w{Capacities{200, 10}};
};

TEST_F(RegularCrossLine, FirstStationRunsFromMinus50To50) {
  Build(1);
  ASSERT_EQ(w.LinePointCount, 21);
  for (int i = 1; i <= 21; ++i) {
    const tptLinha& p = w.LinePoints[static_cast<std::size_t>(i)];
    EXPECT_NEAR(p.x, -50 + 5 * (i - 1), kTol) << i;
    EXPECT_NEAR(p.y, 0, kTol) << i;
    EXPECT_EQ(p.bulge, 0);
  }
  // The station sits at index 11, offset 0, and alone carries flag 1 and the label E0. Its
  // neighbours keep flag 0 and an empty label.
  const tptLinha& station = w.LinePoints[11];
  EXPECT_EQ(station.flag, 1);
  EXPECT_EQ(station.label, "E0");
  EXPECT_EQ(w.LinePoints[10].flag, 0);
  EXPECT_EQ(w.LinePoints[10].label, "");
}

TEST_F(RegularCrossLine, StationsFollowTheLineDirection) {
  // Station 2's direction is 45, so its cross direction is 135. The first point lies 50 back along
  // 135, at x = -50·sin135 and y = 100 - 50·cos135.
  Build(2);
  EXPECT_NEAR(w.LinePoints[1].x, -50 * std::sin(135 * std::numbers::pi / 180), kTol);
  EXPECT_NEAR(w.LinePoints[1].y, 100 - 50 * std::cos(135 * std::numbers::pi / 180), kTol);
  // Station 3's direction is 90, so its cross direction is 180 and the line runs south, from
  // (100,150) down to (100,50).
  Build(3);
  EXPECT_NEAR(w.LinePoints[1].x, 100, kTol);
  EXPECT_NEAR(w.LinePoints[1].y, 150, kTol);
  EXPECT_NEAR(w.LinePoints[21].x, 100, kTol);
  EXPECT_NEAR(w.LinePoints[21].y, 50, kTol);
}

struct WidthCase {
  const char* name;
  long double left, right, spacing;
  std::vector<double> offsets;
};

class CrossLineWidths : public RegularCrossLine,
                        public ::testing::WithParamInterface<WidthCase> {};

TEST_P(CrossLineWidths, OffsetsAccumulateFromTheLeftEndAndFromTheStation) {
  const WidthCase& c = GetParam();
  w.numbers.leftWidth = c.left;
  w.numbers.rightWidth = c.right;
  w.numbers.pointSpacing = c.spacing;
  Build(1);
  // Station 1 faces north, so offsets are projected on the cross direction 90.
  ExpectNear(Offsets(w, 90), c.offsets);
}

// Points step from the left end by the spacing up to the station, restart at offset 0, then step
// right while they stay within the right edge. With widths of 12 and a spacing of 5 this gives
// -12, -7 and -2, then 0, 5 and 10; the value 15 is dropped and 12 itself gets no point.
INSTANTIATE_TEST_SUITE_P(
    Table, CrossLineWidths,
    ::testing::Values(
        WidthCase{"widths_not_multiples", 12, 12, 5, {-12, -7, -2, 0, 5, 10}},
        WidthCase{"no_left_side", 0, 10, 5, {0, 5, 10}},
        WidthCase{"right_narrower_than_spacing", 10, 3, 5, {-10, -5, 0}},
        WidthCase{"both_sides_zero", 0, 0, 5, {0}},
        // 0.1 accumulated ten times falls short of 1: no point at the right end.
        WidthCase{"accumulated_spacing", 0, 1, 0.1L,
                  {0, 0.1, 0.2, 0.3, 0.4, 0.5, 0.6, 0.7, 0.8, 0.9}}),
    testing::ByName());

// The capacity comes from Capacities{200, 10}, and BuildCrossLine throws PerfilError rather than
// exceed it.
TEST_F(RegularCrossLine, TooManyPointsForTheLineArrayIsAnError) {
  w.numbers.pointSpacing = 0.25;  // 401 points, 200 fit
  EXPECT_THROW(Build(1), PerfilError);
}

// The plane rectangle lies between y -1000 and -900, so none of its sides meets the line. Only the
// two ends and the station at index 2 remain, the station keeping its flag and label.
TEST_F(RegularCrossLine, AtTriangleSidesWithoutCrossingsKeepsEndsAndStation) {
  w.options.interpMode = 1;
  testing::AddPlaneRect(w, -1000, -1000, 1000, -900, 100, 0, 0);
  Build(1);
  ASSERT_EQ(w.LinePointCount, 3);
  ExpectNear(Offsets(w, 90), {-50, 0, 50});
  EXPECT_EQ(w.LinePoints[2].flag, 1);
  EXPECT_EQ(w.LinePoints[2].label, "E0");
}

TEST_F(RegularCrossLine, AtTriangleSidesAddsTheCrossings) {
  w.options.interpMode = 1;
  // The rectangle's left and right sides cross the line at x = -20 and 30,
  // its diagonal from (-20, -10) to (30, 10) at x = 5.
  testing::AddPlaneRect(w, -20, -10, 30, 10, 100, 0, 0);
  Build(1);
  // The crossings are merged in offset order with the ends and the station.
  ExpectNear(Offsets(w, 90), {-50, -20, 0, 5, 30, 50});
}

}  // namespace
}  // namespace perfil
