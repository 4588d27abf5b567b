#include "interp/interpolate_elevations.h"

#include <vector>

#include "geometry/triangle_index.h"
#include "interp/triangle_plane.h"

namespace perfil {

namespace {

/// With "Manter Cota Atual" (reinterpMode 1) an elevation that came with the
/// line is kept; a point without one (z 0, e.g. inserted by densification)
/// still needs it. Section lines carry no elevations of their own.
bool IsSelected(const WorkingData& w, const tptLinha& p) {
  if (w.SectionMode) return true;
  if (w.options.reinterpMode == 0) return true;
  return w.options.reinterpMode == 1 && p.z == NoElevation;
}

}  // namespace

void InterpolateElevations(WorkingData& w) {
  const AllTriangles allTriangles{w.TriangleCount};
  const TriangleIndex* index = UsableTriangleIndex(w);
  std::vector<std::int32_t> scratch;
  for (std::int32_t i = 1; i <= w.LinePointCount; ++i) {
    tptLinha& p = w.LinePoints[static_cast<std::size_t>(i)];
    if (!IsSelected(w, p)) continue;
    const TriangleCandidates near =
        index != nullptr ? index->AtPoint(p.x, p.y, scratch) : TriangleCandidates{true, {}};
    auto z = near.all ? LastContainingElevation(w.Triangles, allTriangles, p.x, p.y)
                      : LastContainingElevation(w.Triangles, near.list, p.x, p.y);
    // A point no triangle holds may still lie on a side, rounded off it (a
    // crossing at a hole's edge or the terrain's): that side's triangle
    // gives its elevation.
    if (!z) {
      z = near.all ? LastSideElevation(w.Triangles, allTriangles, p.x, p.y)
                   : LastSideElevation(w.Triangles, near.list, p.x, p.y);
    }
    // Outside the triangulation a point has no elevation, even one it had.
    p.z = z ? static_cast<double>(*z) : NoElevation;
  }
}

}  // namespace perfil
