// The longitudinal profile's rows and layout values.
#pragma once

#include <span>

#include "data/working/working_data.h"

namespace perfil {

/// Builds ProfileRows[1..LinePointCount] and sets ElevMin, ElevMax,
/// ProfileLift, GridStartChainage, shifts OriginX by -startChainage and sets
/// the flags of points bordering a stretch without elevation. Row i's
/// chainage is `chainages[i]` when given (entry i, slot 0 unused; as an
/// alignment's true geometry has them), else startChainage plus the pieces
/// from the first point (chords, arcs by their bulges). With a grade line
/// (w.design) it also lays it along the rows (w.designDrawing), and the
/// elevation range holds what is drawn of it; so it holds the further
/// surfaces' lines, when they have been sampled.
void BuildProfileRows(WorkingData& w, std::span<const long double> chainages = {});

}  // namespace perfil
