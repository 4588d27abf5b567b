// The further surfaces of a run (a finished surface, a second survey) as the
// stages sample them along the ground's line: every point where the line
// crosses one of the surface's triangle sides, with the surface's elevation,
// exactly as the ground's own line is sampled. The ground (the first surface)
// stays the terrain line of the working data; these lie beside it.
#pragma once

#include <string>
#include <vector>

#include "data/working/records.h"

namespace perfil {

/// One point of a further surface's line.
struct SurfacePoint {
  /// Profile: the chainage (the profile's rows' axis). Section: the offset
  /// from the station along the cross line, negative to the left.
  double position = 0;
  double x = 0;  ///< easting
  double y = 0;  ///< northing
  double elevation = NoElevation;  ///< NoElevation (exactly 0): the surface has none here
};

/// A further surface's line across one section, left to right.
struct SurfaceSectionLine {
  std::string station;  ///< the station's label, Windows-1252 bytes
  double chainage = 0;  ///< the station's, as the ground's section table gives it
  std::vector<SurfacePoint> points;
};

/// What the run sampled of one further surface.
struct FurtherSurfaceLines {
  std::string name;  ///< the surface's name as read (UTF-8)
  /// A profile run: the surface along the line, in line order.
  std::vector<SurfacePoint> profile;
  /// A sections run: one line per station, in station order (also for a
  /// station whose cross line meets no triangle of the surface: its points
  /// then have no elevation).
  std::vector<SurfaceSectionLine> sections;
};

}  // namespace perfil
