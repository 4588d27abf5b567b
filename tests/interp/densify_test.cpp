#include "interp/densify.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <numbers>
#include <string>
#include <vector>

#include "base/error.h"
#include "geometry/plane_geometry.h"
#include "interp/line_fixtures.h"

namespace perfil {
namespace {

using testing::Line;
using testing::LinePoint;
using testing::SetLine;
using testing::SetTriangles;
using testing::SmallWorkingData;
using testing::Triangle;

const TriangleRec kExample = Triangle(2, -1, 0, 6, -1, 0, 4, 3, 0);

struct XY {
  double x, y;
};

void ExpectPoints(const std::vector<tptLinha>& line, const std::vector<XY>& expected) {
  ASSERT_EQ(line.size(), expected.size());
  for (std::size_t i = 0; i < line.size(); ++i) {
    EXPECT_DOUBLE_EQ(line[i].x, expected[i].x) << "point " << i + 1;
    EXPECT_DOUBLE_EQ(line[i].y, expected[i].y) << "point " << i + 1;
  }
}

long double PlanLength(const std::vector<tptLinha>& line) {
  long double total = 0;
  for (std::size_t i = 1; i < line.size(); ++i) total += SegmentLength(line[i - 1], line[i]);
  return total;
}

/// Smallest distance of p from a side of any triangle (the side as a segment).
double DistanceToNearestSide(const tptLinha& p, const std::vector<TriangleRec>& triangles) {
  double best = INFINITY;
  for (const TriangleRec& t : triangles) {
    const XY corners[3] = {{t.x1, t.y1}, {t.x2, t.y2}, {t.x3, t.y3}};
    for (int s = 0; s < 3; ++s) {
      const XY a = corners[s], b = corners[(s + 1) % 3];
      const double dx = b.x - a.x, dy = b.y - a.y;
      double u = ((p.x - a.x) * dx + (p.y - a.y) * dy) / (dx * dx + dy * dy);
      u = std::fmin(1, std::fmax(0, u));
      best = std::fmin(best, std::hypot(p.x - (a.x + u * dx), p.y - (a.y + u * dy)));
    }
  }
  return best;
}

TEST(DensifyTest, CrossingsInOrderOfDistanceNotOfDiscovery) {
  auto w = SmallWorkingData();
  SetTriangles(*w, {kExample});
  SetLine(*w, {LinePoint(0, 0, 100, 1, 0, "E0"), LinePoint(10, 0, 101, 1, 0, "E1")});
  DensifyAtTriangleSides(*w);
  const auto line = Line(*w);
  ExpectPoints(line, {{0, 0}, {2.5, 0}, {5.5, 0}, {10, 0}});
  // The line's own points are kept as they were.
  EXPECT_EQ(line[0].z, 100.0);
  EXPECT_EQ(line[0].flag, 1);
  EXPECT_EQ(line[0].label, "E0");
  EXPECT_EQ(line[3].z, 101.0);
  EXPECT_EQ(line[3].label, "E1");
  // Inserted points wait for their elevation and are not stations.
  for (const std::size_t i : {1u, 2u}) {
    EXPECT_EQ(line[i].z, 0.0);
    EXPECT_EQ(line[i].flag, 0);
    EXPECT_EQ(line[i].label, "");
    EXPECT_EQ(line[i].bulge, 0.0L);
  }
  EXPECT_DOUBLE_EQ(static_cast<double>(line[1].along), 2.5);
  EXPECT_DOUBLE_EQ(static_cast<double>(line[2].along), 5.5);
}

struct SharedSideCase {
  const char* name;
  TriangleRec second;  // shares the side (6,-1)-(4,3) with the example triangle
};

class SharedSideTest : public ::testing::TestWithParam<SharedSideCase> {};

TEST_P(SharedSideTest, SharedSideCountedOnce) {
  auto w = SmallWorkingData();
  SetTriangles(*w, {kExample, GetParam().second});
  SetLine(*w, {LinePoint(0, 0), LinePoint(10, 0)});
  DensifyAtTriangleSides(*w);
  ExpectPoints(Line(*w), {{0, 0}, {2.5, 0}, {5.5, 0}, {6.5, 0}, {10, 0}});
}

INSTANTIATE_TEST_SUITE_P(
    Directions, SharedSideTest,
    ::testing::Values(SharedSideCase{"SameDirection", Triangle(6, -1, 0, 4, 3, 0, 8, 3, 0)},
                      SharedSideCase{"Reversed", Triangle(4, 3, 0, 6, -1, 0, 8, 3, 0)}),
    [](const ::testing::TestParamInfo<SharedSideCase>& row) {
      return std::string(row.param.name);
    });

TEST(DensifyTest, NoPointAtACornerOrWhereThePieceEndsOnASide) {
  struct Case {
    const char* name;
    std::vector<tptLinha> line;
    TriangleRec triangle;
    std::vector<XY> expected;
  };
  const std::vector<Case> cases = {
      {"ThroughCorner",
       {LinePoint(0, 0), LinePoint(10, 0)},
       Triangle(4, 0, 0, 6, 2, 0, 6, -2, 0),
       {{0, 0}, {6, 0}, {10, 0}}},
      {"EndsOnSide",
       {LinePoint(0, 0), LinePoint(5, 0)},
       Triangle(5, -1, 0, 5, 1, 0, 8, 0, 0),
       {{0, 0}, {5, 0}}},
      {"AlongSide", {LinePoint(0, -1), LinePoint(10, -1)}, kExample, {{0, -1}, {10, -1}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    auto w = SmallWorkingData();
    SetTriangles(*w, {c.triangle});
    SetLine(*w, c.line);
    DensifyAtTriangleSides(*w);
    ExpectPoints(Line(*w), c.expected);
  }
}

TEST(DensifyTest, LineWithoutCrossingsIsUnchanged) {
  auto w = SmallWorkingData();
  const std::vector<tptLinha> original = {LinePoint(0, 10, 5, 1, 0.4L, "A"),
                                          LinePoint(10, 10, 6, 1, 0, "B"),
                                          LinePoint(20, 10, 7, 0, 0, "C")};
  SetLine(*w, original);
  for (const bool withTriangles : {false, true}) {
    if (withTriangles) SetTriangles(*w, {kExample});
    DensifyAtTriangleSides(*w);
    const auto line = Line(*w);
    ASSERT_EQ(line.size(), original.size());
    for (std::size_t i = 0; i < line.size(); ++i) {
      EXPECT_EQ(line[i].x, original[i].x);
      EXPECT_EQ(line[i].y, original[i].y);
      EXPECT_EQ(line[i].z, original[i].z);
      EXPECT_EQ(line[i].flag, original[i].flag);
      EXPECT_EQ(line[i].bulge, original[i].bulge);
      EXPECT_EQ(line[i].label, original[i].label);
    }
  }
}

TEST(DensifyTest, EmptyLineStaysEmpty) {
  auto w = SmallWorkingData();
  SetTriangles(*w, {kExample});
  w->GrowLine(1, "test line");
  w->LinePoints[1] = LinePoint(3, 3, 9);  // left over, not part of the line
  DensifyAtTriangleSides(*w);
  EXPECT_EQ(w->LinePointCount, 0);
  EXPECT_EQ(w->LinePoints[1].x, 3.0);
}

TEST(DensifyTest, SinglePointLineIsKept) {
  auto w = SmallWorkingData();
  SetTriangles(*w, {kExample});
  SetLine(*w, {LinePoint(3, 0, 9, 1, 0, "E")});
  DensifyAtTriangleSides(*w);
  ASSERT_EQ(w->LinePointCount, 1);
  EXPECT_EQ(w->LinePoints[1].label, "E");
}

TEST(DensifyTest, MoreThanFiveThousandCrossingsOnOnePiece) {
  // A strip of 3000 thin triangles, each crossed twice by the line.
  std::vector<TriangleRec> strip;
  for (int i = 0; i < 3000; ++i) {
    strip.push_back(Triangle(i, -1, 0, i + 1, -1, 0, i + 0.5, 1, 0));
  }
  auto w = SmallWorkingData(20000, 5000);
  SetTriangles(*w, strip);
  SetLine(*w, {LinePoint(-1, 0), LinePoint(3001, 0)});
  DensifyAtTriangleSides(*w);
  const auto line = Line(*w);
  // The sides of neighbouring triangles do not coincide (each triangle's two
  // slanted sides meet the line at i + 0.25 and i + 0.75).
  ASSERT_EQ(line.size(), 6002u);
  for (std::size_t i = 1; i < line.size(); ++i) ASSERT_LT(line[i - 1].x, line[i].x);
  EXPECT_DOUBLE_EQ(line[1].x, 0.25);
  EXPECT_DOUBLE_EQ(line[6000].x, 2999.75);
}

TEST(DensifyTest, LineTooLongForCapacityIsRefusedAndLeftIntact) {
  struct Case {
    int capacity;
    bool fits;
  };
  for (const Case c : {Case{3, false}, Case{4, true}}) {
    SCOPED_TRACE(c.capacity);
    auto w = SmallWorkingData(c.capacity, 10);
    SetTriangles(*w, {kExample});
    SetLine(*w, {LinePoint(0, 0, 0, 1, 0, "A"), LinePoint(10, 0, 0, 1, 0, "B")});
    if (c.fits) {
      DensifyAtTriangleSides(*w);
      EXPECT_EQ(w->LinePointCount, 4);
      continue;
    }
    try {
      DensifyAtTriangleSides(*w);
      FAIL() << "no error";
    } catch (const PerfilError& e) {
      EXPECT_EQ(e.kind(), ErrorKind::Input);
      EXPECT_NE(e.reason().find("densified line needs 4"), std::string::npos) << e.what();
      EXPECT_NE(e.reason().find("at most 3"), std::string::npos) << e.what();
    }
    ASSERT_EQ(w->LinePointCount, 2);
    EXPECT_EQ(w->LinePoints[1].x, 0.0);
    EXPECT_EQ(w->LinePoints[2].x, 10.0);
    EXPECT_EQ(w->LinePoints[2].label, "B");
    // Nothing was written past the line: slot 3 does not exist or is still all-zero.
    if (w->LinePoints.size() > 3) {
      EXPECT_EQ(w->LinePoints[3].x, 0.0);
    }
  }
}

TEST(DensifyTest, ShallowClockwiseArcSplitIntoThreeClockwiseArcs) {
  // Bulge -0.5 from (0, 0) to (10, 0): clockwise, centre (5, -3.75), radius
  // 6.25, over the chord up to y 2.5. The triangle's two upper sides each cut it once.
  const TriangleRec t = Triangle(3, -1, 0, 7, -1, 0, 5, 6, 0);
  auto w = SmallWorkingData();
  SetTriangles(*w, {t});
  const std::vector<tptLinha> original = {LinePoint(0, 0, 0, 1, -0.5L), LinePoint(10, 0, 0, 1)};
  SetLine(*w, original);
  DensifyAtTriangleSides(*w);
  const auto line = Line(*w);
  ASSERT_EQ(line.size(), 4u);
  EXPECT_LT(line[1].x, line[2].x);
  for (std::size_t i = 0; i < 3; ++i) EXPECT_LT(line[i].bulge, 0.0L) << i;
  EXPECT_NEAR(static_cast<double>(PlanLength(line)), static_cast<double>(PlanLength(original)),
              1e-12);
  // Symmetric crossings split the arc symmetrically.
  EXPECT_NEAR(static_cast<double>(line[0].bulge), static_cast<double>(line[2].bulge), 1e-15);
  for (const std::size_t i : {1u, 2u}) {
    EXPECT_NEAR(std::hypot(line[i].x - 5, line[i].y + 3.75), 6.25, 1e-12);
    EXPECT_NEAR(DistanceToNearestSide(line[i], {t}), 0.0, 1e-12);
  }
}

// The profile takes the chainages of the points as read from the alignment's
// geometry and gives the points between their share: it must know which is which.
TEST(DensifyTest, CopiedNamesThePointsAsReadAndZeroForTheAdded) {
  auto w = SmallWorkingData();
  SetTriangles(*w, {kExample});
  SetLine(*w, {LinePoint(0, 0), LinePoint(10, 0), LinePoint(20, 0), LinePoint(30, 0)});
  std::vector<std::int32_t> copied{7, 7};  // whatever it held is replaced
  DensifyAtTriangleSides(*w, &copied);
  ExpectPoints(Line(*w), {{0, 0}, {2.5, 0}, {5.5, 0}, {10, 0}, {20, 0}, {30, 0}});
  EXPECT_EQ(copied, (std::vector<std::int32_t>{0, 1, 0, 0, 2, 3, 4}));

  SetLine(*w, {});
  DensifyAtTriangleSides(*w, &copied);
  EXPECT_EQ(copied, (std::vector<std::int32_t>{0}));
}

// A piece of a split arc that is longer than a half circle used to get the
// bulge of the short arc on its chord, which bent the line the wrong way.
TEST(DensifyTest, SplitPieceLongerThanHalfCircleKeepsItsArc) {
  struct Case {
    const char* name;
    long double bulge;
    TriangleRec triangle;
  };
  // Bulge +-2 over (0, 0)-(10, 0): about 254 degrees of a circle of radius
  // 6.25. A thin triangle near the start cuts it twice, leaving a long last piece.
  const std::vector<Case> cases = {
      {"Counterclockwise", 2, Triangle(-0.2, -3, 0, -0.2, 1, 0, -0.21, 1, 0)},
      {"Clockwise", -2, Triangle(-0.2, 3, 0, -0.2, -1, 0, -0.21, -1, 0)},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    auto w = SmallWorkingData();
    SetTriangles(*w, {c.triangle});
    const std::vector<tptLinha> original = {LinePoint(0, 0, 0, 1, c.bulge), LinePoint(10, 0, 0, 1)};
    SetLine(*w, original);
    DensifyAtTriangleSides(*w);
    const auto line = Line(*w);
    ASSERT_EQ(line.size(), 4u);
    EXPECT_NEAR(static_cast<double>(PlanLength(line)), static_cast<double>(PlanLength(original)),
                1e-9);
    // The last piece is the major arc: its bulge is beyond 1.
    EXPECT_GT(std::fabs(line[2].bulge), 1.0L);
    for (std::size_t i = 0; i < 3; ++i) EXPECT_EQ(std::signbit(line[i].bulge), c.bulge < 0);
  }
}

// Arcs of either direction, up to more than a half turn, over a fan of thin
// triangles: the plan length is kept and every new point is on a side.
class ArcInvariantTest : public ::testing::TestWithParam<long double> {};

TEST_P(ArcInvariantTest, ArcLengthKeptAndPointsOnSides) {
  const long double bulge = GetParam();
  std::vector<TriangleRec> fan;
  // Sides radiating from (5, 0.3), close enough that no piece of the split
  // arc exceeds a half turn.
  for (int i = 0; i < 24; ++i) {
    const double a0 = i * 2 * std::numbers::pi / 24 + 0.01;
    const double a1 = a0 + 0.02;
    fan.push_back(Triangle(5, 0.3, 0, 5 + 30 * std::cos(a0), 0.3 + 30 * std::sin(a0), 0,
                           5 + 30 * std::cos(a1), 0.3 + 30 * std::sin(a1), 0));
  }
  auto w = SmallWorkingData();
  SetTriangles(*w, fan);
  const std::vector<tptLinha> original = {LinePoint(0, 0, 0, 1, bulge), LinePoint(10, 0, 0, 1)};
  SetLine(*w, original);
  DensifyAtTriangleSides(*w);
  const auto line = Line(*w);
  ASSERT_GT(line.size(), 4u);
  EXPECT_NEAR(static_cast<double>(PlanLength(line)), static_cast<double>(PlanLength(original)),
              1e-9);
  for (std::size_t i = 0; i + 1 < line.size(); ++i) {
    EXPECT_EQ(std::signbit(line[i].bulge), std::signbit(bulge)) << i;
  }
  // Inserted points follow each other along the arc.
  for (std::size_t i = 1; i + 2 < line.size(); ++i) EXPECT_LT(line[i].along, line[i + 1].along);
  for (std::size_t i = 1; i + 1 < line.size(); ++i) {
    EXPECT_NEAR(DistanceToNearestSide(line[i], fan), 0.0, 1e-9) << i;
  }
}

INSTANTIATE_TEST_SUITE_P(Bulges, ArcInvariantTest,
                         ::testing::Values(-2.0L, -1.0L, -0.5L, -0.1L, 0.1L, 0.5L, 1.0L, 1.5L));

TEST(DensifyTest, StraightLineKeepsPlanLengthAndInsertsOnSides) {
  // A small irregular triangulation and a zigzag line across it.
  std::vector<TriangleRec> tin;
  for (int i = 0; i < 6; ++i) {
    for (int j = 0; j < 6; ++j) {
      const double x = i * 10 + (j % 2) * 3, y = j * 10 + (i % 3);
      tin.push_back(Triangle(x, y, 0, x + 10, y + 1, 0, x + 2, y + 10, 0));
      tin.push_back(Triangle(x + 10, y + 1, 0, x + 12, y + 11, 0, x + 2, y + 10, 0));
    }
  }
  auto w = SmallWorkingData();
  SetTriangles(*w, tin);
  const std::vector<tptLinha> original = {LinePoint(-3, 1, 0, 1), LinePoint(41.5, 27.25, 0, 1),
                                          LinePoint(12.2, 55.7, 0, 1), LinePoint(63.1, 60.9, 0, 1)};
  SetLine(*w, original);
  DensifyAtTriangleSides(*w);
  const auto line = Line(*w);
  ASSERT_GT(line.size(), 20u);
  EXPECT_NEAR(static_cast<double>(PlanLength(line)), static_cast<double>(PlanLength(original)),
              1e-9);
  for (const tptLinha& p : line) {
    if (p.flag == 1) continue;
    EXPECT_NEAR(DistanceToNearestSide(p, tin), 0.0, 1e-9);
  }
}

}  // namespace
}  // namespace perfil
