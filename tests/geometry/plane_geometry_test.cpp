/*
 * Tests the plan-geometry helpers: azimuths, plan distance, signed offset from a line, crossings
 * of straight pieces and of bulged arcs with triangle sides, and the arc centre and length derived
 * from a bulge. Points are tptLinha records built by Pt. The crossing tests start from
 * PrefilledResult so they can check which fields a call writes and which it leaves alone. Most
 * cases are table rows whose name becomes the test name through NamedCase, and the prepared
 * ArcPiece form of IntersectArcSide is checked against the plain call bit for bit.
 */
#include "geometry/plane_geometry.h"

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>
#include <string>
#include <vector>

namespace perfil {
namespace {

// Only x, y and bulge are set; every other field keeps what a default tptLinha holds.
tptLinha Pt(double x, double y, long double bulge = 0) {
  tptLinha p;
  p.x = x;
  p.y = y;
  p.bulge = bulge;
  return p;
}

// A result record whose untouched fields must survive a crossing call.
tptLinha PrefilledResult() {
  // x and y start at 99, away from both the no-crossing values and every expected crossing, so a
  // call that fails to write them is caught.
  tptLinha r;
  r.x = 99;
  r.y = 99;
  r.z = 7;
  r.flag = 1;
  r.along = 12.5L;
  r.bulge = 0.25L;
  r.label = "E1";
  return r;
}

// Test names from the `name` of each table row.
struct NamedCase {
  // Works for any row type with a name member; gtest needs these names to be unique and made of
  // letters, digits and underscores, which the table names keep.
  template <class Param>
  std::string operator()(const ::testing::TestParamInfo<Param>& row) const {
    return row.param.name;
  }
};

// Compares exactly, not within a tolerance, so any change to the values a no-crossing call writes
// fails every no-crossing case.
void ExpectNoCrossing(const tptLinha& r) {
  EXPECT_EQ(r.x, 1e-37);
  EXPECT_EQ(r.y, 1e-37);
  EXPECT_EQ(r.z, 0.0);
  EXPECT_EQ(r.flag, 3);
}

// x and y need only be within 1e-12. At survey coordinates near 7.5e6 that leaves no slack, since
// neighbouring doubles there are about 9.3e-10 apart.
void ExpectCrossingAt(const tptLinha& r, double x, double y) {
  EXPECT_EQ(r.flag, 0);
  EXPECT_EQ(r.z, 0.0);
  EXPECT_NEAR(r.x, x, 1e-12);
  EXPECT_NEAR(r.y, y, 1e-12);
}

// ---------------------------------------------------------------- Azimuth

struct AzimuthCase {
  const char* name;
  long double dx, dy;
  long double expected;
};

class AzimuthTest : public ::testing::TestWithParam<AzimuthCase> {};

TEST_P(AzimuthTest, DegreesClockwiseFromNorth) {
  const AzimuthCase& c = GetParam();
  // Taken from a point away from the origin, so the differences matter, not the coordinates.
  const long double x0 = 500000.25L, y0 = 7500000.5L;
  // Azimuth takes the northing before the easting for each point, so y comes first here. Worked:
  // SteepNorthEast moves 1 east and 3 north, giving atan(1/3) = 18.43494882292201 degrees
  // clockwise from north.
  const long double az = Azimuth(y0, x0, y0 + c.dy, x0 + c.dx);
  EXPECT_NEAR(static_cast<double>(az), static_cast<double>(c.expected), 1e-12) << c.name;
  // Every result, including the 0 expected for a zero vector, must lie in [0, 360), so due north
  // is 0 and never 360.
  EXPECT_GE(az, 0.0L);
  EXPECT_LT(az, 360.0L);
}

INSTANTIATE_TEST_SUITE_P(
    Quadrants, AzimuthTest,
    ::testing::Values(AzimuthCase{"DueNorth", 0, 1, 0}, AzimuthCase{"DueEast", 1, 0, 90},
                      AzimuthCase{"DueSouth", 0, -1, 180}, AzimuthCase{"DueWest", -1, 0, 270},
                      AzimuthCase{"NorthEast", 1, 1, 45}, AzimuthCase{"SouthEast", 1, -1, 135},
                      AzimuthCase{"SouthWest", -1, -1, 225}, AzimuthCase{"NorthWest", -1, 1, 315},
                      AzimuthCase{"SteepNorthEast", 1, 3, 18.43494882292201},
                      AzimuthCase{"FlatSouthWest", -3, -1, 251.56505117707799},
                      AzimuthCase{"ZeroVector", 0, 0, 0}),
    NamedCase{});

// EXPECT_EQ means the cardinal results must come out exact rather than merely close; a repeated
// point gives 0.
TEST(AzimuthTest, CardinalDirectionsAreExact) {
  EXPECT_EQ(Azimuth(0, 0, 5, 0), 0.0L);
  EXPECT_EQ(Azimuth(0, 0, 0, 5), 90.0L);
  EXPECT_EQ(Azimuth(0, 0, -5, 0), 180.0L);
  EXPECT_EQ(Azimuth(0, 0, 0, -5), 270.0L);
  EXPECT_EQ(Azimuth(3, 4, 3, 4), 0.0L);
}

TEST(AzimuthTest, NorthingComesFirst) {
  // From (x 0, y 0) to (x 1, y 1) and to (x -1, y 1).
  EXPECT_NEAR(static_cast<double>(Azimuth(0, 0, 1, 1)), 45.0, 1e-15);
  // Swapping the easting sign moves the target from north-east to north-west, which is how this
  // shows the northing is the first coordinate.
  EXPECT_NEAR(static_cast<double>(Azimuth(0, 0, 1, -1)), 315.0, 1e-13);
}

// ------------------------------------------------ PlanDistance, LineOffset

TEST(PlanDistanceTest, PythagoreanAndIgnoresElevation) {
  // A 3-4-5 triangle: the plan distance is exactly 5 either way round, and the 100 in a.z does not
  // enter it.
  tptLinha a = Pt(1, 2), b = Pt(4, 6);
  a.z = 100;
  EXPECT_EQ(PlanDistance(a, b), 5.0L);
  EXPECT_EQ(PlanDistance(b, a), 5.0L);
  EXPECT_EQ(PlanDistance(a, a), 0.0L);
}

TEST(LineOffsetTest, PositiveOnTheRightOfTheDirection) {
  // The line runs from p north to a, so a point one unit east lies one unit to its right and gets
  // +1, one unit west gets -1, and a point on the line's extension gets 0.
  const tptLinha p = Pt(0, 0), a = Pt(0, 1);
  EXPECT_EQ(LineOffset(p, a, Pt(1, 0)), 1.0L);
  EXPECT_EQ(LineOffset(p, a, Pt(-1, 0)), -1.0L);
  EXPECT_EQ(LineOffset(p, a, Pt(0, 5)), 0.0L);
  // Reversing the line swaps the sides.
  EXPECT_EQ(LineOffset(a, p, Pt(1, 0)), -1.0L);
  // A line through one point has no direction: 0.
  EXPECT_EQ(LineOffset(p, p, Pt(3, 4)), 0.0L);
}

// ------------------------------------------------------- IntersectSegments

struct SegmentCase {
  const char* name;
  tptLinha a, b, c, d;
  bool crosses;
  double x, y;
};

class IntersectSegmentsTest : public ::testing::TestWithParam<SegmentCase> {};

TEST_P(IntersectSegmentsTest, StrictInteriorCrossingsOnly) {
  const SegmentCase& s = GetParam();
  tptLinha r = PrefilledResult();
  // Worked for the Oblique row: the side is (6 - 2s, -1 + 4s), which reaches y = 0 at s = 0.25, so
  // x = 5.5, inside both pieces.
  IntersectSegments(s.a, s.b, s.c, s.d, r);
  if (s.crosses) {
    ExpectCrossingAt(r, s.x, s.y);
  } else {
    ExpectNoCrossing(r);
  }
  // Only x, y, z and flag are results.
  EXPECT_EQ(r.along, 12.5L);
  EXPECT_EQ(r.bulge, 0.25L);
  EXPECT_EQ(r.label, "E1");
}

// Only crossings strictly inside both pieces count. Rows where a side's corner touches the piece,
// where the piece ends on the side, where they overlap, run parallel or fall short, and a
// zero-length side, all expect no crossing.
INSTANTIATE_TEST_SUITE_P(
    Cases, IntersectSegmentsTest,
    ::testing::Values(
        SegmentCase{"AtBothMidpoints", Pt(0, 0), Pt(2, 2), Pt(0, 2), Pt(2, 0), true, 1, 1},
        SegmentCase{"Oblique", Pt(0, 0), Pt(10, 0), Pt(6, -1), Pt(4, 3), true, 5.5, 0},
        SegmentCase{"SideReversed", Pt(0, 0), Pt(10, 0), Pt(4, 3), Pt(6, -1), true, 5.5, 0},
        SegmentCase{"SurveySizeCoordinates", Pt(500000, 7500000), Pt(500010, 7500000),
                    Pt(500004, 7499999), Pt(500004, 7500001), true, 500004, 7500000},
        SegmentCase{"ThroughCornerAtSideStart", Pt(0, 0), Pt(4, 4), Pt(2, 2), Pt(4, 0), false, 0,
                    0},
        SegmentCase{"ThroughCornerAtSideEnd", Pt(0, 0), Pt(4, 4), Pt(0, 4), Pt(2, 2), false, 0, 0},
        SegmentCase{"PieceEndsOnSide", Pt(0, 0), Pt(1, 1), Pt(0, 2), Pt(2, 0), false, 0, 0},
        SegmentCase{"PieceStartsOnSide", Pt(1, 1), Pt(3, 3), Pt(0, 2), Pt(2, 0), false, 0, 0},
        SegmentCase{"AlongTheSide", Pt(0, 0), Pt(4, 0), Pt(1, 0), Pt(3, 0), false, 0, 0},
        SegmentCase{"Parallel", Pt(0, 0), Pt(4, 0), Pt(0, 1), Pt(4, 1), false, 0, 0},
        SegmentCase{"ShortOfTheSide", Pt(0, 0), Pt(1, 0), Pt(2, -1), Pt(2, 1), false, 0, 0},
        SegmentCase{"ZeroLengthSide", Pt(0, 0), Pt(4, 0), Pt(2, 0), Pt(2, 0), false, 0, 0}),
    NamedCase{});

// -------------------------------------------------- ArcCentre, SegmentLength

struct CentreCase {
  const char* name;
  long double bulge;
  double x, y;  // expected centre for the chord (0, 0) -> (10, 0)
};

class ArcCentreTest : public ::testing::TestWithParam<CentreCase> {};

TEST_P(ArcCentreTest, CentreOfChordZeroToTenEast) {
  const CentreCase& c = GetParam();
  // The bulge becomes an included angle, and the chord of 10 with that angle gives a signed
  // radius. ArcCentre takes the northing before the easting for each end, so (0, 0, 0, 10) is the
  // chord from (0, 0) east to (10, 0).
  const long double delta = IncludedAngle(c.bulge);
  const long double R = SignedArcRadius(10, delta);
  tptLinha k;
  ArcCentre(k, 0, 0, 0, 10, R, delta);
  // Worked for ShallowClockwise: with bulge size 0.5 the sagitta is 0.5 × 5 = 2.5 and the radius
  // 10 × 1.25 / 2 = 6.25. The centre therefore lies 6.25 - 2.5 = 3.75 off the chord, to the south
  // for a clockwise arc.
  EXPECT_NEAR(k.x, c.x, 1e-12) << c.name;
  EXPECT_NEAR(k.y, c.y, 1e-12) << c.name;
}

// Counterclockwise arcs of at most a half turn have the centre on the left
// (north of an eastward chord), clockwise ones on the right; longer arcs the
// other way round.
INSTANTIATE_TEST_SUITE_P(
    Bulges, ArcCentreTest,
    ::testing::Values(CentreCase{"HalfCircleCounterclockwise", 1, 5, 0},
                      CentreCase{"HalfCircleClockwise", -1, 5, 0},
                      CentreCase{"QuarterCounterclockwise", std::tan(kPi / 8), 5, 5},
                      CentreCase{"QuarterClockwise", -std::tan(kPi / 8), 5, -5},
                      CentreCase{"ShallowClockwise", -0.5, 5, -3.75},
                      CentreCase{"ThreeQuarterCounterclockwise", std::tan(3 * kPi / 8), 5, -5},
                      CentreCase{"ThreeQuarterClockwise", -std::tan(3 * kPi / 8), 5, 5}),
    NamedCase{});

TEST(ArcCentreTest, HalfCircleCentreIsTheChordMidpointExactly) {
  const long double delta = IncludedAngle(1);
  tptLinha k;
  // The chord runs 8 east and 6 north from (500000, 7500000), so it is 10 long and a half circle's
  // centre is its midpoint (500004, 7500003).
  ArcCentre(k, 7500000, 500000, 7500006, 500008, SignedArcRadius(10, delta), delta);
  EXPECT_NEAR(k.x, 500004, 1e-9);
  EXPECT_NEAR(k.y, 7500003, 1e-9);
}

struct LengthCase {
  const char* name;
  long double bulge;
  double chord;
  double expected;
};

class SegmentLengthTest : public ::testing::TestWithParam<LengthCase> {};

TEST_P(SegmentLengthTest, ChordOrArcLength) {
  const LengthCase& c = GetParam();
  // The piece's bulge is read from its start point.
  const tptLinha start = Pt(100, 200, c.bulge);
  // Scaling the direction (0.6, 0.8) keeps the chord exactly c.chord long.
  const tptLinha end = Pt(100 + c.chord * 0.6, 200 + c.chord * 0.8);
  EXPECT_NEAR(static_cast<double>(SegmentLength(start, end)), c.expected, 1e-12) << c.name;
}

// Worked quarter circle: a chord of 10 under a right angle has radius 10 / √2 = 5√2, so the arc is
// 5√2 × π/2. The three-quarter arc has the same radius and three times the angle, whichever way it
// turns, and a zero chord gives 0 whatever the bulge.
INSTANTIATE_TEST_SUITE_P(
    Bulges, SegmentLengthTest,
    ::testing::Values(LengthCase{"Straight", 0, 10, 10},
                      LengthCase{"HalfCircle", 1, 10, 5 * std::numbers::pi},
                      LengthCase{"HalfCircleClockwise", -1, 10, 5 * std::numbers::pi},
                      LengthCase{"QuarterCircle", std::tan(kPi / 8), 10,
                                 5 * std::sqrt(2.0) * std::numbers::pi / 2},
                      LengthCase{"ThreeQuarterCircle", -std::tan(3 * kPi / 8), 10,
                                 5 * std::sqrt(2.0) * 3 * std::numbers::pi / 2},
                      LengthCase{"ZeroChord", 1, 0, 0}),
    NamedCase{});

TEST(SegmentLengthTest, EndPointBulgeIsNotUsed) {
  // Only the start point's bulge counts, so a bulge on the end point still gives the straight
  // 3-4-5 length.
  EXPECT_EQ(SegmentLength(Pt(0, 0), Pt(3, 4, 1)), 5.0L);
}

// -------------------------------------------------------- IntersectArcSide

struct ArcSideCase {
  const char* name;
  long double bulge;  // of the arc (0, 0) -> (10, 0)
  tptLinha c, d;      // the side
  bool crosses;
  double x, y;
};

class IntersectArcSideTest : public ::testing::TestWithParam<ArcSideCase> {};

TEST_P(IntersectArcSideTest, OnTheSideAndOnTheArc) {
  // Worked double cut: y = -3 meets the circle (x - 5)² + y² = 25 at x = 1 and x = 9, both on the
  // lower half that bulge 1 follows. Going from x = -10 to 20, x = 9 has the larger t, and
  // reversing the side picks x = 1. At the arc's ends a counterclockwise arc accepts e and rejects
  // s, a clockwise one the reverse.
  const ArcSideCase& a = GetParam();
  const tptLinha s = Pt(0, 0), e = Pt(10, 0);
  tptLinha r = PrefilledResult();
  // The plain call takes the side first, then the arc's start, end and bulge.
  IntersectArcSide(a.c, a.d, s, e, a.bulge, r);
  if (a.crosses) {
    ExpectCrossingAt(r, a.x, a.y);
  } else {
    ExpectNoCrossing(r);
  }
  EXPECT_EQ(r.along, 12.5L);
  EXPECT_EQ(r.bulge, 0.25L);
  EXPECT_EQ(r.label, "E1");

  // The prepared piece gives the same bits.
  tptLinha prepared = PrefilledResult();
  // MakeArcPiece prepares the arc once; equal bits let callers switch between the two forms
  // without changing any result.
  IntersectArcSide(a.c, a.d, MakeArcPiece(s, e, a.bulge), prepared);
  EXPECT_EQ(prepared.x, r.x);
  EXPECT_EQ(prepared.y, r.y);
  EXPECT_EQ(prepared.flag, r.flag);
}

// Bulge 1 runs counterclockwise from (0, 0) through (5, -5) to (10, 0);
// bulge -1 clockwise through (5, 5). Both have centre (5, 0), radius 5.
INSTANTIATE_TEST_SUITE_P(
    Cases, IntersectArcSideTest,
    ::testing::Values(
        // A side cutting the circle twice: only the point on the arc is taken.
        ArcSideCase{"SecondCandidateOnArc", 1, Pt(5, -10), Pt(5, 10), true, 5, -5},
        ArcSideCase{"FirstCandidateOnArc", -1, Pt(5, -10), Pt(5, 10), true, 5, 5},
        // Both on the arc: the candidate with the larger t.
        ArcSideCase{"DoubleCutTakesLargerT", 1, Pt(-10, -3), Pt(20, -3), true, 9, -3},
        ArcSideCase{"DoubleCutReversedSide", 1, Pt(20, -3), Pt(-10, -3), true, 1, -3},
        // The larger-t point lies beyond the side's end: the other one.
        ArcSideCase{"LargerTOffTheSide", 1, Pt(-10, -3), Pt(5, -3), true, 1, -3},
        ArcSideCase{"SideBetweenTheCuts", 1, Pt(2, -3), Pt(8, -3), false, 0, 0},
        ArcSideCase{"TangentReportedOnce", 1, Pt(0, -5), Pt(10, -5), true, 5, -5},
        ArcSideCase{"TangentOffTheArc", -1, Pt(0, -5), Pt(10, -5), false, 0, 0},
        ArcSideCase{"SideMissesCircle", 1, Pt(0, -6), Pt(10, -6), false, 0, 0},
        // The arc's end at F counts, the end at T does not.
        ArcSideCase{"CounterclockwiseAtEndIsF", 1, Pt(10, -3), Pt(10, 3), true, 10, 0},
        ArcSideCase{"CounterclockwiseAtStartIsT", 1, Pt(0, -3), Pt(0, 3), false, 0, 0},
        ArcSideCase{"ClockwiseAtStartIsF", -1, Pt(0, -3), Pt(0, 3), true, 0, 0},
        ArcSideCase{"ClockwiseAtEndIsT", -1, Pt(10, -3), Pt(10, 3), false, 0, 0},
        ArcSideCase{"ZeroLengthSide", 1, Pt(5, -5), Pt(5, -5), false, 0, 0}),
    NamedCase{});

TEST(IntersectArcSideTest, ZeroChordHasNothingToCross) {
  tptLinha r = PrefilledResult();
  // Start and end coincide, so there is no arc, even though the side passes through that point and
  // the bulge is 1.
  IntersectArcSide(Pt(-5, -5), Pt(5, 5), Pt(0, 0), Pt(0, 0), 1, r);
  ExpectNoCrossing(r);
}

TEST(IntersectArcSideTest, PreparedPieceMatchesPlainCallBitForBit) {
  // Arcs of both directions and of more than a half turn against a fan of sides.
  const std::vector<long double> bulges = {-2.5L, -1, -0.3L, 0.05L, 0.7L, 1, 3};
  // Survey-size coordinates, where any rounding difference between the two forms would show.
  const tptLinha s = Pt(500012.37, 7500003.11), e = Pt(500031.9, 7499990.4);
  int found = 0;
  for (const long double b : bulges) {
    const ArcPiece arc = MakeArcPiece(s, e, b);
    for (int i = 0; i < 40; ++i) {
      // Forty angles up to 39 × 0.157 = 6.123 radians swing both side ends round, giving sides in
      // many directions.
      const double ang = i * 0.157;
      const tptLinha c = Pt(500020 + 30 * std::cos(ang), 7500000 + 30 * std::sin(ang));
      const tptLinha d = Pt(500022 - 25 * std::cos(ang * 1.3), 7499995 - 25 * std::sin(ang * 1.3));
      tptLinha plain, prepared;
      IntersectArcSide(c, d, s, e, b, plain);
      IntersectArcSide(c, d, arc, prepared);
      // ASSERT stops at the first mismatch instead of reporting up to 7 × 40 = 280 failures.
      ASSERT_EQ(plain.flag, prepared.flag);
      ASSERT_EQ(plain.x, prepared.x);
      ASSERT_EQ(plain.y, prepared.y);
      found += plain.flag == kCrossingFound;
    }
  }
  // Guards against a fan that never meets the arcs, which would make the equality checks empty.
  EXPECT_GT(found, 20);
}

TEST(IntersectArcSideTest, CrossingLiesOnCircleAndSide) {
  const tptLinha s = Pt(0, 0), e = Pt(10, 0);
  // Two bulges under 1 in size and two over, in both directions.
  for (const long double b : {-0.5L, 0.5L, 1.5L, -1.5L}) {
    const ArcPiece arc = MakeArcPiece(s, e, b);
    // Forty steep sides, each 1 east over 40 north, swept from x = -4.75 to 14.75 across and
    // beyond the chord.
    for (double x = -4.75; x < 15; x += 0.5) {
      const tptLinha c = Pt(x, -20), d = Pt(x + 1, 20);
      tptLinha r;
      IntersectArcSide(c, d, arc, r);
      if (r.flag != kCrossingFound) continue;
      // A found point must lie on the circle within 1e-9 and on the side's line, with LineOffset
      // 0.
      EXPECT_NEAR(static_cast<double>(PlanDistance(r, arc.centre)), static_cast<double>(arc.radius),
                  1e-9);
      EXPECT_NEAR(static_cast<double>(LineOffset(c, d, r)), 0.0, 1e-9);
    }
  }
}

}  // namespace
}  // namespace perfil
