// The grade line against worked values: PVI elevations, tangent grades,
// the mid-ordinates of symmetric and asymmetric parabolas, circular curves
// against the exact circle found another way, and the stretches where two
// curves overlap.
#include "interp/grade_line.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <stdexcept>
#include <string>
#include <vector>

namespace perfil {
namespace {

constexpr double kTight = 1e-9;

Pvi At(double chainage, double elevation, VerticalCurve curve = {}) {
  return Pvi{chainage, elevation, curve};
}

VerticalCurve Asymmetric(double in, double out) {
  VerticalCurve c;
  c.kind = VerticalCurveKind::Parabola;
  c.lengthIn = in;
  c.lengthOut = out;
  return c;
}

VerticalCurve CircleOfRadius(double radius) {
  VerticalCurve c;
  c.kind = VerticalCurveKind::Circle;
  c.radius = radius;
  return c;
}

VerticalCurve CircleOfArc(double arcLength) {
  VerticalCurve c;
  c.kind = VerticalCurveKind::Circle;
  c.arcLength = arcLength;
  return c;
}

double Elevation(const GradeLine& line, double chainage) {
  const GradeElevation e = line.ElevationAt(chainage);
  EXPECT_EQ(e.status, GradeStatus::Defined) << "at " << chainage;
  return e.elevation;
}

struct WorkedPoint {
  double chainage;
  double elevation;
};

// A crest of +2 % to -2 % with a symmetric 100 m parabola at 200:
// e = (g2 - g1)·L/8 = -0.04·100/8 = -0.5; a sag of -3 % to +1 % with 80 m:
// e = 0.04·80/8 = +0.4, lowest where the grade is 0, 60 m into the curve.
TEST(GradeLine, SymmetricParabolasMatchWorkedValues) {
  const GradeLine crest({At(0, 100), At(200, 104, SymmetricParabola(100)), At(400, 100)});
  EXPECT_NEAR(crest.TangentGrade(0), 2, kTight);
  EXPECT_NEAR(crest.TangentGrade(1), -2, kTight);
  ASSERT_EQ(crest.curves().size(), 1u);
  const VerticalCurveFacts& c = crest.curves()[0];
  EXPECT_EQ(c.pvi, 1);
  EXPECT_NEAR(c.start, 150, kTight);
  EXPECT_NEAR(c.end, 250, kTight);
  EXPECT_NEAR(c.startElevation, 103, kTight);
  EXPECT_NEAR(c.endElevation, 103, kTight);
  EXPECT_NEAR(c.gradeIn, 2, kTight);
  EXPECT_NEAR(c.gradeOut, -2, kTight);
  EXPECT_NEAR(c.midOrdinate, -0.5, kTight);
  ASSERT_TRUE(c.turningPoint);
  EXPECT_NEAR(c.turningPoint->chainage, 200, kTight);
  EXPECT_NEAR(c.turningPoint->elevation, 103.5, kTight);
  for (const WorkedPoint p : {WorkedPoint{0, 100},
                              {100, 102},
                              {150, 103},
                              {175, 103.375},
                              {200, 103.5},
                              {225, 103.375},
                              {250, 103},
                              {300, 102},
                              {400, 100}}) {
    EXPECT_NEAR(Elevation(crest, p.chainage), p.elevation, kTight) << "at " << p.chainage;
  }

  const GradeLine sag({At(1000, 50), At(1100, 47, SymmetricParabola(80)), At(1300, 49)});
  const VerticalCurveFacts& s = sag.curves().at(0);
  EXPECT_NEAR(s.midOrdinate, 0.4, kTight);
  EXPECT_NEAR(s.start, 1060, kTight);
  EXPECT_NEAR(s.startElevation, 48.2, kTight);
  EXPECT_NEAR(s.endElevation, 47.4, kTight);
  ASSERT_TRUE(s.turningPoint);
  EXPECT_NEAR(s.turningPoint->chainage, 1120, kTight);
  EXPECT_NEAR(s.turningPoint->elevation, 47.3, kTight);
  EXPECT_NEAR(Elevation(sag, 1100), 47.4, kTight);
  EXPECT_NEAR(Elevation(sag, 1120), 47.3, kTight);
}

// lengthIn 40, lengthOut 60 between +2 % and -2 %:
// e = (g2 - g1)·l1·l2 / (2·(l1 + l2)) = -0.04·2400/200 = -0.48.
TEST(GradeLine, AsymmetricParabolaMatchesWorkedValues) {
  const GradeLine line({At(0, 10), At(100, 12, Asymmetric(40, 60)), At(300, 8)});
  const VerticalCurveFacts& c = line.curves().at(0);
  EXPECT_NEAR(c.midOrdinate, -0.48, kTight);
  EXPECT_NEAR(c.start, 60, kTight);
  EXPECT_NEAR(c.end, 160, kTight);
  EXPECT_NEAR(c.startElevation, 11.2, kTight);
  EXPECT_NEAR(c.endElevation, 10.8, kTight);
  EXPECT_NEAR(Elevation(line, 80), 11.48, kTight);   // 11.2 + 0.4 - 0.48·(20/40)²
  EXPECT_NEAR(Elevation(line, 100), 11.52, kTight);  // the PVI less 0.48
  EXPECT_NEAR(Elevation(line, 130), 11.28, kTight);  // 10.8 + 0.6 - 0.48·(30/60)²
  // The grade at the PVI is g1 + 2e/l1 = -0.4 %: the crest is before it,
  // 33.33 m into the curve, at the start's elevation + g1·u/2.
  ASSERT_TRUE(c.turningPoint);
  EXPECT_NEAR(c.turningPoint->chainage, 60 + 100.0 / 3, 1e-9);
  EXPECT_NEAR(c.turningPoint->elevation, 11.2 + 0.01 * 100.0 / 3, 1e-9);
}

/// The grade line is smooth: at every curve end and at its PVI the elevation
/// and the grade from either side agree (the tangents touch the curve).
class GradeLineSmoothness : public ::testing::TestWithParam<VerticalCurve> {};

TEST_P(GradeLineSmoothness, ElevationAndGradeContinuousThroughTheCurve) {
  const GradeLine line({At(0, 100), At(300, 106, GetParam()), At(700, 96)});
  const VerticalCurveFacts& c = line.curves().at(0);
  const double h = 1e-4;
  for (const double x : {c.start, 300.0, c.end}) {
    const double before = Elevation(line, x - h);
    const double here = Elevation(line, x);
    const double after = Elevation(line, x + h);
    EXPECT_NEAR(here - before, after - here, 1e-8) << "grade breaks at " << x;
    EXPECT_NEAR(before, here, 1e-5) << "elevation jumps at " << x;
  }
  EXPECT_NEAR(Elevation(line, c.start), c.startElevation, 1e-9);
  EXPECT_NEAR(Elevation(line, c.end), c.endElevation, 1e-9);
  // The curve lies below the tangents of a crest everywhere inside it.
  for (double x = c.start + 1; x < c.end; x += 7) {
    const double tangent = x <= 300 ? 100 + 0.02 * x : 106 - 0.025 * (x - 300);
    EXPECT_LT(Elevation(line, x), tangent) << "at " << x;
  }
}

INSTANTIATE_TEST_SUITE_P(EveryKind, GradeLineSmoothness,
                         ::testing::Values(SymmetricParabola(160), Asymmetric(50, 120),
                                           CircleOfRadius(3000)));

/// The circle's centre as the point at distance R below both tangents,
/// solved from the two lines' normal forms (not from tangent lengths).
struct ExactCircle {
  double cx, cz, r;
};

ExactCircle CircleUnderTangents(double x0, double z0, double g1, double x1, double z1, double g2,
                                double r, double side) {
  // Line i: -g·x + z + c = 0 scaled by 1/sqrt(1+g²); the centre is at signed
  // distance side·R from both (side +1 above: a sag).
  const long double n1 = std::sqrt(1.0L + g1 * g1), n2 = std::sqrt(1.0L + g2 * g2);
  const long double c1 = -(z0 - g1 * x0), c2 = -(z1 - g2 * x1);
  // (-g1 x + z + c1)/n1 = side·r, (-g2 x + z + c2)/n2 = side·r
  const long double a11 = -g1 / n1, a12 = 1 / n1, b1 = side * r - c1 / n1;
  const long double a21 = -g2 / n2, a22 = 1 / n2, b2 = side * r - c2 / n2;
  const long double det = a11 * a22 - a12 * a21;
  return {static_cast<double>((b1 * a22 - a12 * b2) / det),
          static_cast<double>((a11 * b2 - b1 * a21) / det), r};
}

struct CircleCase {
  const char* name;
  double z1, z2;  // PVI elevations at 100 and 200 (the line starts at 0, 100)
  double radius;
  double side;  // +1 sag, -1 crest
};

class CircularCurve : public ::testing::TestWithParam<CircleCase> {};

TEST_P(CircularCurve, LiesOnTheExactCircleTouchingBothTangents) {
  const CircleCase& k = GetParam();
  const double g1 = (k.z1 - 100) / 100, g2 = (k.z2 - k.z1) / 100;
  const GradeLine line({At(0, 100), At(100, k.z1, CircleOfRadius(k.radius)), At(200, k.z2)});
  const ExactCircle e = CircleUnderTangents(0, 100, g1, 100, k.z1, g2, k.radius, k.side);
  const VerticalCurveFacts& c = line.curves().at(0);
  EXPECT_DOUBLE_EQ(c.radius, k.radius);
  // The ends are the feet of the centre on the two tangents.
  const double foot1 = (e.cx + g1 * (e.cz - 100)) / (1 + g1 * g1);
  const double foot2 = (e.cx + g2 * (e.cz - k.z1 + g2 * 100)) / (1 + g2 * g2);
  EXPECT_NEAR(c.start, foot1, 1e-7);
  EXPECT_NEAR(c.end, foot2, 1e-7);
  for (int i = 0; i <= 20; ++i) {
    const double x = c.start + (c.end - c.start) * i / 20;
    const double exact = e.cz - k.side * std::sqrt(e.r * e.r - (x - e.cx) * (x - e.cx));
    EXPECT_NEAR(Elevation(line, x), exact, 1e-7) << "at " << x;
  }
  EXPECT_NEAR(c.midOrdinate,
              e.cz - k.side * std::sqrt(e.r * e.r - (100 - e.cx) * (100 - e.cx)) - k.z1, 1e-7);
  EXPECT_EQ(c.turningPoint.has_value(), g1 * g2 < 0);
  if (c.turningPoint) {
    EXPECT_NEAR(c.turningPoint->chainage, e.cx, 1e-7);
    EXPECT_NEAR(c.turningPoint->elevation, e.cz - k.side * e.r, 1e-7);
  }
  // Given by its length along the arc instead, the same circle.
  const double turn = std::fabs(std::atan(g2) - std::atan(g1));
  const GradeLine byArc({At(0, 100), At(100, k.z1, CircleOfArc(k.radius * turn)), At(200, k.z2)});
  EXPECT_NEAR(byArc.curves().at(0).radius, k.radius, 1e-7);
  EXPECT_NEAR(Elevation(byArc, 100), Elevation(line, 100), 1e-9);
}

INSTANTIATE_TEST_SUITE_P(
    CrestsAndSags, CircularCurve,
    ::testing::Values(CircleCase{"crest_2_to_minus_3", 102, 99, 2000, -1},
                      CircleCase{"sag_minus_4_to_plus_5", 96, 101, 800, 1},
                      CircleCase{"steep_crest_30_to_minus_40", 130, 90, 60, -1},
                      CircleCase{"sag_same_sign_1_to_6", 101, 107, 1500, 1}),
    [](const ::testing::TestParamInfo<CircleCase>& i) { return std::string(i.param.name); });

TEST(GradeLine, PviElevationsAndGradesOfBareVertices) {
  const GradeLine line({At(10, 100), At(60, 101.5), At(110, 100.5), At(260, 100.5)});
  EXPECT_TRUE(line.curves().empty());
  EXPECT_NEAR(line.TangentGrade(0), 3, kTight);
  EXPECT_NEAR(line.TangentGrade(1), -2, kTight);
  EXPECT_NEAR(line.TangentGrade(2), 0, kTight);
  for (const WorkedPoint p :
       {WorkedPoint{10, 100}, {60, 101.5}, {110, 100.5}, {260, 100.5}, {35, 100.75}, {85, 101}}) {
    EXPECT_NEAR(Elevation(line, p.chainage), p.elevation, kTight) << "at " << p.chainage;
  }
  EXPECT_EQ(line.ElevationAt(9.999).status, GradeStatus::OutsideLine);
  EXPECT_EQ(line.ElevationAt(260.001).status, GradeStatus::OutsideLine);
  EXPECT_EQ(line.ElevationAt(std::nan("")).status, GradeStatus::OutsideLine);
}

// Two curves claiming 120..140 (80 m at 100, 60 m at 150); a curve of 100 m
// at 100 reaching over the bare PVI at 130.
TEST(GradeLine, OverlappingCurvesLeaveTheGradeUndefinedThereOnly) {
  const GradeLine pair({At(0, 100), At(100, 101, SymmetricParabola(80)),
                        At(150, 100, SymmetricParabola(60)), At(300, 102)});
  ASSERT_EQ(pair.overlaps().size(), 1u);
  EXPECT_NEAR(pair.overlaps()[0].from, 120, kTight);
  EXPECT_NEAR(pair.overlaps()[0].to, 140, kTight);
  EXPECT_EQ(pair.overlaps()[0].firstPvi, 1);
  EXPECT_EQ(pair.overlaps()[0].secondPvi, 2);
  for (const double x : {120.0, 130.0, 140.0}) {
    EXPECT_EQ(pair.ElevationAt(x).status, GradeStatus::CurvesOverlap) << "at " << x;
  }
  // Outside the stretch each curve is itself, on its own tangents: at 110
  // the first (30 m before its end of 40 m after the PVI), at 160 the
  // second (20 m before its end of 30 m).
  const double g1 = 0.01, g2 = -0.02, g3 = 2.0 / 150;
  const double e1 = (g2 - g1) * 80 / 8, e2 = (g3 - g2) * 60 / 8;
  EXPECT_NEAR(Elevation(pair, 110), 101 + g2 * 10 + e1 * (30.0 / 40) * (30.0 / 40), kTight);
  EXPECT_NEAR(Elevation(pair, 160), 100 + g3 * 10 + e2 * (20.0 / 30) * (20.0 / 30), kTight);
  EXPECT_NEAR(Elevation(pair, 50), 100.5, kTight);

  const GradeLine over(
      {At(0, 100), At(100, 102, SymmetricParabola(100)), At(130, 101), At(300, 105)});
  ASSERT_EQ(over.overlaps().size(), 1u);
  EXPECT_NEAR(over.overlaps()[0].from, 130, kTight);
  EXPECT_NEAR(over.overlaps()[0].to, 150, kTight);
  EXPECT_EQ(over.ElevationAt(140).status, GradeStatus::CurvesOverlap);
  EXPECT_EQ(over.ElevationAt(129).status, GradeStatus::Defined);
  EXPECT_EQ(over.ElevationAt(151).status, GradeStatus::Defined);

  // Curves that only touch (one ends where the next starts) are fine.
  const GradeLine touching({At(0, 100), At(100, 101, SymmetricParabola(60)),
                            At(150, 100, SymmetricParabola(40)), At(300, 102)});
  EXPECT_TRUE(touching.overlaps().empty());
  EXPECT_EQ(touching.ElevationAt(130).status, GradeStatus::Defined);
  // Touching as typed in decimals: 100.3 + 30.1 and 145.7 - 15.3 differ in
  // binary by a rounding error, which is no overlap.
  const GradeLine decimals({At(0, 100), At(100.3, 101, SymmetricParabola(60.2)),
                            At(145.7, 100, SymmetricParabola(30.6)), At(300, 102)});
  EXPECT_TRUE(decimals.overlaps().empty());
  EXPECT_EQ(decimals.ElevationAt(130.4).status, GradeStatus::Defined);
}

struct BadPvis {
  const char* name;
  std::vector<Pvi> pvis;
  int index;
  PviField field;
  const char* words;
};

class NoGradeLine : public ::testing::TestWithParam<BadPvis> {};

TEST_P(NoGradeLine, IsRefusedNamingThePviAndField) {
  const BadPvis& c = GetParam();
  const auto problem = CheckPvis(c.pvis);
  ASSERT_TRUE(problem);
  EXPECT_EQ(problem->index, c.index);
  EXPECT_EQ(problem->field, c.field);
  EXPECT_NE(problem->reason.find(c.words), std::string::npos) << problem->reason;
  EXPECT_THROW(GradeLine{c.pvis}, std::invalid_argument);
}

INSTANTIATE_TEST_SUITE_P(
    Refusals, NoGradeLine,
    ::testing::Values(
        BadPvis{"none", {}, -1, PviField::Chainage, "at least two"},
        BadPvis{"one", {At(0, 1)}, -1, PviField::Chainage, "there is 1"},
        BadPvis{"same_chainage", {At(0, 1), At(0, 2)}, 1, PviField::Chainage, "must increase"},
        BadPvis{"backwards", {At(0, 1), At(50, 2), At(40, 2)}, 2, PviField::Chainage, "40"},
        BadPvis{"nan_elevation",
                {At(0, 1), At(10, std::nan(""))},
                1,
                PviField::Elevation,
                "not a number"},
        BadPvis{"negative_length",
                {At(0, 1), At(10, 2, Asymmetric(-2, -2)), At(20, 1)},
                1,
                PviField::Curve,
                "negative"},
        BadPvis{"one_sided_parabola",
                {At(0, 1), At(10, 2, Asymmetric(4, 0)), At(20, 1)},
                1,
                PviField::Curve,
                "both sides"},
        BadPvis{"curve_at_first",
                {At(0, 1, SymmetricParabola(2)), At(10, 2)},
                0,
                PviField::Curve,
                "first"},
        BadPvis{"circle_at_last",
                {At(0, 1), At(10, 2, CircleOfRadius(100))},
                1,
                PviField::Curve,
                "last"}),
    [](const ::testing::TestParamInfo<BadPvis>& i) { return std::string(i.param.name); });

}  // namespace
}  // namespace perfil

