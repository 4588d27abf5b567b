#include "interp/densify.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <vector>

#include "geometry/plane_geometry.h"
#include "geometry/triangle_index.h"
#include "interp/piece_crossings.h"
#include "interp/triangle_plane.h"

namespace perfil {

namespace {

using LD = long double;

/// Marks a crossing already taken by an ordering round.
constexpr LD kTakenAlong = 1e37L;

/// The working lists of one call, allocated once and reused for every piece.
struct WorkingLists {
  std::vector<tptLinha> crossings;  ///< every crossing, in the order found
  std::vector<tptLinha> distinct;   ///< the crossings, exact duplicates dropped
  std::vector<tptLinha> ordered;    ///< the distinct crossings by distance from the piece start
  std::vector<std::size_t> order;   ///< index scratch of the two sorts
  std::vector<char> keep;           ///< scratch of the duplicate removal
  std::vector<tptLinha> line;       ///< the densified line being built
};

/// lists.distinct: the crossings in order, without those whose x and y
/// both equal a crossing taken before. A side shared by two triangles gives
/// the same point twice.
void RemoveExactDuplicates(WorkingLists& lists) {
  const std::vector<tptLinha>& found = lists.crossings;
  lists.keep.assign(found.size(), 0);
  lists.order.clear();
  for (std::size_t i = 0; i < found.size(); ++i) {
    // A coordinate that is not a number equals nothing: such a point is never a duplicate.
    if (std::isnan(found[i].x) || std::isnan(found[i].y)) {
      lists.keep[i] = 1;
    } else {
      lists.order.push_back(i);
    }
  }
  // Equal points end up next to each other, the first found leading its group.
  std::sort(lists.order.begin(), lists.order.end(), [&](std::size_t a, std::size_t b) {
    if (found[a].x != found[b].x) return found[a].x < found[b].x;
    if (found[a].y != found[b].y) return found[a].y < found[b].y;
    return a < b;
  });
  for (std::size_t k = 0; k < lists.order.size(); ++k) {
    const tptLinha& here = found[lists.order[k]];
    const bool sameAsPrevious =
        k > 0 && found[lists.order[k - 1]].x == here.x && found[lists.order[k - 1]].y == here.y;
    if (!sameAsPrevious) lists.keep[lists.order[k]] = 1;
  }
  lists.distinct.clear();
  for (std::size_t i = 0; i < found.size(); ++i) {
    if (lists.keep[i]) lists.distinct.push_back(found[i]);
  }
}

/// `along` of each crossing on an arc piece: its arc length from P.
void MeasureAlongArc(const tptLinha& p, const tptLinha& q, LD b, std::vector<tptLinha>& points) {
  const LD chord = PlanDistance(p, q);
  const LD delta = IncludedAngle(b);
  LD radius = SignedArcRadius(chord, delta);
  tptLinha centre;
  ArcCentre(centre, p.y, p.x, q.y, q.x, radius, delta);
  radius = std::fabs(radius);
  const LD a0 = Azimuth(p.y, p.x, centre.y, centre.x);
  const LD rot = a0 > 180 ? 360 - a0 : -a0;
  for (tptLinha& c : points) {
    const LD hc = PlanDistance(c, p) / 2;
    const LD h = std::sqrt(std::fabs(radius * radius - hc * hc));
    // Central angle of the chord P->C; at most a half turn (h 0 gives
    // atan(inf), a half turn).
    LD theta = 2 * std::atan(hc / h);
    // d: clockwise angle from the direction P->K to P->C. Beyond the point
    // opposite P the chord's angle is the complement of the arc's.
    LD d = Azimuth(p.y, p.x, c.y, c.x) + rot;
    if (d >= 360) d -= 360;
    if (d < 0) d += 360;
    if (b > 0 && d > 180) theta = 2 * kPi - theta;
    if (b < 0 && d < 180) theta = 2 * kPi - theta;
    c.along = std::fabs(theta * radius);
  }
}

/// `along` of each distinct crossing: its distance from P along the piece.
void MeasureAlong(const tptLinha& p, const tptLinha& q, LD b, std::vector<tptLinha>& points) {
  if (b == 0) {
    for (tptLinha& c : points) c.along = PlanDistance(c, p);
  } else {
    MeasureAlongArc(p, q, b, points);
  }
}

/// lists.ordered: the distinct crossings by `along`, equal distances keeping
/// their order in lists.distinct. A distance that is not below the taken-marker (or
/// not a number) is never the smallest: such crossings follow the others in
/// their own order.
void OrderByAlong(WorkingLists& lists) {
  const std::vector<tptLinha>& points = lists.distinct;
  lists.order.clear();
  for (std::size_t i = 0; i < points.size(); ++i) {
    if (points[i].along < kTakenAlong) lists.order.push_back(i);
  }
  const std::size_t rankable = lists.order.size();
  for (std::size_t i = 0; i < points.size(); ++i) {
    if (!(points[i].along < kTakenAlong)) lists.order.push_back(i);
  }
  const auto firstUnrankable = lists.order.begin() + static_cast<std::ptrdiff_t>(rankable);
  std::sort(lists.order.begin(), firstUnrankable, [&](std::size_t a, std::size_t b) {
    if (points[a].along != points[b].along) return points[a].along < points[b].along;
    return a < b;
  });
  lists.ordered.clear();
  for (const std::size_t i : lists.order) lists.ordered.push_back(points[i]);
}

/// Bulge of a piece of the split arc from u to v, `length` long along the
/// arc, with the sign of the whole arc's bulge b.
LD SplitBulge(const tptLinha& u, const tptLinha& v, LD radius, LD b, LD length) {
  const LD hc = PlanDistance(u, v) / 2;
  const LD h = std::sqrt(std::fabs(radius * radius - hc * hc));
  // The chord alone names the shorter of its two arcs (at most a half turn);
  // a piece longer than a half circle is the other one, or the split line
  // would bend back the wrong way round.
  LD theta = 2 * std::atan(hc / h);
  if (length > kPi * radius) theta = 2 * kPi - theta;
  LD bulge = std::tan(theta / 4);
  if (b < 0 && bulge != 0) bulge = -bulge;
  return bulge;
}

/// The arc P->Q split at the ordered crossings: each new piece's
/// bulge goes to the point that starts it (the first to P's copy).
void SetSplitBulges(tptLinha& pCopy, std::vector<tptLinha>& ordered, const tptLinha& p,
                    const tptLinha& q, LD b) {
  const LD radius = std::fabs(SignedArcRadius(PlanDistance(p, q), IncludedAngle(b)));
  pCopy.bulge = SplitBulge(pCopy, ordered.front(), radius, b, ordered.front().along);
  for (std::size_t i = 0; i + 1 < ordered.size(); ++i) {
    ordered[i].bulge =
        SplitBulge(ordered[i], ordered[i + 1], radius, b, ordered[i + 1].along - ordered[i].along);
  }
  ordered.back().bulge =
      SplitBulge(ordered.back(), q, radius, b, SegmentLength(p, q) - ordered.back().along);
}

}  // namespace

void DensifyAtTriangleSides(WorkingData& w, std::vector<std::int32_t>* copied) {
  if (copied != nullptr) copied->assign(1, 0);
  // An empty line stays empty (there is no first point to start from).
  if (w.LinePointCount <= 0) return;
  if (copied != nullptr) copied->push_back(1);

  const AllTriangles allTriangles{w.TriangleCount};
  const TriangleIndex* index = UsableTriangleIndex(w);
  std::vector<std::int32_t> candidates;
  WorkingLists lists;
  lists.line.push_back(w.LinePoints[1]);
  // The whole line is measured even past the capacity, so that the error
  // names the size it would need; points are no longer kept by then.
  long long needed = 1;
  const long long capacity = w.capacity.linePoints;

  for (std::int32_t k = 2; k <= w.LinePointCount; ++k) {
    const tptLinha& p = w.LinePoints[static_cast<std::size_t>(k - 1)];
    const tptLinha& q = w.LinePoints[static_cast<std::size_t>(k)];
    const LD b = p.bulge;

    lists.crossings.clear();
    const TriangleCandidates near =
        index != nullptr ? index->AlongPiece(p, q, candidates) : TriangleCandidates{true, {}};
    if (near.all) {
      CollectPieceCrossings(p, q, w.Triangles, allTriangles, lists.crossings);
    } else {
      CollectPieceCrossings(p, q, w.Triangles, near.list, lists.crossings);
    }
    if (!lists.crossings.empty()) RemoveExactDuplicates(lists);
    const std::size_t inserted = lists.crossings.empty() ? 0 : lists.distinct.size();
    needed += static_cast<long long>(inserted) + 1;
    if (needed > capacity) continue;

    if (inserted > 0) {
      MeasureAlong(p, q, b, lists.distinct);
      OrderByAlong(lists);
      if (b != 0) SetSplitBulges(lists.line.back(), lists.ordered, p, q, b);
      lists.line.insert(lists.line.end(), lists.ordered.begin(), lists.ordered.end());
      if (copied != nullptr) copied->insert(copied->end(), lists.ordered.size(), 0);
    }
    lists.line.push_back(q);
    if (copied != nullptr) copied->push_back(k);
  }

  w.GrowLine(needed, "densified line");
  std::move(lists.line.begin(), lists.line.end(), w.LinePoints.begin() + 1);
  w.LinePointCount = static_cast<std::int32_t>(lists.line.size());
}

}  // namespace perfil
