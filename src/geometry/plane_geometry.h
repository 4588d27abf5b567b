// Plane geometry of the line and the triangle sides. All arithmetic in
// extended precision; azimuths in degrees clockwise from north (+y) towards
// east (+x), in [0, 360); arc angles in radians. Where coordinates are passed
// bare, the northing comes first.
#pragma once

#include "data/working/records.h"

namespace perfil {

/// Coordinates written into a crossing result when there is no crossing
/// (note: 1e-37, not 1e37). Callers decide by `flag` alone.
inline constexpr double NoIntersectionMark = 1e-37;
/// `flag` of a crossing result.
inline constexpr int kCrossingFound = 0;
inline constexpr int kNoCrossing = 3;

/// Pi in extended precision.
inline constexpr long double kPi = 3.141592653589793238462643383279502884L;

/// Signed included angle (radians) of an arc piece: 4 * atan(bulge).
long double IncludedAngle(long double bulge);

/// Signed radius of an arc with chord `chord` and signed included angle
/// `delta`: (chord / 2) / cos(pi/2 - delta/2); it has the sign of the bulge.
long double SignedArcRadius(long double chord, long double delta);

/// Azimuth of the direction from point 1 to point 2; a zero vector gives 0.
long double Azimuth(long double y1, long double x1, long double y2, long double x2);

/// Plane distance of a and b.
long double PlanDistance(const tptLinha& a, const tptLinha& b);

/// Signed perpendicular distance of b from the line through p and a:
/// positive when b lies right of the direction p -> a; 0 when p equals a.
long double LineOffset(const tptLinha& p, const tptLinha& a, const tptLinha& b);

/// Does the straight piece a->b cross the side c->d? All four bounds strict:
/// touching at an end, parallel or collinear pieces give no crossing.
/// Writes x, y, z (0) and flag (kCrossingFound / kNoCrossing) of `result`.
void IntersectSegments(const tptLinha& a, const tptLinha& b, const tptLinha& c,
                       const tptLinha& d, tptLinha& result);

/// Centre of the arc from point 1 to point 2 with signed radius R and signed
/// included angle delta; written into result.x and result.y.
void ArcCentre(tptLinha& result, long double y1, long double x1, long double y2, long double x2,
               long double R, long double delta);

/// Does the side c->d cross the arc piece s->e of the given bulge (nonzero)?
/// Reports at most one point. Writes x, y, z and flag of `result`.
void IntersectArcSide(const tptLinha& c, const tptLinha& d, const tptLinha& s,
                      const tptLinha& e, long double bulge, tptLinha& result);

/// What IntersectArcSide needs of an arc piece that does not depend on the
/// side, so that a piece tested against many sides is prepared once.
struct ArcPiece {
  bool hasChord = false;   ///< false when s and e coincide: nothing crosses it
  tptLinha centre;         ///< x, y of the centre as ArcCentre stores them
  long double radius = 0;  ///< |R|
  /// Azimuths (degrees) from the centre to the arc's ends, chosen so that the
  /// arc runs clockwise from `fromAzimuth` to `toAzimuth`.
  long double fromAzimuth = 0;
  long double toAzimuth = 0;
};

/// Prepares the arc piece s->e with the given bulge (nonzero).
ArcPiece MakeArcPiece(const tptLinha& s, const tptLinha& e, long double bulge);

/// IntersectArcSide on a prepared piece; same result, bit for bit, as the
/// plain call with the piece's s, e and bulge.
void IntersectArcSide(const tptLinha& c, const tptLinha& d, const ArcPiece& arc, tptLinha& result);

/// Length of the piece start->end: the chord, or the arc length when the
/// start point has a bulge.
long double SegmentLength(const tptLinha& start, const tptLinha& end);

}  // namespace perfil
