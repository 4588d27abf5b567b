// The grade line (the design's vertical alignment) as its sources give it:
// points of vertical intersection (PVIs) in chainage order, each interior
// one with the vertical curve that rounds its change of grade. The readers
// fill these records; interp/grade_line.h turns them into elevations.
//
// Units: metres (chainage along the alignment, elevation); a reader of feet
// converts before filling them.
#pragma once

#include <string>
#include <vector>

namespace perfil {

/// How the grade line turns at a PVI.
enum class VerticalCurveKind {
  None,      ///< a bare vertex: the two tangents meet at the PVI
  Parabola,  ///< a parabola: `lengthIn` before the PVI, `lengthOut` after
             ///< (equal halves for the usual symmetric curve)
  Circle,    ///< a circular arc tangent to both grades
};

/// The vertical curve at one PVI. Lengths are horizontal (along the
/// chainage) in metres.
struct VerticalCurve {
  VerticalCurveKind kind = VerticalCurveKind::None;
  /// Parabola: the horizontal lengths from its start to the PVI and from
  /// the PVI to its end (L/2 and L/2 for a symmetric curve of length L).
  double lengthIn = 0;
  double lengthOut = 0;
  /// Circle: its radius, when above 0; otherwise `arcLength`, the length
  /// along the arc, gives the radius (arc length / change of angle).
  double radius = 0;
  double arcLength = 0;
};

/// A symmetric parabola of horizontal length `length` (0: no curve).
inline VerticalCurve SymmetricParabola(double length) {
  VerticalCurve c;
  if (length > 0) {
    c.kind = VerticalCurveKind::Parabola;
    c.lengthIn = length / 2;
    c.lengthOut = length / 2;
  }
  return c;
}

/// Curves whose ends come closer than this (metres) are taken to touch,
/// not to overlap: chainages and lengths typed in decimals ("100.1", "40.4")
/// do not add up exactly in binary, and a design's touching curves must not
/// turn into a refusal or a stretch without grade over a rounding error.
inline constexpr double kCurveTouchTolerance = 1e-6;

/// One point of vertical intersection.
struct Pvi {
  double chainage = 0;   ///< metres along the alignment
  double elevation = 0;  ///< metres; any value (0 is a real elevation here)
  VerticalCurve curve;   ///< None at the first and the last PVI
};

/// A grade line as its source names it: a LandXML ProfAlign (its name, UTF-8)
/// or a table of PVIs (the file's name).
struct DesignProfile {
  std::string name;
  std::vector<Pvi> pvis;
};

}  // namespace perfil
