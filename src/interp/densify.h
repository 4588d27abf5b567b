// Densification of the line at the sides of the terrain triangles.
#pragma once

#include <cstdint>
#include <vector>

#include "data/working/working_data.h"

namespace perfil {

/// Inserts into LinePoints every point where a piece of the line (straight or
/// arc) crosses a triangle side, in order along the piece; arc pieces are
/// split into arcs. Inserted points: z 0, flag 0, empty label. Throws
/// PerfilError when the densified line would not fit in LinePoints.
/// `copied`, when given, receives for each point of the new line (entry i
/// for LinePoints[i], slot 0 unused) the index of the point of the old line
/// it copies, or 0 for a point inserted at a crossing.
void DensifyAtTriangleSides(WorkingData& w, std::vector<std::int32_t>* copied = nullptr);

}  // namespace perfil
