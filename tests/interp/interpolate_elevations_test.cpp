#include "interp/interpolate_elevations.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "interp/densify.h"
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

// A crossing of the line with a side of a visible face lies on that side,
// whichever way the rounding of its computed coordinates falls; where the
// face beyond is a hole (left out), no other triangle holds it, and it
// still takes its elevation from the side's face. The same terrain and
// lines moved by a constant give the same points with elevation.
TEST(InterpolateElevationsTest, CrossingsOnAHolesEdgeKeepTheirElevation) {
  // A grid of 4 x 4 cells of 10 m with a hole of three cells in the middle;
  // elevations fixed at the corners whatever the shift.
  const auto terrain = [](double dx, double dy) {
    std::vector<TriangleRec> triangles;
    const auto z = [](int i, int j) { return 100 + 0.37 * i + 0.61 * j + 0.05 * i * j; };
    // Corners moved off the square grid, so that no side runs along an
    // axis (a crossing with such a side is exact).
    const auto x = [&](int i, int j) { return dx + 10 * i + 1.3 * std::sin(1.7 * i + j); };
    const auto y = [&](int i, int j) { return dy + 10 * j + 1.1 * std::cos(i + 2.3 * j); };
    for (int i = 0; i < 4; ++i) {
      for (int j = 0; j < 4; ++j) {
        if ((i == 1 && j == 1) || (i == 2 && j == 1) || (i == 1 && j == 2)) continue;
        triangles.push_back(Triangle(x(i, j), y(i, j), z(i, j), x(i + 1, j), y(i + 1, j),
                                     z(i + 1, j), x(i + 1, j + 1), y(i + 1, j + 1),
                                     z(i + 1, j + 1)));
        triangles.push_back(Triangle(x(i, j), y(i, j), z(i, j), x(i + 1, j + 1), y(i + 1, j + 1),
                                     z(i + 1, j + 1), x(i, j + 1), y(i, j + 1), z(i, j + 1)));
      }
    }
    return triangles;
  };
  const double shifts[][2] = {{0, 0}, {0.1, 0.3}, {1000.3, 2000.7}, {123456.789, 7654321.123},
                              {500000.01, 9999999.99}};
  std::vector<std::vector<double>> reference;
  for (const auto& shift : shifts) {
    SCOPED_TRACE(shift[1]);
    auto w = SmallWorkingData(100000, 1000);
    w->options.reinterpMode = 0;
    SetTriangles(*w, terrain(shift[0], shift[1]));
    std::vector<std::vector<double>> elevations;
    for (int k = 0; k < 60; ++k) {
      // Lines across the hole at many slopes, ends off the terrain.
      const double ya = 3.71 + 0.55 * k, yb = 36.33 - 0.47 * k;
      SetLine(*w, {LinePoint(shift[0] - 5, shift[1] + ya, 0, 1),
                   LinePoint(shift[0] + 45, shift[1] + yb, 0, 1)});
      DensifyAtTriangleSides(*w);
      InterpolateElevations(*w);
      // The elevations met along the line; a crossing at a corner may come
      // once or twice (two sides, rounded apart or not): counted once.
      std::vector<double> zs;
      for (int i = 2; i < w->LinePointCount; ++i) {
        const double z = w->LinePoints[static_cast<std::size_t>(i)].z;
        EXPECT_NE(z, 0) << "line " << k << ", crossing " << i << " of " << w->LinePointCount;
        if (zs.empty() || std::fabs(z - zs.back()) > 1e-6) zs.push_back(z);
      }
      elevations.push_back(zs);
    }
    if (reference.empty()) {
      reference = elevations;
      continue;
    }
    ASSERT_EQ(elevations.size(), reference.size());
    for (std::size_t k = 0; k < reference.size(); ++k) {
      ASSERT_EQ(elevations[k].size(), reference[k].size()) << "line " << k;
      for (std::size_t i = 0; i < reference[k].size(); ++i) {
        EXPECT_NEAR(elevations[k][i], reference[k][i], 1e-6) << "line " << k << ", crossing " << i;
      }
    }
  }
}

}  // namespace
}  // namespace perfil
