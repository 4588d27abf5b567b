// The pieces of a polyline a view shows: runs of segments that reach it,
// each whole, in order; nothing of what stays outside.
#include "picture/polyline_in_view.h"

#include <gtest/gtest.h>

#include <limits>
#include <string>
#include <vector>

namespace perfil {
namespace {

TEST(PolylineInView, KeepsTheRunsOfSegmentsThatReachTheArea) {
  // A view of 100 x 50 pixels.
  const SurfaceArea view{0, 0, 100, 50};
  const double nan = std::numeric_limits<double>::quiet_NaN();
  const struct {
    std::string what;
    std::vector<ViewPoint> points;
    double reach;
    std::vector<PointRun> runs;
  } cases[] = {
      {"wholly inside", {{10, 10}, {20, 20}, {30, 10}}, 0, {{0, 2}}},
      {"wholly outside", {{-50, 10}, {-40, 20}, {-30, 10}}, 0, {}},
      {"one point", {{10, 10}}, 0, {}},
      {"no point", {}, 0, {}},
      {"crosses the view: every segment touching it",
       {{-300, 20}, {-200, 20}, {-10, 20}, {50, 20}, {120, 20}, {200, 20}},
       0,
       {{2, 4}}},
      {"leaves and comes back: two runs",
       {{10, 10}, {10, -100}, {200, -100}, {200, -90}, {90, 40}},
       0,
       {{0, 1}, {3, 4}}},
      {"passes over the view without a vertex in it", {{-10, -10}, {200, 100}}, 0, {{0, 1}}},
      {"just outside, within the pen's reach", {{-3, 0}, {-3, 50}, {-80, 50}}, 4, {{0, 2}}},
      {"just outside, out of reach", {{-5, 0}, {-5, 50}}, 4, {}},
      {"a point that is no number breaks the run",
       {{10, 10}, {20, 10}, {nan, 10}, {30, 10}, {40, 10}},
       0,
       {{0, 1}, {3, 4}}},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(RunsInArea(c.points, view, c.reach), c.runs) << c.what;
  }
}

}  // namespace
}  // namespace perfil
