/*
 * Checks ApplyChoiceRules, which rewrites interpMode and reinterpMode in RunOptions from the
 * triangle count and returns whether it changed either. Also checks PointSpacingUsed, which is
 * false only for interpMode 1.
 */
#include "data/options/choice_rules.h"

#include <gtest/gtest.h>

namespace perfil {
namespace {

struct ChoiceCase {
  int triangles;
  int interpMode, reinterpMode;
  int expectedInterp, expectedReinterp;
  bool changed;
};

TEST(ChoiceRules, WithoutTrianglesOnlyStationsAndKeepElevation) {
  // With 0 triangles every row ends at interpMode 0 and reinterpMode 1, and reports a change
  // unless both already held those values, as {0, 0, 1} does. With 1 or 5 triangles nothing moves
  // and nothing is reported.
  const ChoiceCase cases[] = {
      {0, 1, 0, 0, 1, true},  {0, 0, 0, 0, 1, true},  {0, 0, 1, 0, 1, false},
      {0, -1, -1, 0, 1, true}, {1, 1, 0, 1, 0, false}, {5, -1, -1, -1, -1, false},
  };
  for (const auto& c : cases) {
    RunOptions o;
    o.interpMode = c.interpMode;
    o.reinterpMode = c.reinterpMode;
    EXPECT_EQ(ApplyChoiceRules(o, c.triangles), c.changed);
    EXPECT_EQ(o.interpMode, c.expectedInterp) << c.triangles << " " << c.interpMode;
    EXPECT_EQ(o.reinterpMode, c.expectedReinterp) << c.triangles << " " << c.reinterpMode;
  }
}

TEST(ChoiceRules, PointSpacingOnlyWithoutTriangleSides) {
  RunOptions o;
  o.interpMode = 1;
  EXPECT_FALSE(PointSpacingUsed(o));
  o.interpMode = 0;
  EXPECT_TRUE(PointSpacingUsed(o));
  o.interpMode = -1;
  EXPECT_TRUE(PointSpacingUsed(o));
}

}  // namespace
}  // namespace perfil
