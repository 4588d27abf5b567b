// The rules that tie the two interpolation choices to the terrain actually
// read. The window applies them whenever a choice changes, and a run applies
// them after reading the terrain file.
#pragma once

#include <cstdint>

#include "data/options/run_options.h"

namespace perfil {

/// Without a triangulation only the stations' own elevations exist: the
/// choices become "Somente Estacas" (interpMode 0) and "Manter Cota Atual"
/// (reinterpMode 1). With triangles nothing changes. True when a choice changed.
bool ApplyChoiceRules(RunOptions& options, std::int32_t triangleCount);

/// "Entre Pontos" (pointSpacing) is used unless the line is cut at the
/// triangle sides.
inline bool PointSpacingUsed(const RunOptions& options) { return options.interpMode != 1; }

}  // namespace perfil
