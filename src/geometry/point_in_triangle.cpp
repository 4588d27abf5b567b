#include "geometry/point_in_triangle.h"

#include <cstdint>
#include <vector>

#include "geometry/triangle_index.h"

namespace perfil {

std::optional<long double> PlaneElevationAt(const TriangleRec& t, double px, double py) {
  using LD = long double;
  const LD det = (LD{t.x2} - t.x1) * (LD{t.y3} - t.y1) - (LD{t.x3} - t.x1) * (LD{t.y2} - t.y1);
  // Three corners on one line span no plane.
  if (det == 0) return std::nullopt;
  const LD w1 = ((LD{t.x2} - px) * (LD{t.y3} - py) - (LD{t.x3} - px) * (LD{t.y2} - py)) / det;
  const LD w2 = ((LD{t.x3} - px) * (LD{t.y1} - py) - (LD{t.x1} - px) * (LD{t.y3} - py)) / det;
  const LD w3 = ((LD{t.x1} - px) * (LD{t.y2} - py) - (LD{t.x2} - px) * (LD{t.y1} - py)) / det;
  // Zero counts as inside: points on a side or a corner belong to the
  // triangle. The corners may turn either way; det's sign cancels.
  if (!(w1 >= 0 && w2 >= 0 && w3 >= 0)) return std::nullopt;
  return w1 * t.z1 + w2 * t.z2 + w3 * t.z3;
}

bool AnyPointOnTriangles(std::span<const tptLinha> points, const WorkingData& w) {
  if (points.empty() || w.TriangleCount <= 0) return false;
  // An index over the triangles near the points only: one pass over the
  // terrain, then a few triangles per point.
  IndexArea area;
  area.line = points;
  const auto index = TriangleIndex::Build(w.Triangles, w.TriangleCount, w.terrainGeneration, &area);
  std::vector<std::int32_t> scratch;
  for (const tptLinha& p : points) {
    const auto test = [&](std::int32_t j) {
      return PlaneElevationAt(w.Triangles[static_cast<std::size_t>(j)], p.x, p.y).has_value();
    };
    if (index == nullptr) {
      for (std::int32_t j = 1; j <= w.TriangleCount; ++j) {
        if (test(j)) return true;
      }
      continue;
    }
    const TriangleCandidates c = index->AtPoint(p.x, p.y, scratch);
    if (c.all) {
      for (std::int32_t j = 1; j <= w.TriangleCount; ++j) {
        if (test(j)) return true;
      }
    } else {
      for (const std::int32_t j : c.list) {
        if (test(j)) return true;
      }
    }
  }
  return false;
}

}  // namespace perfil
