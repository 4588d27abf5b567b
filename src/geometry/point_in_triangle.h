// The one test of whether a point lies on a terrain triangle, with the
// elevation of the triangle's plane there: the elevation stage, the
// densification and the readers all ask it, so they all agree on which
// points the terrain covers.
#pragma once

#include <optional>
#include <span>

#include "data/working/records.h"
#include "data/working/working_data.h"

namespace perfil {

/// Elevation (terrain units) of the plane of `t` at (px, py) when the point
/// lies in `t`, sides and corners included (every barycentric weight >= 0);
/// nullopt outside it and for a degenerate triangle (zero determinant).
std::optional<long double> PlaneElevationAt(const TriangleRec& t, double px, double py);

/// True when at least one of `points` lies on one of the triangles
/// w.Triangles[1..w.TriangleCount] by the test above.
bool AnyPointOnTriangles(std::span<const tptLinha> points, const WorkingData& w);

}  // namespace perfil
