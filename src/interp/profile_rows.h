// The longitudinal profile's rows and layout values.
#pragma once

#include "data/working/working_data.h"

namespace perfil {

/// Builds ProfileRows[1..LinePointCount] and sets ElevMin, ElevMax,
/// ProfileLift, GridStartChainage, shifts OriginX by -startChainage and sets
/// the flags of points bordering a stretch without elevation.
void BuildProfileRows(WorkingData& w);

}  // namespace perfil
