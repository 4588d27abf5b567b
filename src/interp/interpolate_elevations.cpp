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

double ElevationOfTerrainAt(const WorkingData& w, double x, double y,
                            std::vector<std::int32_t>& scratch) {
  const TriangleIndex* index = UsableTriangleIndex(w);
  const TriangleCandidates near =
      index != nullptr ? index->AtPoint(x, y, scratch) : TriangleCandidates{true, {}};
  const AllTriangles allTriangles{w.TriangleCount};
  auto z = near.all ? LastContainingElevation(w.Triangles, allTriangles, x, y)
                    : LastContainingElevation(w.Triangles, near.list, x, y);
  // A point no triangle holds may still lie on a side, rounded off it (a
  // crossing at a hole's edge or the terrain's): that side's triangle
  // gives its elevation.
  if (!z) {
    z = near.all ? LastSideElevation(w.Triangles, allTriangles, x, y)
                 : LastSideElevation(w.Triangles, near.list, x, y);
  }
  // Outside the triangulation a point has no elevation, even one it had.
  return z ? static_cast<double>(*z) : NoElevation;
}

void InterpolateElevations(WorkingData& w) {
  std::vector<std::int32_t> scratch;
  for (std::int32_t i = 1; i <= w.LinePointCount; ++i) {
    tptLinha& p = w.LinePoints[static_cast<std::size_t>(i)];
    if (!IsSelected(w, p)) continue;
    p.z = ElevationOfTerrainAt(w, p.x, p.y, scratch);
  }
}

}  // namespace perfil
