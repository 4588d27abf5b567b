// The grade line: the design's elevation along the alignment, from its PVIs
// and vertical curves (data/working/grade_line_records.h).
//
// Between PVIs the grade line is straight (a tangent); at an interior PVI a
// vertical curve replaces the two tangents over its extent:
// - a parabola of lengths l1 before and l2 after the PVI: two parabolas
//   meeting at the PVI's chainage with a common grade, offset from the
//   tangents by e·(u/l1)² before and e·(v/l2)² after (u, v: distances from
//   the curve's ends), e = (g2 − g1)·l1·l2 / (2·(l1 + l2)); with
//   l1 = l2 = L/2 this is the symmetric curve, e = (g2 − g1)·L/8;
// - a circle tangent to both tangents, the exact circle (not its parabolic
//   approximation) in the plane of chainage and elevation.
//
// Units: metres. Grades are reported in percent (rise per 100 m of
// chainage); the arithmetic uses rise per metre. The grade line exists
// from the first PVI's chainage to the last one's, both included.
//
// Where two curves claim the same chainages (real files carry such pairs,
// and a curve may reach over a neighbouring PVI) the grade is not defined
// there: ElevationAt says so and overlaps() lists those stretches; the rest
// of the line keeps its elevations.
#pragma once

#include <optional>
#include <span>
#include <string>
#include <vector>

#include "data/working/grade_line_records.h"

namespace perfil {

/// A point of the grade line.
struct GradePoint {
  double chainage = 0;
  double elevation = 0;
};

/// What ElevationAt found.
enum class GradeStatus {
  Defined,        ///< `elevation` holds the grade line's elevation
  CurvesOverlap,  ///< within a stretch two vertical curves both claim
  OutsideLine,    ///< before the first PVI or after the last
};

struct GradeElevation {
  GradeStatus status = GradeStatus::OutsideLine;
  double elevation = 0;  ///< meaningful only when status is Defined
};

/// Which field of a PVI a problem concerns.
enum class PviField { Chainage, Elevation, Curve };

/// Why a list of PVIs is no grade line: the PVI (0-based index, or -1 for
/// the list as a whole), the field and the reason in English.
struct PviProblem {
  int index = -1;
  PviField field = PviField::Chainage;
  std::string reason;
};

/// The first reason why `pvis` is no grade line, or none: fewer than two
/// PVIs, a value that is not finite, chainages not strictly increasing, a
/// negative curve length or radius, a parabola with only one of its two
/// lengths, a curve at the first or the last PVI (there is no grade on its
/// outer side). Curves that overlap are no problem here (see overlaps()).
std::optional<PviProblem> CheckPvis(std::span<const Pvi> pvis);

/// One vertical curve as built, for drawing and tables.
struct VerticalCurveFacts {
  int pvi = 0;  ///< index of its PVI
  VerticalCurveKind kind = VerticalCurveKind::Parabola;
  double start = 0, end = 0;                    ///< chainages of its ends
  double startElevation = 0, endElevation = 0;  ///< on the tangents
  double gradeIn = 0, gradeOut = 0;             ///< the tangents' grades, %
  /// The curve's elevation at the PVI's chainage less the PVI's elevation:
  /// positive for a sag (the grade increases), negative for a crest.
  double midOrdinate = 0;
  double radius = 0;  ///< circles only: the radius used
  /// The high point of a crest or the low point of a sag, where the grade
  /// is 0; only when the two grades have strictly opposite signs.
  std::optional<GradePoint> turningPoint;
};

/// A stretch where the grade is not defined: the later curve (or PVI)
/// starts before the earlier one ends. Within the line, and longer than
/// kCurveTouchTolerance (shorter ones are curves that touch).
struct CurveOverlap {
  double from = 0, to = 0;
  int firstPvi = 0, secondPvi = 0;  ///< the two PVIs whose extents overlap
};

class GradeLine {
 public:
  /// Builds the line; `pvis` must pass CheckPvis (std::invalid_argument
  /// with its reason otherwise).
  explicit GradeLine(std::vector<Pvi> pvis);

  const std::vector<Pvi>& pvis() const { return pvis_; }
  double startChainage() const { return pvis_.front().chainage; }
  double endChainage() const { return pvis_.back().chainage; }

  /// The grade line's elevation at `chainage`.
  GradeElevation ElevationAt(double chainage) const;

  /// The grade of the tangent from PVI k to PVI k + 1, in %.
  double TangentGrade(int k) const;

  /// The vertical curves in PVI order (PVIs without a curve have none).
  const std::vector<VerticalCurveFacts>& curves() const { return curves_; }

  /// The stretches where the grade is not defined, ordered by their start.
  const std::vector<CurveOverlap>& overlaps() const { return overlaps_; }

  /// The line as chords for drawing: one run of points per stretch where
  /// the grade is defined (broken at every overlap), from the first PVI to
  /// the last. Tangents are single chords; each curve is cut into equal
  /// chords that stray at most `tolerance` metres (vertically) from it,
  /// unless that would take more than kMaxChordsPerStretch chords between
  /// two of its ends or its PVI. Throws std::invalid_argument unless
  /// `tolerance` is a positive number.
  std::vector<std::vector<GradePoint>> Chords(double tolerance) const;

  static constexpr long kMaxChordsPerStretch = 100000;

 private:
  /// The part of the line that holds a chainage: a curve (index into
  /// curves_) or else the tangent from PVI `tangent`.
  struct Part {
    int curve = -1;
    int tangent = 0;
  };
  bool InOverlap(long double x) const;
  /// Which part holds `x`, a chainage of the line outside every overlap.
  Part PartAt(long double x) const;
  long double ElevationOn(Part part, long double x) const;
  /// The largest |z''| of the part about `x`'s side of its PVI (0: straight).
  long double Bending(Part part, long double x) const;

  /// Elevation on curve `c` at a chainage inside it.
  long double CurveElevation(const VerticalCurveFacts& c, long double x) const;

  std::vector<Pvi> pvis_;
  std::vector<long double> grades_;  ///< per tangent, rise per metre
  std::vector<VerticalCurveFacts> curves_;
  std::vector<int> curveOf_;  ///< per PVI: index into curves_, or -1
  /// Circles: the centre and the side (+1 sag, -1 crest), per curve.
  struct CircleShape {
    long double centreX = 0, centreZ = 0, radius = 0, side = 0;
  };
  std::vector<CircleShape> circles_;
  std::vector<CurveOverlap> overlaps_;
};

}  // namespace perfil
