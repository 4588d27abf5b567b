#include "interp/interpolate_elevations.h"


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
  // No spatial index exists yet: every triangle is a candidate.
  const AllTriangles allTriangles{w.TriangleCount};
  for (std::int32_t i = 1; i <= w.LinePointCount; ++i) {
    tptLinha& p = w.LinePoints[static_cast<std::size_t>(i)];
    if (!IsSelected(w, p)) continue;
    const auto z = LastContainingElevation(w.Triangles, allTriangles, p.x, p.y);
    // Outside the triangulation a point has no elevation, even one it had.
    p.z = z ? static_cast<double>(*z) : NoElevation;
  }
}

}  // namespace perfil
