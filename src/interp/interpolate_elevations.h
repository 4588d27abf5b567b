// Elevations of line points from the plane of the terrain triangle under them.
#pragma once

#include <cstdint>
#include <vector>

#include "data/working/working_data.h"

namespace perfil {

/// Gives each selected point of LinePoints[1..LinePointCount] the elevation
/// of the last triangle (in file order) that contains it, boundary included;
/// where none does, of the last one on whose side it lies up to rounding
/// (a crossing at the edge of a hole or of the terrain); else 0. Selected:
/// every point in section mode or with reinterpMode 0; with reinterpMode 1
/// only points whose z is 0.
/// Uses w.triangleIndex when present, with results identical to the scan.
void InterpolateElevations(WorkingData& w);

/// The elevation InterpolateElevations gives a point at (x, y) (easting,
/// northing) from w's triangles: NoElevation where they have none.
/// `scratch` serves the index's merged lists.
double ElevationOfTerrainAt(const WorkingData& w, double x, double y,
                            std::vector<std::int32_t>& scratch);

}  // namespace perfil
