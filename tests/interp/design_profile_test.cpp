// The grade line laid along the profile's rows: elevations at the rows, the
// chords cut to the rows' chainages, and the frame's elevation range.
#include "interp/design_profile.h"

#include <gtest/gtest.h>

#include "interp/line_fixtures.h"
#include "interp/profile_rows.h"

namespace perfil {
namespace {

using testing::LinePoint;
using testing::SetLine;
using testing::SmallWorkingData;

// A line of three points 50 m apart at terrain 105, starting at chainage
// 1000; the grade line from 950 to 1150: 100 at 950, a sag of 40 m at 1000
// (100 - 5 = 95 at the PVI: grades -10 % and +10 %), 110 at 1150.
std::unique_ptr<WorkingData> Road() {
  auto w = SmallWorkingData();
  w->numbers.startChainage = 1000;
  w->numbers.profileGridChainStep = 10;
  w->options.textHeight = 1;
  w->options.exaggeration = 10;
  SetLine(*w, {LinePoint(0, 0, 105), LinePoint(50, 0, 105), LinePoint(100, 0, 105)});
  DesignProfile design;
  design.name = "G";
  design.pvis = {{950, 100, {}}, {1000, 95, SymmetricParabola(40)}, {1150, 110, {}}};
  w->design = design;
  return w;
}

TEST(DesignProfileTest, ElevationsAtTheRowsAndTheRangeHoldsTheGradeLine) {
  auto w = Road();
  BuildProfileRows(*w);
  ASSERT_TRUE(w->designDrawing.has_value());
  const DesignDrawing& d = *w->designDrawing;
  // e = (0.10 - (-0.10)) x 40 / 8 = 1: 96 at the PVI; tangents beyond.
  ASSERT_EQ(d.rowElevation.size(), 4u);
  EXPECT_NEAR(*d.rowElevation[1], 96, 1e-9);
  EXPECT_NEAR(*d.rowElevation[2], 100, 1e-9);
  EXPECT_NEAR(*d.rowElevation[3], 105, 1e-9);
  // The range covers what is drawn of the grade line (its PVI's mark at 95,
  // below the sag's 96), not only the terrain at 105.
  EXPECT_EQ(w->ElevMin, 95);
  EXPECT_EQ(w->ElevMax, 105);
  EXPECT_NEAR(w->ProfileRows[1].relElev, 10, 1e-9);
}

TEST(DesignProfileTest, DrawnOnlyWithinTheRowsChainages) {
  auto w = Road();
  BuildProfileRows(*w);
  const DesignDrawing& d = *w->designDrawing;
  ASSERT_EQ(d.pieces.size(), 1u);
  EXPECT_DOUBLE_EQ(d.pieces.front().front().chainage, 1000);
  EXPECT_NEAR(d.pieces.front().front().elevation, 96, 1e-9);
  EXPECT_DOUBLE_EQ(d.pieces.front().back().chainage, 1100);
  EXPECT_NEAR(d.pieces.front().back().elevation, 105, 1e-9);
  // The first PVI lies before the line: only the sag's PVI is marked, and
  // the two tangents' grades stand at the middle of what is drawn of them.
  ASSERT_EQ(d.pvis.size(), 1u);
  EXPECT_DOUBLE_EQ(d.pvis[0].chainage, 1000);
  EXPECT_DOUBLE_EQ(d.pvis[0].curveLength, 40);
  ASSERT_EQ(d.grades.size(), 1u);
  EXPECT_NEAR(d.grades[0].percent, 10, 1e-9);
  EXPECT_DOUBLE_EQ(d.grades[0].chainage, 1050);
}

TEST(DesignProfileTest, ATerrainWithoutElevationStillAborts) {
  auto w = Road();
  for (int i = 1; i <= w->LinePointCount; ++i) w->LinePoints[static_cast<std::size_t>(i)].z = 0;
  BuildProfileRows(*w);
  EXPECT_EQ(w->ElevMin, ElevMinStart);
  EXPECT_EQ(w->ElevMax, ElevMaxStart);
}

TEST(DesignProfileTest, NoGradeLineNoDrawing) {
  auto w = Road();
  w->design.reset();
  BuildProfileRows(*w);
  EXPECT_FALSE(w->designDrawing.has_value());
  EXPECT_EQ(w->ElevMin, 105);
}

}  // namespace
}  // namespace perfil
