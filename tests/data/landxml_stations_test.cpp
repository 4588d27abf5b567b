// Where the alignment's stations fall: what the file and the interval name,
// twins of a file's point and an interval station made one, a spiral's chord
// vertices told apart from stations, and what the geometry says of each
// point (distance along, direction of travel).
#include <gtest/gtest.h>

#include <cmath>
#include <numbers>
#include <string>
#include <vector>

#include "data/readers/landxml_alignment.h"

namespace perfil {
namespace {

constexpr long double kPi = std::numbers::pi_v<long double>;

AlignmentElement Line(PlanPoint a, PlanPoint b, std::string startName = "", std::string endName = "") {
  AlignmentElement e;
  e.kind = AlignmentElement::Kind::Line;
  e.start = a;
  e.end = b;
  e.length = std::hypot(b.x - a.x, b.y - a.y);
  e.startName = std::move(startName);
  e.endName = std::move(endName);
  return e;
}

std::vector<std::string> Labels(const std::vector<tptLinha>& points) {
  std::vector<std::string> labels;
  for (const tptLinha& p : points) labels.push_back(p.label);
  return labels;
}

long double Degrees(const TravelDirection& d) {
  long double a = std::atan2(d.east, d.north) * 180 / kPi;
  return a < 0 ? a + 360 : a;
}

TEST(LandXmlStations, AFilesPointAndAnIntervalStationMillimetresApartAreOne) {
  struct Case {
    const char* name;
    long double end;  ///< where the first line ends (its End named "E11" when named)
    bool named;
    std::vector<std::string> labels;
  };
  const std::vector<Case> cases = {
      {"named_1mm_after", 220.001L, true, {"0+200.000", "E11", "0+240.000", "0+260.000"}},
      {"named_1mm_before", 219.999L, true, {"0+200.000", "E11", "0+240.000", "0+260.000"}},
      {"named_4mm_after", 220.004L, true, {"0+200.000", "E11", "0+240.000", "0+260.000"}},
      // Beyond the tolerance both stand.
      {"named_6mm_after", 220.006L, true, {"0+200.000", "0+220.000", "E11", "0+240.000", "0+260.000"}},
      // An unnamed geometry point keeps its own station as its label.
      {"unnamed_2mm_after", 220.002L, false, {"0+200.000", "0+220.002", "0+240.000", "0+260.000"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    AlignmentGeometry g;
    g.startStation = 200;
    const PlanPoint a{0, 0}, b{0, c.end - 200}, e{0, 60};
    g.elements = {Line(a, b, "", c.named ? "E11" : ""), Line(b, e, c.named ? "E11" : "", "")};
    AlignmentPointsGeometry geometry;
    const std::vector<tptLinha> points = AlignmentPoints(g, 20, 0.001L, 1000, &geometry);
    EXPECT_EQ(Labels(points), c.labels);
    ASSERT_EQ(geometry.size(), points.size() + 1);
    // The named point stays where the file puts it.
    for (std::size_t i = 0; i < points.size(); ++i) {
      if (points[i].label == "E11") {
        EXPECT_DOUBLE_EQ(points[i].y, static_cast<double>(c.end - 200));
      }
      EXPECT_NEAR(static_cast<double>(geometry[i + 1].along), points[i].y, 1e-9);
      EXPECT_TRUE(geometry[i + 1].station);
    }
  }
}

TEST(LandXmlStations, ArcStationsCarryTheirLengthAlongAndTheTangent) {
  // A quarter circle of radius 25 from (0, 0) heading east, turning left
  // round (0, 25).
  AlignmentElement arc;
  arc.kind = AlignmentElement::Kind::Curve;
  arc.start = {0, 0};
  arc.end = {25, 25};
  arc.centre = {0, 25};
  arc.radius = 25;
  arc.delta = kPi / 2;
  arc.length = 25 * kPi / 2;
  AlignmentGeometry g;
  g.elements = {arc, Line({25, 25}, {25, 45})};
  AlignmentPointsGeometry geometry;
  const std::vector<tptLinha> points = AlignmentPoints(g, 10, 0.001L, 1000, &geometry);
  // 0, 10, 20, 30, the tangent point at 39.270, 40, 50, 59.270.
  ASSERT_EQ(points.size(), 8u);
  const long double along[] = {0, 10, 20, 30, 25 * kPi / 2, 40, 50, 25 * kPi / 2 + 20};
  for (std::size_t i = 0; i < points.size(); ++i) {
    const AlignmentPointGeometry& at = geometry[i + 1];
    EXPECT_NEAR(static_cast<double>(at.along), static_cast<double>(along[i]), 1e-9) << i;
    // On the arc the heading turns from east (90) to north (0) with the
    // angle swept: 90 - s / R in degrees; then north.
    const long double s = std::min(along[i], 25 * kPi / 2);
    const long double heading = 90 - s / 25 * 180 / kPi;
    EXPECT_NEAR(static_cast<double>(Degrees(at.in)), static_cast<double>(heading), 1e-9) << i;
    EXPECT_NEAR(static_cast<double>(Degrees(at.out)), static_cast<double>(heading), 1e-9) << i;
    // The bulges are the arc itself: no chord stands for it.
    EXPECT_FALSE(at.spiralChord) << i;
  }
}

TEST(LandXmlStations, WhereElementsMeetAtAnAngleBothDirectionsAreKept) {
  AlignmentGeometry g;
  g.elements = {Line({0, 0}, {0, 30}), Line({0, 30}, {30, 60})};
  AlignmentPointsGeometry geometry;
  AlignmentPoints(g, 0, 0.001L, 1000, &geometry);
  ASSERT_EQ(geometry.size(), 4u);
  EXPECT_NEAR(static_cast<double>(Degrees(geometry[1].in)), 0, 1e-12);
  EXPECT_NEAR(static_cast<double>(Degrees(geometry[2].in)), 0, 1e-12);
  EXPECT_NEAR(static_cast<double>(Degrees(geometry[2].out)), 45, 1e-12);
  EXPECT_NEAR(static_cast<double>(Degrees(geometry[3].out)), 45, 1e-12);
}

TEST(LandXmlStations, SpiralChordVerticesAreNoStations) {
  // A clothoid from a radius of 300 m to 80 m over 50 m, clockwise, from
  // (0, 0) heading north; its end by a fine integration here.
  const long double k0 = -1.0L / 300, k1 = -1.0L / 80, L = 50;
  long double ex = 0, ey = 0;
  const int n = 100000;
  for (int i = 0; i < n; ++i) {
    const long double s = (i + 0.5L) * L / n;
    const long double th = kPi / 2 + k0 * s + (k1 - k0) * s * s / (2 * L);
    ex += std::cos(th) * L / n;
    ey += std::sin(th) * L / n;
  }
  AlignmentElement spiral;
  spiral.kind = AlignmentElement::Kind::Spiral;
  spiral.start = {0, 0};
  spiral.end = {ex, ey};
  spiral.length = L;
  spiral.startCurvature = k0;
  spiral.endCurvature = k1;
  spiral.startName = "TS";
  spiral.endName = "SC";
  AlignmentGeometry g;
  g.startStation = 95;
  g.elements = {spiral};
  AlignmentPointsGeometry geometry;
  const std::vector<tptLinha> points = AlignmentPoints(g, 20, 0.001L, 1000, &geometry);
  std::vector<std::string> stations;
  int vertices = 0;
  for (std::size_t i = 0; i < points.size(); ++i) {
    const AlignmentPointGeometry& at = geometry[i + 1];
    EXPECT_EQ(at.station, points[i].flag == 1);
    // Every piece is a chord of the spiral, shorter than the spiral.
    EXPECT_EQ(at.spiralChord, i + 1 < points.size()) << i;
    if (at.station) {
      stations.push_back(points[i].label);
    } else {
      ++vertices;
    }
    // Heading clockwise from north: the curve's turn so far.
    const long double s = at.along;
    const long double turned = -(k0 * s + (k1 - k0) * s * s / (2 * L)) * 180 / kPi;
    const long double off = std::remainder(Degrees(at.out) - turned, 360.0L);
    EXPECT_NEAR(static_cast<double>(off), 0, 1e-6) << i;
    if (i > 0) {
      EXPECT_GT(at.along, geometry[i].along);
    }
  }
  EXPECT_EQ(stations, (std::vector<std::string>{"TS", "0+100.000", "0+120.000", "0+140.000", "SC"}));
  EXPECT_GT(vertices, 10);
  EXPECT_NEAR(static_cast<double>(geometry.back().along), 50, 1e-9);
}

}  // namespace
}  // namespace perfil
