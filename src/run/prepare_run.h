// The options of a run converted and checked, before any file is written.
#pragma once

#include "data/working/working_data.h"

namespace perfil {

/// Converts and checks every option a run in this mode reads, in the order
/// of the option table: each number inside its range, each layer name one a
/// drawing can hold, the text size one of the table (its spelling turned
/// into the key: "2,5mm" -> "2_5mm"). Derives textHeight, exaggeration and
/// labelRowCount in `options`. Throws PerfilError(Options) naming the option,
/// its text and the fault. `linePointCapacity` bounds a section's points.
/// `landxml`: the terrain comes from a LandXML file, whose options are then
/// checked too.
RunNumbers CheckRunOptions(RunOptions& options, bool sectionMode, int linePointCapacity,
                           bool landxml = false);

/// CheckRunOptions on the working data's options and mode; the numbers go
/// to w.numbers.
void PrepareRun(WorkingData& w, bool landxml = false);

}  // namespace perfil
