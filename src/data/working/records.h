// Records of the working data: line points, terrain triangles, profile rows.
#pragma once

#include <cstdint>
#include <string>

namespace perfil {

/// Elevation marker: a z of exactly 0 means "no elevation known". No stage can
/// represent a real elevation of 0.
inline constexpr double NoElevation = 0.0;

/// relElev of a profile/section row whose point has no elevation; drawings leave it out.
inline constexpr double NoElevationRow = -9999.0;

/// Start values of the elevation range; when they survive a row builder no
/// point of the line had an elevation.
inline constexpr long double ElevMinStart = 1e37L;
inline constexpr long double ElevMaxStart = -1e37L;

/// One point of a line (the alignment, a densified line, or a cross line).
/// Coordinates in terrain units: x easting, y northing.
struct tptLinha {
  double x = 0;  ///< easting
  double y = 0;  ///< northing
  double z = 0;  ///< elevation; exactly 0 = NoElevation
  /// 1 = a station to annotate, 0 = ordinary point. The crossing helpers of the
  /// plane geometry also use it as a result code (0 found, 3 none).
  std::int32_t flag = 0;
  /// Scratch sort key of the densification: distance (or arc length) from the
  /// start of the piece being split. Meaningless elsewhere.
  long double along = 0;
  /// Bulge of the piece from this point to the next: tan(included angle / 4),
  /// positive = counterclockwise, 0 = straight (the DXF polyline convention).
  long double bulge = 0;
  std::string label;  ///< station label, Windows-1252 bytes, may be empty
};

/// One terrain triangle; corners carry no order or orientation guarantee.
struct TriangleRec {
  double x1 = 0, y1 = 0, z1 = 0;
  double x2 = 0, y2 = 0, z2 = 0;
  double x3 = 0, y3 = 0, z3 = 0;
};

/// One row of the profile (or of the current cross section).
struct tperfil {
  /// Profile: chainage. Section: distance from the cross line's left end.
  double position = 0;
  /// elevation - ElevMin, or exactly NoElevationRow (-9999) without elevation.
  double relElev = 0;
  double elevation = 0;  ///< the point's z (0 = none)
  std::string label;
};

}  // namespace perfil
