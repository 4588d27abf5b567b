// The further surfaces on the profile and in every section: each its line,
// broken where it has no elevation, on its own layer, named beside its
// first point. Drawn from the lines the run sampled (w.furtherSurfaces), in
// the frame of the ground's rows; nothing is drawn without them.
#pragma once

#include "data/working/working_data.h"
#include "dxf/drawing_state.h"
#include "dxf/dxf_writer.h"

namespace perfil {

/// Profile: each surface's line along the profile. Sections: each
/// surface's line across the current section (its last section line), at
/// its offsets from the centre line.
void WriteFurtherSurfaces(const WorkingData& w, const DrawingState& s, DxfWriter& dxf);

}  // namespace perfil
