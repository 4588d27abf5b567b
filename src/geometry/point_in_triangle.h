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

/// Elevation of the plane of `t` at (px, py) when the point lies on a side
/// of `t` or inside it up to the rounding of a computed point: no farther
/// outside any side than a few units in the last place of the coordinates.
/// A crossing of the line with a side, computed and rounded to doubles, may
/// land just outside the triangle; where no triangle holds it (the side
/// borders a hole or the terrain's edge) it still lies on that side.
std::optional<long double> SideElevationAt(const TriangleRec& t, double px, double py);

/// True when at least one of `points` lies on one of the triangles
/// w.Triangles[1..w.TriangleCount] by the test above.
bool AnyPointOnTriangles(std::span<const tptLinha> points, const WorkingData& w);

}  // namespace perfil
