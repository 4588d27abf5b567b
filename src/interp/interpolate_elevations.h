// Elevations of line points from the plane of the terrain triangle under them.
#pragma once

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

}  // namespace perfil
