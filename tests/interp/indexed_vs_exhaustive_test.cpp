// The stages with the triangle index give exactly what the exhaustive scans
// give, on terrains built to hit the tie rules.
#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <cstdint>
#include <string>
#include <vector>

#include "geometry/triangle_index.h"
#include "interp/densify.h"
#include "interp/interpolate_elevations.h"
#include "interp/line_fixtures.h"
#include "support/generated_terrain.h"

namespace perfil {
namespace {

using testing::GridShape;

struct StageCase {
  std::string name;
  GridShape shape;
  int oddities;
  bool arcs;
  bool densify;
  int reinterpMode;
  bool sectionMode;
};

/// Same bits, so that -0.0 and 0.0 or two NaNs are told apart as a file would.
bool SameBits(long double a, long double b) {
  return (a == b && std::signbit(a) == std::signbit(b)) || (std::isnan(a) && std::isnan(b));
}
bool SameBits(double a, double b) {
  return std::bit_cast<std::uint64_t>(a) == std::bit_cast<std::uint64_t>(b);
}

std::vector<tptLinha> RunStages(const StageCase& c, bool indexed) {
  auto w = testing::SmallWorkingData(20000, 5000);
  auto triangles = testing::GridTerrain(c.shape);
  if (c.oddities > 0) testing::AddOddities(triangles, c.shape.seed + 3, c.oddities);
  testing::SetTriangles(*w, triangles);
  testing::SetLine(*w, testing::WanderingLine(c.shape, 60, c.arcs, c.shape.seed + 5));
  w->options.reinterpMode = c.reinterpMode;
  w->SectionMode = c.sectionMode;
  if (indexed) {
    w->triangleIndex = TriangleIndex::BuildFor(*w);
    EXPECT_NE(w->triangleIndex, nullptr);
  }
  if (c.densify) DensifyAtTriangleSides(*w);
  InterpolateElevations(*w);
  return testing::Line(*w);
}

class IndexedStagesTest : public ::testing::TestWithParam<StageCase> {};

TEST_P(IndexedStagesTest, GiveTheExhaustiveLineBitForBit) {
  const std::vector<tptLinha> reference = RunStages(GetParam(), false);
  const std::vector<tptLinha> indexed = RunStages(GetParam(), true);
  ASSERT_EQ(indexed.size(), reference.size());
  int withElevation = 0;
  for (std::size_t i = 0; i < reference.size(); ++i) {
    const tptLinha& r = reference[i];
    const tptLinha& x = indexed[i];
    EXPECT_TRUE(SameBits(r.x, x.x) && SameBits(r.y, x.y) && SameBits(r.z, x.z)) << "point " << i;
    EXPECT_TRUE(SameBits(r.bulge, x.bulge) && SameBits(r.along, x.along)) << "point " << i;
    EXPECT_EQ(r.flag, x.flag) << "point " << i;
    EXPECT_EQ(r.label, x.label) << "point " << i;
    withElevation += r.z != 0;
  }
  // The cases do reach the terrain, and densified lines do gain points.
  EXPECT_GT(withElevation, 10);
  if (GetParam().densify) {
    EXPECT_GT(reference.size(), 100u);
  }
}

constexpr GridShape kLattice{10, 4, 0, 0, 0, 1};
constexpr GridShape kSurvey{14, 4, 0.9, 500000.0, 7500000.0, 2};
constexpr GridShape kSurveyLattice{10, 2.5, 0, 312345.5, 8765432.25, 3};

INSTANTIATE_TEST_SUITE_P(
    Terrains, IndexedStagesTest,
    ::testing::Values(
        StageCase{"LatticeStraightAtSides", kLattice, 0, false, true, 0, false},
        StageCase{"LatticeArcsAtSides", kLattice, 0, true, true, 0, false},
        StageCase{"LatticeOdditiesArcs", kLattice, 30, true, true, 1, false},
        StageCase{"SurveyStraightAtSides", kSurvey, 0, false, true, 1, false},
        StageCase{"SurveyArcsAtSides", kSurvey, 0, true, true, 0, false},
        StageCase{"SurveyOdditiesArcs", kSurvey, 50, true, true, 0, false},
        StageCase{"SurveyLatticeOddities", kSurveyLattice, 40, true, true, 1, false},
        StageCase{"StationsOnlyKeepElevations", kSurvey, 20, true, false, 1, false},
        StageCase{"StationsOnlyAllPoints", kLattice, 20, false, false, 0, false},
        StageCase{"SectionModeStraight", kSurveyLattice, 20, false, true, 1, true}),
    [](const auto& param) { return param.param.name; });

TEST(IndexedStages, AnIndexOfAnotherTerrainIsNotUsed) {
  auto w = testing::SmallWorkingData();
  testing::SetTriangles(*w, {testing::Triangle(0, 0, 10, 10, 0, 10, 0, 10, 10)});
  w->triangleIndex = TriangleIndex::BuildFor(*w);
  // The terrain changes after the index was built: a second triangle far off.
  testing::SetTriangles(*w, {testing::Triangle(0, 0, 10, 10, 0, 10, 0, 10, 10),
                             testing::Triangle(100, 100, 20, 110, 100, 20, 100, 110, 20)});
  testing::SetLine(*w, {testing::LinePoint(101, 101)});
  InterpolateElevations(*w);
  EXPECT_EQ(w->LinePoints[1].z, 20);
}

// The index once knew its terrain only by the triangle count: a second
// terrain of as many triangles, elsewhere, was looked up in the first one's
// grid and its points found no triangle.
TEST(IndexedStages, AnIndexOfAnotherTerrainOfTheSameCountIsNotUsed) {
  auto w = testing::SmallWorkingData();
  testing::SetTriangles(*w, {testing::Triangle(0, 0, 10, 10, 0, 10, 0, 10, 10)});
  w->triangleIndex = TriangleIndex::BuildFor(*w);
  testing::SetTriangles(*w, {testing::Triangle(100, 100, 20, 110, 100, 20, 100, 110, 20)});
  ASSERT_EQ(w->triangleIndex->triangleCount(), w->TriangleCount);
  EXPECT_EQ(UsableTriangleIndex(*w), nullptr);
  testing::SetLine(*w, {testing::LinePoint(101, 101)});
  InterpolateElevations(*w);
  EXPECT_EQ(w->LinePoints[1].z, 20);
}

}  // namespace
}  // namespace perfil
