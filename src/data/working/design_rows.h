// The grade line as the profile drawing, its bands and the table show it:
// what interp/ computes along the profile's rows and dxf/ draws without
// computing anything. Chainages are the rows' (the profile's chainage axis),
// elevations in metres.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "data/working/grade_line_records.h"
#include "data/working/records.h"

namespace perfil {

/// A point of the grade line as drawn.
struct DesignVertex {
  double chainage = 0;
  double elevation = 0;
};

/// A PVI within the profile's chainages, with what its mark says.
struct PviMark {
  double chainage = 0;
  double elevation = 0;
  VerticalCurve curve;  ///< as read; None for a bare vertex
  /// The curve's horizontal length (both parabola halves, or the circle's
  /// extent along the chainage); 0 without a curve.
  double curveLength = 0;
};

/// The grade of one tangent, written along it where it is drawn.
struct TangentGradeMark {
  double chainage = 0;   ///< where the text stands: the middle of the drawn tangent
  double elevation = 0;  ///< of the grade line there
  double percent = 0;    ///< rise per 100 m of chainage
};

/// A stretch where two vertical curves claim the same chainages: no grade.
struct DesignOverlap {
  double from = 0;
  double to = 0;
};

/// The grade line along one profile.
struct DesignDrawing {
  std::string name;  ///< the grade line's (UTF-8)
  /// Per profile row (index as ProfileRows; slot 0 unused): the grade line's
  /// elevation at the row's chainage; none outside the grade line and where
  /// curves overlap.
  std::vector<std::optional<double>> rowElevation;
  /// The line as chords, one run per stretch where the grade is defined,
  /// within the profile's chainages.
  std::vector<std::vector<DesignVertex>> pieces;
  std::vector<PviMark> pvis;
  std::vector<TangentGradeMark> grades;
  std::vector<DesignOverlap> overlaps;  ///< all of the line's, in chainage order
  /// The lowest and highest elevation drawn (chords and PVIs), when
  /// anything is drawn (`drawn`).
  bool drawn = false;
  double lowest = 0;
  double highest = 0;
};

/// Cut (+: the terrain above the grade line) or fill (−) at a row: terrain
/// less grade; none without either.
inline std::optional<double> CutFill(double terrain, const std::optional<double>& grade) {
  if (!grade || terrain == NoElevation) return std::nullopt;
  return terrain - *grade;
}

}  // namespace perfil
