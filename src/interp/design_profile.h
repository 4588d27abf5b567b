// The grade line laid along the profile: its elevation at every row, the
// chords that draw it, its PVIs and the grades of its tangents, all within
// the chainages the profile's rows cover.
#pragma once

#include <string>

#include "data/working/design_rows.h"
#include "data/working/working_data.h"
#include "interp/grade_line.h"

namespace perfil {

/// How far (metres, vertically) the drawn chords of a vertical curve may
/// stray from it: well under what a drawing at any usual scale can show.
inline constexpr double kDesignChordTolerance = 0.001;

/// The grade line `line` (named `name`) along rows 1..LinePointCount of `w`,
/// whose positions (chainages) are set. Nothing is drawn outside the rows'
/// first and last chainage.
DesignDrawing DesignAlongProfile(const GradeLine& line, const std::string& name,
                                 const WorkingData& w);

/// The grade line's elevation at one chainage: none outside it and where
/// its curves overlap.
std::optional<double> DesignElevationAt(const GradeLine& line, double chainage);

}  // namespace perfil
