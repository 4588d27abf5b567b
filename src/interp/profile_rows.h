// The longitudinal profile's rows and layout values.
#pragma once

#include "data/working/working_data.h"

namespace perfil {

/// Builds ProfileRows[1..LinePointCount] and sets ElevMin, ElevMax,
/// ProfileLift, GridStartChainage, shifts OriginX by -startChainage and sets
/// the flags of points bordering a stretch without elevation. With a grade
/// line (w.design) it also lays it along the rows (w.designDrawing), and the
/// elevation range holds what is drawn of it.
void BuildProfileRows(WorkingData& w);

}  // namespace perfil
