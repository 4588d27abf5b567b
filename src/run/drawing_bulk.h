// A drawing past the entity limit. The writer counts entities and knows
// nothing else; the run knows what multiplied out to so many (the cross
// lines' spacing and widths, the stations and their rows), which is what the
// user can change, so the run's error names those.
#pragma once

#include "base/error.h"
#include "data/working/working_data.h"

namespace perfil {

/// What the drawing of `w` is made of, taken just before it is written.
DrawingBulk DrawingBulkOf(const WorkingData& w);

/// `error` (TooManyEntities) with the bulk of `w` in its facts and its English
/// reason naming the options that make the drawing big. Any other error is
/// returned as it was.
PerfilError WithDrawingBulk(const PerfilError& error, const DrawingBulk& bulk);

}  // namespace perfil
