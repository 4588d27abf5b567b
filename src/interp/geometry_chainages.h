// The profile's chainages when the alignment came with its true geometry (a
// LandXML file): the chords that stand for a spiral are shorter than the
// spiral, so the points alone would put every station after it a little
// short of where the file has it.
#pragma once

#include <cstdint>
#include <span>
#include <vector>

#include "data/working/working_data.h"

namespace perfil {

/// The chainage of each point of LinePoints[1..LinePointCount] (entry i,
/// slot 0 unused), from startChainage at the first point. `copied` maps the
/// line to the line as read, as densification gives it (entry i: the point
/// as read that LinePoints[i] copies, 0 for a point added at a crossing);
/// empty when the line is the line as read.
///
/// Lines and arcs are the pieces themselves: they count as the profile
/// always counted them (so a line without spirals gets the very chainages a
/// terrain file's line gets). Over a piece that stands for a spiral
/// (w.lineGeometry's spiralChord) the spiral's own length counts, and a
/// point added on it takes its share in proportion to how far along the
/// chord it lies.
///
/// Empty when w.lineGeometry does not describe the line as read (a terrain
/// exchange file): the points alone then tell the chainages.
std::vector<long double> ChainagesAlongGeometry(const WorkingData& w,
                                                std::span<const std::int32_t> copied);

}  // namespace perfil
