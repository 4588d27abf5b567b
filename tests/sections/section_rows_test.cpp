/*
 * Tests BuildSectionRows, which turns the cross line in LinePoints into ProfileRows. Each row gets
 * its position from the left edge, its elevation, its height above ElevMin and the point's label.
 * The function also marks points without elevation as gaps and keeps ElevMin and ElevMax over the
 * valid points. It then sets ProfileLift from the elevation range, the text height and the grid
 * step. MakeSection lays the points along the x axis through a station at the origin, with z 0
 * meaning no elevation. When no flags are given, the point at offset 0 gets flag 1.
 */
#include <gtest/gtest.h>

#include <vector>

#include "sections/section_test_support.h"
#include "sections/sections.h"

namespace perfil {
namespace {

using testing::Point;

// A cross line along the x axis through the station at (0, 0): one point per
// offset, with the given elevations and flags.
struct Line {
  std::vector<double> offsets;
  std::vector<double> z;
  std::vector<int> flags;
};

WorkingData MakeSection(const Line& line, long double leftWidth) {
  WorkingData w({100, 10});
  testing::SetSectionRun(w);
  w.GrowSectionPoints(1);
  w.SectionPoints[1] = Point(0, 0, 0, "E1");
  w.CurrentStation = 1;
  w.SectionLeftEdge = -leftWidth;
  std::vector<tptLinha> points;
  for (std::size_t i = 0; i < line.offsets.size(); ++i) {
    tptLinha p = Point(line.offsets[i], 0, line.z[i], line.offsets[i] == 0 ? "E1" : "");
    // When flags are given they replace the default of flag 1 at the station only.
    p.flag = line.flags.empty() ? (line.offsets[i] == 0 ? 1 : 0) : line.flags[i];
    points.push_back(p);
  }
  testing::SetLine(w, points);
  return w;
}

TEST(BuildSectionRows, PositionsRunFromTheLeftEnd) {
  // Positions are the offset plus the left width of 12. Elevations 100 to 105 give relElev 0 to 5,
  // because ElevMin becomes 100.
  WorkingData w = MakeSection({{-12, -7, -2, 0, 5, 10}, {100, 101, 102, 103, 104, 105}, {}}, 12);
  BuildSectionRows(w);
  const double positions[] = {0, 5, 10, 12, 17, 22};
  for (int i = 1; i <= 6; ++i) {
    const tperfil& row = w.ProfileRows[static_cast<std::size_t>(i)];
    EXPECT_NEAR(row.position, positions[i - 1], 1e-12) << i;
    EXPECT_EQ(row.elevation, 99 + i);
    EXPECT_EQ(row.relElev, i - 1);
  }
  EXPECT_EQ(w.ProfileRows[4].label, "E1");
  EXPECT_EQ(w.ProfileRows[3].label, "");
}

TEST(BuildSectionRows, WithoutLeftSideTheStationIsAtZero) {
  // With no left side, the position equals the offset.
  WorkingData w = MakeSection({{0, 5}, {100, 100}, {}}, 0);
  BuildSectionRows(w);
  EXPECT_EQ(w.ProfileRows[1].position, 0);
  EXPECT_EQ(w.ProfileRows[2].position, 5);
}

TEST(BuildSectionRows, PointsWithoutElevationAreGapsBoundedByStations) {
  // The gaps at -10 and at the station keep NoElevationRow. The station's flag moves to the valid
  // points at -5 and 5, which both border a gap. ElevMin and ElevMax cover only the elevations
  // 100, 101 and 102.
  WorkingData w =
      MakeSection({{-10, -5, 0, 5, 10}, {0, 100, 0, 101, 102}, {0, 0, 1, 0, 0}}, 10);
  BuildSectionRows(w);
  const double relElev[] = {NoElevationRow, 0, NoElevationRow, 1, 2};
  const int flags[] = {0, 1, 0, 1, 0};
  for (int i = 1; i <= 5; ++i) {
    EXPECT_EQ(w.ProfileRows[static_cast<std::size_t>(i)].relElev, relElev[i - 1]) << i;
    EXPECT_EQ(w.LinePoints[static_cast<std::size_t>(i)].flag, flags[i - 1]) << i;
  }
  EXPECT_EQ(w.ElevMin, 100);
  EXPECT_EQ(w.ElevMax, 102);
}

TEST(BuildSectionRows, NoElevationLeavesTheStartValuesAndTheLift) {
  // When every point lacks an elevation, the range keeps its start values and ProfileLift is not
  // touched.
  WorkingData w = MakeSection({{-5, 0, 5}, {0, 0, 0}, {}}, 5);
  w.ProfileLift = 123;
  BuildSectionRows(w);
  EXPECT_EQ(w.ElevMin, ElevMinStart);
  EXPECT_EQ(w.ElevMax, ElevMaxStart);
  EXPECT_EQ(w.ProfileLift, 123);
}

struct LiftCase {
  const char* name;
  double low, high;
  double textHeight;
  long double step;
  long double lift;
};

class SectionLift : public ::testing::TestWithParam<LiftCase> {};

TEST_P(SectionLift, TenToTwentyTextHeightsWidenedBelowTheGrid) {
  const LiftCase& c = GetParam();
  WorkingData w = MakeSection({{-5, 0, 5}, {c.low, 0, c.high}, {}}, 5);
  w.options.textHeight = c.textHeight;
  w.numbers.sectionGridElevStep = c.step;
  BuildSectionRows(w);
  EXPECT_EQ(w.ElevMin, c.low);
  EXPECT_EQ(w.ElevMax, c.high);
  EXPECT_DOUBLE_EQ(static_cast<double>(w.ProfileLift), static_cast<double>(c.lift));
}

// The lift equals the elevation range, held between 10 and 20 text heights. With height 1, a range
// of 4 gives 10, 15 gives 15 and 30 gives 20. With height 0.5, a range of 3 becomes 5. The last
// three cases share a range of 0.5 at height 0.5, and only the grid step of 10 widens the lift to
// 15.
INSTANTIATE_TEST_SUITE_P(
    Table, SectionLift,
    ::testing::Values(LiftCase{"small_range_clamps_up", 100, 104, 1, 1, 10},
                      LiftCase{"range_within_bounds", 100, 115, 1, 1, 15},
                      LiftCase{"large_range_clamps_down", 100, 130, 1, 1, 20},
                      LiftCase{"half_text_height", 100, 103, 0.5, 1, 5},
                      // base -3.5 truncates to grid 0, above the lowest point
                      LiftCase{"grid_above_lowest_point_widens", -3, -2.5, 0.5, 10, 15},
                      LiftCase{"grid_below_lowest_point_keeps", -3, -2.5, 0.5, 1, 5},
                      LiftCase{"lift_not_below_step_keeps", -3, -2.5, 0.5, 4, 5}),
    testing::ByName());

}  // namespace
}  // namespace perfil
