// The profile drawn anew for a stretch of its chainage: the sheets on paper
// each hold one stretch as a whole drawing (its own elevation range, axis,
// grid and band rows with their names), made by the very stages that made
// the drawing, on the rows of that stretch.
#pragma once

#include <memory>

#include "data/working/working_data.h"
#include "picture/sheet_plan.h"

namespace perfil {

/// The stretches of the profile `w` holds once its drawing is made (its line
/// with elevations, its rows and options); keeps a copy of the line.
std::shared_ptr<const ProfileStretches> StretchesOf(const WorkingData& w);

}  // namespace perfil
