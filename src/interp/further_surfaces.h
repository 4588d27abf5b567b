// The further surfaces of a run sampled along the profile's line, the same
// way the ground is: the line as read, densified at the surface's own
// triangle sides (interpMode 1), each point given the surface's elevation,
// chainages counted as the ground's rows count them.
#pragma once

#include <vector>

#include "data/working/working_data.h"

namespace perfil {

/// For each of w.furtherSurfaces: its line (lines.profile) along the line
/// as read, which LinePoints[1..LinePointCount] must still hold (call before
/// the ground's densification). Every point is sampled (the line's own
/// elevations belong to the ground). Uses each surface's triangle index
/// when it has one, with results identical to the scan.
void SampleFurtherSurfacesAlongProfile(WorkingData& w);

/// [low, high] widened to hold the further surfaces' elevations drawn with
/// the ground: along the profile, or (`sections`) across the current
/// section (each surface's last section line).
void WidenRangeBySurfaces(const WorkingData& w, bool sections, long double& low,
                          long double& high);

/// The part of a profile line (positions not decreasing) between chainages
/// `from` and `to`: its points there, and where it is unbroken across
/// either end, a point at the end on the straight between its neighbours.
std::vector<SurfacePoint> ProfileLineBetween(const std::vector<SurfacePoint>& line, double from,
                                             double to);

}  // namespace perfil
