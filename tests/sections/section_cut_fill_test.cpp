// A section's cut and fill from its ground and a finished surface's line:
// offsets measured from the station, gaps of either surface left out.
#include <gtest/gtest.h>

#include <vector>

#include "sections/section_test_support.h"
#include "sections/sections.h"

namespace perfil {
namespace {

using testing::Point;

// A cross line along the x axis, -10 to 10 every 5 m, through the station at
// (0, 0); the ground at 100 except where `z` says otherwise.
WorkingData MakeSection(std::vector<double> z) {
  WorkingData w({100, 10});
  testing::SetSectionRun(w);
  w.GrowSectionPoints(1);
  w.SectionPoints[1] = Point(0, 0, 0, "E1");
  w.CurrentStation = 1;
  std::vector<tptLinha> points;
  for (std::size_t i = 0; i < z.size(); ++i) {
    points.push_back(Point(-10 + 5.0 * static_cast<double>(i), 0, z[i]));
  }
  testing::SetLine(w, points);
  return w;
}

TEST(GroundAcross, OffsetsFromTheStationWithTheGapsKept) {
  const WorkingData w = MakeSection({100, 101, 0, 102, 103});
  const std::vector<OffsetElevation> g = GroundAcross(w);
  ASSERT_EQ(g.size(), 5u);
  EXPECT_DOUBLE_EQ(g[0].offset, -10);
  EXPECT_DOUBLE_EQ(g[2].offset, 0);
  EXPECT_EQ(g[2].elevation, NoElevation);
  EXPECT_DOUBLE_EQ(g[4].offset, 10);
  EXPECT_EQ(g[4].elevation, 103);
}

// A finished surface 1 m above a flat ground: all fill, the common width
// times 1 m; the ground's gap around the station is left out.
TEST(CutFillAcross, OneMetreAboveIsFillOfTheCommonWidth) {
  const std::vector<OffsetElevation> finished{{-10, 101}, {-2.5, 101}, {10, 101}};
  const auto whole = CutFillAcross(MakeSection({100, 100, 100, 100, 100}), finished);
  ASSERT_TRUE(whole);
  EXPECT_DOUBLE_EQ(whole->areas.cut, 0);
  EXPECT_DOUBLE_EQ(whole->areas.fill, 20);
  EXPECT_TRUE(whole->cut.empty());
  EXPECT_EQ(whole->fill.size(), 21u);  // every text height (1 m), -10 to 10
  const auto gap = CutFillAcross(MakeSection({100, 100, 0, 100, 100}), finished);
  ASSERT_TRUE(gap);
  EXPECT_DOUBLE_EQ(gap->areas.fill, 10);
  EXPECT_DOUBLE_EQ(gap->areas.width, 10);
}

TEST(CutFillAcross, NoCommonStretchGivesNoAreas) {
  const WorkingData w = MakeSection({100, 100, 100, 100, 100});
  EXPECT_FALSE(CutFillAcross(w, std::vector<OffsetElevation>{{-10, 0}, {0, 0}, {10, 0}}));
  EXPECT_FALSE(CutFillAcross(w, std::vector<OffsetElevation>{{15, 100}, {20, 100}}));
}

}  // namespace
}  // namespace perfil
