#include "interp/interpolate_elevations.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "interp/line_fixtures.h"
#include "interp/triangle_plane.h"

namespace perfil {
namespace {

using testing::LinePoint;
using testing::SetLine;
using testing::SetTriangles;
using testing::SmallWorkingData;
using testing::Triangle;

const TriangleRec kPlane = Triangle(0, 0, 10, 10, 0, 20, 0, 10, 30);

TEST(InterpolateElevationsTest, WeightsHalfFifthThreeTenthsGiveEighteen) {
  auto w = SmallWorkingData();
  SetTriangles(*w, {kPlane});
  SetLine(*w, {LinePoint(2, 3)});
  InterpolateElevations(*w);
  EXPECT_DOUBLE_EQ(w->LinePoints[1].z, 18.0);
}

TEST(InterpolateElevationsTest, CornerListingDirectionDoesNotMatter) {
  auto w = SmallWorkingData();
  // The same triangle with its corners turning the other way.
  SetTriangles(*w, {Triangle(0, 0, 10, 0, 10, 30, 10, 0, 20)});
  SetLine(*w, {LinePoint(2, 3)});
  InterpolateElevations(*w);
  EXPECT_DOUBLE_EQ(w->LinePoints[1].z, 18.0);
}

TEST(InterpolateElevationsTest, CornerTakesItsElevation) {
  const std::vector<TriangleRec> triangles = {
      kPlane, Triangle(0, 10, 30, 10, 0, 20, 0, 0, 10),
      Triangle(500000.25, 7500000.5, 812.34, 500031.75, 7500004.25, 815.5, 500012.5, 7500027.75,
               809.125)};
  for (const TriangleRec& t : triangles) {
    auto w = SmallWorkingData();
    SetTriangles(*w, {t});
    SetLine(*w, {LinePoint(t.x1, t.y1), LinePoint(t.x2, t.y2), LinePoint(t.x3, t.y3)});
    InterpolateElevations(*w);
    EXPECT_EQ(w->LinePoints[1].z, t.z1);
    EXPECT_EQ(w->LinePoints[2].z, t.z2);
    EXPECT_EQ(w->LinePoints[3].z, t.z3);
  }
}

TEST(InterpolateElevationsTest, SharedSideTakesTheLaterTriangle) {
  // Two triangles over the square (0,0)-(10,10), sharing its diagonal, with
  // planes that disagree so the winner shows.
  const TriangleRec lower = Triangle(0, 0, 1, 10, 0, 1, 10, 10, 1);
  const TriangleRec upper = Triangle(0, 0, 2, 10, 10, 2, 0, 10, 2);
  struct Case {
    std::vector<TriangleRec> order;
    double expected;
  };
  for (const Case& c : {Case{{lower, upper}, 2}, Case{{upper, lower}, 1}}) {
    auto w = SmallWorkingData();
    SetTriangles(*w, c.order);
    SetLine(*w, {LinePoint(4, 4), LinePoint(7, 3), LinePoint(3, 7)});
    InterpolateElevations(*w);
    EXPECT_EQ(w->LinePoints[1].z, c.expected);
    EXPECT_EQ(w->LinePoints[2].z, 1.0);
    EXPECT_EQ(w->LinePoints[3].z, 2.0);
  }
}

TEST(InterpolateElevationsTest, DegenerateTriangleIsNeverUsed) {
  auto w = SmallWorkingData();
  // The second one has three corners on one line through the point.
  SetTriangles(*w, {kPlane, Triangle(0, 0, 99, 4, 6, 99, 1, 1.5, 99)});
  SetLine(*w, {LinePoint(2, 3)});
  InterpolateElevations(*w);
  EXPECT_DOUBLE_EQ(w->LinePoints[1].z, 18.0);
}

struct SelectionCase {
  const char* name;
  bool sectionMode;
  int reinterpMode;
  // The line: a point inside with an elevation from the file, one inside
  // without, one outside with an elevation from the file.
  double insideKept, insideMissing, outside;
};

class SelectionTest : public ::testing::TestWithParam<SelectionCase> {};

TEST_P(SelectionTest, WhichPointsAreInterpolated) {
  const SelectionCase& c = GetParam();
  auto w = SmallWorkingData();
  w->SectionMode = c.sectionMode;
  w->options.reinterpMode = c.reinterpMode;
  SetTriangles(*w, {kPlane});
  SetLine(*w, {LinePoint(2, 3, 55), LinePoint(2, 3, 0), LinePoint(20, 20, 66)});
  InterpolateElevations(*w);
  EXPECT_DOUBLE_EQ(w->LinePoints[1].z, c.insideKept);
  EXPECT_DOUBLE_EQ(w->LinePoints[2].z, c.insideMissing);
  EXPECT_DOUBLE_EQ(w->LinePoints[3].z, c.outside);
}

INSTANTIATE_TEST_SUITE_P(
    Modes, SelectionTest,
    ::testing::Values(SelectionCase{"ManterCotaAtual", false, 1, 55, 18, 66},
                      SelectionCase{"TodosOsPontos", false, 0, 18, 18, 0},
                      SelectionCase{"UnknownModeSelectsNothing", false, 2, 55, 0, 66},
                      SelectionCase{"SectionModeInterpolatesAll", true, 1, 18, 18, 0},
                      SelectionCase{"SectionModeWithUnknownMode", true, 2, 18, 18, 0}),
    [](const ::testing::TestParamInfo<SelectionCase>& row) { return std::string(row.param.name); });

TEST(InterpolateElevationsTest, NoTrianglesGiveNoElevation) {
  auto w = SmallWorkingData();
  w->options.reinterpMode = 0;
  SetLine(*w, {LinePoint(2, 3, 55), LinePoint(4, 4, 0)});
  InterpolateElevations(*w);
  EXPECT_EQ(w->LinePoints[1].z, 0.0);
  EXPECT_EQ(w->LinePoints[2].z, 0.0);
}

TEST(InterpolateElevationsTest, OnlyZOfTheLineChanges) {
  auto w = SmallWorkingData();
  w->options.reinterpMode = 0;
  SetTriangles(*w, {kPlane});
  SetLine(*w, {LinePoint(2, 3, 0, 1, 0.5L, "E0")});
  w->GrowLine(2, "test line");
  w->LinePoints[2] = LinePoint(1, 1, 77);  // past the count: not part of the line
  InterpolateElevations(*w);
  const tptLinha& p = w->LinePoints[1];
  EXPECT_EQ(p.x, 2.0);
  EXPECT_EQ(p.y, 3.0);
  EXPECT_EQ(p.flag, 1);
  EXPECT_EQ(p.bulge, 0.5L);
  EXPECT_EQ(p.label, "E0");
  EXPECT_EQ(w->LinePoints[2].z, 77.0);
  EXPECT_EQ(w->LinePoints[0].z, 0.0);
}

TEST(LastContainingElevationTest, CandidateListGivesTheScanResult) {
  // A candidate list that holds the containing triangles in file order gives
  // what the full scan gives.
  const std::vector<TriangleRec> triangles = {{},
                                              Triangle(0, 0, 1, 10, 0, 1, 10, 10, 1),
                                              Triangle(50, 50, 9, 60, 50, 9, 60, 60, 9),
                                              Triangle(0, 0, 2, 10, 10, 2, 0, 10, 2)};
  const std::vector<std::int32_t> candidates = {1, 3};
  const AllTriangles all{3};
  for (const auto& [x, y] :
       std::vector<std::pair<double, double>>{{4, 4}, {7, 3}, {3, 7}, {20, 20}}) {
    EXPECT_EQ(LastContainingElevation(triangles, candidates, x, y),
              LastContainingElevation(triangles, all, x, y));
  }
  EXPECT_EQ(LastContainingElevation(triangles, candidates, 4, 4), 2.0L);
  EXPECT_FALSE(LastContainingElevation(triangles, candidates, 20, 20).has_value());
}

}  // namespace
}  // namespace perfil
