/*
 * Tests each consecutive pair of points once, by bounding box, against the area grown by reach,
 * and merges adjacent reaching segments into runs. A segment that misses or has a non-finite end
 * closes the current run.
 */
#include "picture/polyline_in_view.h"

#include <algorithm>
#include <cmath>

namespace perfil {

std::vector<PointRun> RunsInArea(const std::vector<ViewPoint>& points, const SurfaceArea& area,
                                 double reach) {
  std::vector<PointRun> runs;
  const double left = area.left - reach, right = area.right + reach;
  const double top = area.top - reach, bottom = area.bottom + reach;
  // A point that is no number has no place: the segments at it are left out.
  const auto reaches = [&](const ViewPoint& a, const ViewPoint& b) {
    if (!std::isfinite(a.x) || !std::isfinite(a.y) || !std::isfinite(b.x) || !std::isfinite(b.y)) {
      return false;
    }
    return std::max(a.x, b.x) >= left && std::min(a.x, b.x) <= right &&
           std::max(a.y, b.y) >= top && std::min(a.y, b.y) <= bottom;
  };
  bool open = false;
  for (std::size_t i = 0; i + 1 < points.size(); ++i) {
    if (reaches(points[i], points[i + 1])) {
      if (open) {
        runs.back().last = i + 1;
      } else {
        // A run opened at segment i holds points i and i+1; each further reaching segment raises
        // last by one, so segments 2, 3 and 4 give {2, 5}.
        runs.push_back({i, i + 1});
        open = true;
      }
    } else {
      open = false;
    }
  }
  return runs;
}

}  // namespace perfil
