/*
 * Checks the storage of working data: each of its four arrays starts with only the zero slot, the
 * default capacities apply, growing the line resizes its points and profile rows together to hold
 * index n, a smaller index leaves both unchanged, and growing past a capacity throws and leaves
 * the arrays as they were.
 */
#include "data/working/working_data.h"

#include <gtest/gtest.h>

#include "base/error.h"

namespace perfil {
namespace {

TEST(WorkingDataStorage, StartsWithTheZeroSlotOnly) {
  const WorkingData w;
  EXPECT_EQ(w.LinePoints.size(), 1u);
  EXPECT_EQ(w.SectionPoints.size(), 1u);
  EXPECT_EQ(w.ProfileRows.size(), 1u);
  EXPECT_EQ(w.Triangles.size(), 1u);
  EXPECT_EQ(w.capacity.linePoints, 5'000'000);
  EXPECT_EQ(w.capacity.triangles, 50'000'000);
}

TEST(WorkingDataStorage, TheLineAndItsRowsGrowTogetherAndNeverShrink) {
  // The first capacity bounds the line and the second the triangles, as the message at the
  // triangle check shows.
  WorkingData w{Capacities{10, 10}};
  w.GrowLine(4, "line");
  // Index 4 plus the zero slot gives five entries.
  ASSERT_EQ(w.LinePoints.size(), 5u);
  ASSERT_EQ(w.ProfileRows.size(), 5u);
  w.LinePoints[4].label = "E4";
  w.ProfileRows[4].label = "E4";
  // An index already held is not a shrink: the sizes stay 5 and the labels written at 4 survive.
  w.GrowLine(2, "line");
  EXPECT_EQ(w.LinePoints.size(), 5u);
  EXPECT_EQ(w.LinePoints[4].label, "E4");
  EXPECT_EQ(w.ProfileRows[4].label, "E4");
  w.GrowLine(10, "line");
  EXPECT_EQ(w.LinePoints[10].label, "");
  EXPECT_EQ(w.LinePoints[10].flag, 0);
  EXPECT_EQ(w.ProfileRows.size(), 11u);
  EXPECT_EQ(w.LinePoints[0].x, 0);
}

TEST(WorkingDataStorage, GrowingPastACapacityIsAnError) {
  WorkingData w{Capacities{10, 3}};
  EXPECT_THROW(w.GrowLine(11, "densified line"), PerfilError);
  EXPECT_THROW(w.GrowSectionPoints(11), PerfilError);
  try {
    w.GrowTriangles(4);
    FAIL();
  } catch (const PerfilError& e) {
    EXPECT_EQ(e.reason(), "4 triangles; at most 3 fit");
  }
  EXPECT_EQ(w.LinePoints.size(), 1u);
  EXPECT_EQ(w.Triangles.size(), 1u);
  // Exactly at the capacity still fits, giving three triangles after the zero slot.
  w.GrowTriangles(3);
  EXPECT_EQ(w.Triangles.size(), 4u);
}

}  // namespace
}  // namespace perfil