namespace perfil {
namespace {

/// The largest vertical gap between the chords and the line, sampled finely.
double LargestStray(const GradeLine& line, const std::vector<GradePoint>& piece) {
  double largest = 0;
  for (std::size_t i = 0; i + 1 < piece.size(); ++i) {
    const GradePoint& a = piece[i];
    const GradePoint& b = piece[i + 1];
    for (int k = 1; k < 50; ++k) {
      const double t = k / 50.0;
      const double x = a.chainage + (b.chainage - a.chainage) * t;
      const double chord = a.elevation + (b.elevation - a.elevation) * t;
      largest = std::max(largest, std::fabs(chord - Elevation(line, x)));
    }
  }
  return largest;
}

struct ChordCase {
  const char* name;
  std::vector<Pvi> pvis;
  double tolerance;
  std::size_t mostPoints;  // a bound that catches chords far finer than needed
};

class GradeLineChords : public ::testing::TestWithParam<ChordCase> {};

TEST_P(GradeLineChords, StrayNoMoreThanTheToleranceWithFewPoints) {
  const ChordCase& c = GetParam();
  const GradeLine line(c.pvis);
  const auto pieces = line.Chords(c.tolerance);
  ASSERT_EQ(pieces.size(), 1u);
  const std::vector<GradePoint>& piece = pieces[0];
  EXPECT_DOUBLE_EQ(piece.front().chainage, line.startChainage());
  EXPECT_DOUBLE_EQ(piece.back().chainage, line.endChainage());
  for (std::size_t i = 0; i < piece.size(); ++i) {
    if (i > 0) {
      EXPECT_GT(piece[i].chainage, piece[i - 1].chainage);
    }
    EXPECT_NEAR(piece[i].elevation, Elevation(line, piece[i].chainage), 1e-9);
  }
  EXPECT_LE(LargestStray(line, piece), c.tolerance * (1 + 1e-9));
  EXPECT_LE(piece.size(), c.mostPoints);
}

// Symmetric 100 m crest with e = -0.5: z'' = 4e-4, so chords of 4.47 m meet
// 1 mm; 23 chords and the tangents' 2 ends.
INSTANTIATE_TEST_SUITE_P(
    Curves, GradeLineChords,
    ::testing::Values(ChordCase{"symmetric_crest",
                                {At(0, 100), At(200, 104, SymmetricParabola(100)), At(400, 100)},
                                0.001,
                                30},
                      ChordCase{"asymmetric",
                                {At(0, 10), At(100, 12, Asymmetric(40, 60)), At(300, 8)},
                                0.001,
                                40},
                      ChordCase{"steep_circle",
                                {At(0, 100), At(100, 130, CircleOfRadius(60)), At(200, 90)},
                                0.0005,
                                200},
                      ChordCase{"bare_vertices", {At(0, 100), At(50, 101), At(120, 99)}, 0.001, 3}),
    [](const ::testing::TestParamInfo<ChordCase>& i) { return std::string(i.param.name); });

TEST(GradeLineChords, BreakAtOverlapsAndRefuseNoTolerance) {
  const GradeLine pair({At(0, 100), At(100, 101, SymmetricParabola(80)),
                        At(150, 100, SymmetricParabola(60)), At(300, 102)});
  const auto pieces = pair.Chords(0.001);
  ASSERT_EQ(pieces.size(), 2u);
  EXPECT_DOUBLE_EQ(pieces[0].front().chainage, 0);
  EXPECT_DOUBLE_EQ(pieces[0].back().chainage, 120);
  EXPECT_DOUBLE_EQ(pieces[1].front().chainage, 140);
  EXPECT_DOUBLE_EQ(pieces[1].back().chainage, 300);
  // The ends at the overlap lie on their own curves.
  EXPECT_NEAR(pieces[0].back().elevation, Elevation(pair, 120 - 1e-9), 1e-8);
  EXPECT_NEAR(pieces[1].front().elevation, Elevation(pair, 140 + 1e-9), 1e-8);
  for (const auto& piece : pieces) EXPECT_LE(LargestStray(pair, piece), 0.001 * (1 + 1e-9));

  for (const double bad : {0.0, -1.0, std::nan("")}) {
    EXPECT_THROW(pair.Chords(bad), std::invalid_argument) << bad;
  }
}

}  // namespace
}  // namespace perfil
