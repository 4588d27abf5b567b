// Densification of the line at the sides of the terrain triangles.
#pragma once

#include "data/working/working_data.h"

namespace perfil {

/// Inserts into LinePoints every point where a piece of the line (straight or
/// arc) crosses a triangle side, in order along the piece; arc pieces are
/// split into arcs. Inserted points: z 0, flag 0, empty label. Throws
/// PerfilError when the densified line would not fit in LinePoints.
void DensifyAtTriangleSides(WorkingData& w);

}  // namespace perfil
