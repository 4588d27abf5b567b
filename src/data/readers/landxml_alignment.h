// An alignment's geometry (lines, circular arcs, clothoid spirals) turned
// into the points of a line: a station every so many metres and at every
// point where the geometry changes, arcs as bulges, spirals as short chords.
#pragma once

#include <cstddef>
#include <limits>
#include <span>
#include <string>
#include <vector>

#include "data/working/alignment_geometry.h"
#include "data/working/records.h"

namespace perfil {

struct PlanPoint {
  long double x = 0;  ///< easting, metres
  long double y = 0;  ///< northing, metres
};

struct AlignmentElement {
  enum class Kind { Line, Curve, Spiral };
  Kind kind = Kind::Line;
  PlanPoint start, end;
  PlanPoint centre;          ///< Curve
  long double delta = 0;     ///< Curve: included angle, radians, counterclockwise positive
  long double radius = 0;    ///< Curve
  long double length = 0;    ///< along the element, metres
  long double startCurvature = 0, endCurvature = 0;  ///< Spiral: 1/radius, counterclockwise positive
  std::string startName, endName;  ///< the points' names (Windows-1252), may be empty
  long line = 0;                   ///< where the element starts in the file
};

/// A station equation: from `internal` (staStart + distance along) on, the
/// stations count on from `ahead`.
struct StationEquation {
  long double internal = 0;
  long double ahead = 0;
};

struct AlignmentGeometry {
  std::vector<AlignmentElement> elements;
  long double startStation = 0;
  std::vector<StationEquation> equations;  ///< by internal station
};

/// The station counted at internal station `internal` (staStart + distance
/// along), through the equations (sorted by internal station).
long double StationOfInternal(std::span<const StationEquation> equations, long double internal);

/// The internal station of a station `station` counted through the
/// equations: in the first stretch between equations, from `stretch` on
/// (0: before the first equation; k: after the k-th), whose stations hold
/// it beyond internal station `after`; `stretch` becomes that one, so
/// stations read in order along the alignment are found in order where
/// stretches count the same stations twice (an equation whose ahead station
/// is less than its back one). Before the first stretch and after the last,
/// the count runs on. A station that no stretch from `stretch` on holds is
/// taken in stretch `stretch` (it lies before it).
long double InternalOfStation(std::span<const StationEquation> equations, long double station,
                              std::size_t& stretch,
                              long double after = -std::numeric_limits<long double>::infinity());

/// An interval station nearer than this (metres) to a point the file names
/// (an element end, a station equation) is that point: the file's name wins.
inline constexpr long double kTwinStationTolerance = 0.005L;

/// The line's points: stations (flag 1, the point's name or else its station
/// as label) every `interval` metres of station and at every element end
/// and station equation; spirals as chords (flag 0) no farther than
/// `tolerance` from the curve. `geometry`, when given, receives what the
/// elements say of each point (entry i for point i - 1 of the result, slot 0
/// unused): station or chord vertex, its distance along the true geometry,
/// the direction of travel there. Throws std::invalid_argument, saying why,
/// when elements do not join or a spiral's length and curvatures do not lead
/// from its start to its end, or when the line would have more than `most`
/// points.
std::vector<tptLinha> AlignmentPoints(const AlignmentGeometry& g, long double interval,
                                      long double tolerance, std::size_t most,
                                      AlignmentPointsGeometry* geometry = nullptr);

/// The direction of travel at `s` metres along element `e` (clamped to the
/// element): along a line, square to the radius on an arc, the spiral's own
/// heading turned onto its Start and End. Throws std::invalid_argument for an
/// element of no length.
TravelDirection ElementDirection(const AlignmentElement& e, long double s);

/// The bulge of an arc of included angle `delta` (tan(delta / 4)).
long double BulgeOfAngle(long double delta);

/// The signed included angle of the arc from `start` to `end` about `centre`,
/// counterclockwise when `counterclockwise`, in (0, 2 pi] either way.
long double ArcAngle(PlanPoint centre, PlanPoint start, PlanPoint end, bool counterclockwise);

}  // namespace perfil
