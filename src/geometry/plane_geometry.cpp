#include "geometry/plane_geometry.h"

#include <cmath>
#include <limits>

#include "geometry/trig.h"

namespace perfil {

// Every result here is defined in terms of 80-bit arithmetic; a platform
// with a shorter long double would shift the crossings and the duplicates.
static_assert(std::numeric_limits<long double>::digits == 64,
              "long double must be the 80-bit extended type");

namespace {

using LD = long double;

/// Squared plane distance of two coordinate pairs, in extended precision.
LD SquaredDistance(LD ax, LD ay, LD bx, LD by) {
  const LD dx = ax - bx;
  const LD dy = ay - by;
  return dx * dx + dy * dy;
}

void SetNoCrossing(tptLinha& result) {
  result.x = NoIntersectionMark;
  result.y = NoIntersectionMark;
  result.z = 0;
  result.flag = kNoCrossing;
}

void SetCrossing(tptLinha& result, LD x, LD y) {
  result.x = static_cast<double>(x);
  result.y = static_cast<double>(y);
  result.z = 0;
  result.flag = kCrossingFound;
}

/// Brings an azimuth shifted by a rotation back into [0, 360).
LD WrapDegrees(LD a) {
  if (a >= 360) a -= 360;
  if (a < 0) a += 360;
  return a;
}

}  // namespace

long double IncludedAngle(long double bulge) { return 4 * std::atan(bulge); }

long double SignedArcRadius(long double chord, long double delta) {
  return (chord / 2) / CosL(kPi / 2 - delta / 2);
}

long double Azimuth(long double y1, long double x1, long double y2, long double x2) {
  const LD dN = y2 - y1;
  const LD dE = x2 - x1;
  // The rules are applied in order and a later one overrides an earlier one;
  // together they cover every direction, the zero vector giving 0.
  LD az = 0;
  LD r = 0;
  if (dN == 0 && dE == 0) az = 0;
  if (dN != 0) {
    r = std::fabs(std::atan(dE / dN) / kPi * 180);
    az = r;
  }
  if (dE == 0 && dN < 0) az = 180;
  if (dE == 0 && dN > 0) az = 0;
  if (dN == 0 && dE > 0) az = 90;
  if (dN == 0 && dE < 0) az = 270;
  if (dE < 0 && dN > 0) az = 360 - r;
  if (dE < 0 && dN < 0) az = r + 180;
  if (dE > 0 && dN < 0) az = 180 - r;
  if (dE > 0 && dN > 0) az = r;
  return az;
}

long double PlanDistance(const tptLinha& a, const tptLinha& b) {
  return std::sqrt(SquaredDistance(a.x, a.y, b.x, b.y));
}

long double LineOffset(const tptLinha& p, const tptLinha& a, const tptLinha& b) {
  const LD cross = (LD{a.x} - p.x) * (LD{b.y} - p.y) - (LD{b.x} - p.x) * (LD{a.y} - p.y);
  const LD len = PlanDistance(p, a);
  return len != 0 ? -cross / len : 0;
}

void IntersectSegments(const tptLinha& a, const tptLinha& b, const tptLinha& c, const tptLinha& d,
                       tptLinha& result) {
  const LD abx = LD{b.x} - a.x, aby = LD{b.y} - a.y;
  const LD cdx = LD{d.x} - c.x, cdy = LD{d.y} - c.y;
  const LD acx = LD{c.x} - a.x, acy = LD{c.y} - a.y;

  const LD den = cdx * aby - cdy * abx;
  const LD nt = cdx * acy - cdy * acx;
  const LD nu = abx * acy - aby * acx;
  const LD t = (nt == 0 || den == 0) ? 0 : nt / den;
  const LD u = (nu == 0 || den == 0) ? 0 : nu / den;
  // Strict on all four bounds: a crossing at a line point or at a triangle
  // corner is not a new point, and parallel pieces (den 0) never cross.
  if (!(t > 0 && t < 1 && u > 0 && u < 1)) {
    SetNoCrossing(result);
    return;
  }
  // The point comes from the two line equations, not from t.
  const LD a1 = -aby, b1 = abx, c1 = -(a1 * a.x) - b1 * a.y;
  const LD a2 = -cdy, b2 = cdx, c2 = -(a2 * c.x) - b2 * c.y;
  const LD q = a1 * b2 - a2 * b1;
  SetCrossing(result, -(c1 * b2 - b1 * c2) / q, -(a1 * c2 - a2 * c1) / q);
}

void ArcCentre(tptLinha& result, long double y1, long double x1, long double y2, long double x2,
               long double R, long double delta) {
  const LD c = std::sqrt(SquaredDistance(x2, y2, x1, y1));
  LD h = std::sqrt(std::fabs(R * R - (c / 2) * (c / 2)));
  // Left of the chord for a counterclockwise arc of at most a half turn;
  // a longer arc has its centre on the other side.
  if (R >= 0) h = -h;
  if (std::fabs(delta) > kPi) h = -h;
  LD theta = Azimuth(y1, x1, y2, x2) + 90;
  if (theta >= 360) theta -= 360;
  theta = theta * kPi / 180;
  result.y = static_cast<double>(y1 + (y2 - y1) / 2 + h * CosL(theta));
  result.x = static_cast<double>(x1 + (x2 - x1) / 2 + h * SinL(theta));
}

ArcPiece MakeArcPiece(const tptLinha& s, const tptLinha& e, long double bulge) {
  ArcPiece arc;
  const LD chord = PlanDistance(s, e);
  arc.hasChord = chord != 0;
  const LD delta = IncludedAngle(bulge);
  const LD R = SignedArcRadius(chord, delta);
  ArcCentre(arc.centre, s.y, s.x, e.y, e.x, R, delta);
  arc.radius = std::fabs(R);
  const LD toS = Azimuth(arc.centre.y, arc.centre.x, s.y, s.x);
  const LD toE = Azimuth(arc.centre.y, arc.centre.x, e.y, e.x);
  // Azimuths grow clockwise: a clockwise arc runs from s to e, a
  // counterclockwise one from e back to s.
  arc.fromAzimuth = bulge < 0 ? toS : toE;
  arc.toAzimuth = bulge < 0 ? toE : toS;
  return arc;
}

void IntersectArcSide(const tptLinha& c, const tptLinha& d, const ArcPiece& arc, tptLinha& result) {
  if (!arc.hasChord || PlanDistance(c, d) == 0) {
    SetNoCrossing(result);
    return;
  }
  const tptLinha& k = arc.centre;
  const LD radius = arc.radius;
  if (std::fabs(LineOffset(c, d, k)) > radius) {
    SetNoCrossing(result);
    return;
  }

  const LD cdx = LD{d.x} - c.x, cdy = LD{d.y} - c.y;
  const LD A = cdx * cdx + cdy * cdy;
  const LD B = 2 * (cdx * (LD{c.x} - k.x) + cdy * (LD{c.y} - k.y));
  const LD C = LD{k.x} * k.x + LD{k.y} * k.y + LD{c.x} * c.x + LD{c.y} * c.y -
               2 * (LD{k.x} * c.x + LD{k.y} * c.y) - radius * radius;
  const LD disc = B * B - 4 * A * C;
  if (disc < 0) {
    SetNoCrossing(result);
    return;
  }
  const LD root = std::sqrt(disc);
  const LD ts[2] = {A == 0 ? 0 : (-B + root) / (2 * A), A == 0 ? 0 : (-B - root) / (2 * A)};

  const LD rot = arc.fromAzimuth > 180 ? 360 - arc.fromAzimuth : -arc.fromAzimuth;
  const LD toRotated = WrapDegrees(arc.toAzimuth + rot);
  for (const LD t : ts) {
    const LD ix = c.x + t * cdx;
    const LD iy = c.y + t * cdy;
    // A point beyond either end of the side sees one of the two directions
    // reversed; on the side both agree.
    const LD fromStart = Azimuth(c.y, c.x, iy, ix);
    const LD toEnd = Azimuth(iy, ix, d.y, d.x);
    if (!(std::fabs(fromStart - toEnd) < 1)) continue;
    // On the arc when it lies clockwise from the F end and short of the T
    // end: F itself counts, T does not.
    const LD g = WrapDegrees(Azimuth(k.y, k.x, iy, ix) + rot);
    if (!(toRotated > g)) continue;
    SetCrossing(result, ix, iy);
    return;
  }
  SetNoCrossing(result);
}

void IntersectArcSide(const tptLinha& c, const tptLinha& d, const tptLinha& s, const tptLinha& e,
                      long double bulge, tptLinha& result) {
  IntersectArcSide(c, d, MakeArcPiece(s, e, bulge), result);
}

long double SegmentLength(const tptLinha& start, const tptLinha& end) {
  const LD c = PlanDistance(start, end);
  if (start.bulge == 0) return c;
  const LD delta = IncludedAngle(start.bulge);
  return std::fabs(delta * SignedArcRadius(c, delta));
}

}  // namespace perfil
