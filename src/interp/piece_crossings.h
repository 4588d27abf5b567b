// Crossings of one piece of the line with the sides of candidate triangles,
// shared by the densification and anything that feeds it candidates.
#pragma once

#include <cstdint>
#include <span>
#include <vector>

#include "data/working/records.h"
#include "geometry/plane_geometry.h"

namespace perfil {

/// Appends to `crossings` every crossing of the piece p->q (an arc when p has
/// a bulge) with a side of the `candidates` triangles (indices into
/// `triangles`, ascending file order), triangle by triangle, sides 1->2,
/// 2->3, 3->1, in the order found. Appended records: x, y of the crossing,
/// z 0, flag 0, along 0, bulge 0, empty label. Duplicates are kept.
template <class Candidates>
void CollectPieceCrossings(const tptLinha& p, const tptLinha& q,
                           std::span<const TriangleRec> triangles, const Candidates& candidates,
                           std::vector<tptLinha>& crossings) {
  const bool isArc = p.bulge != 0;
  const ArcPiece arc = isArc ? MakeArcPiece(p, q, p.bulge) : ArcPiece{};
  tptLinha corner[3];
  tptLinha result;
  for (const std::int32_t j : candidates) {
    const TriangleRec& t = triangles[static_cast<std::size_t>(j)];
    corner[0].x = t.x1, corner[0].y = t.y1;
    corner[1].x = t.x2, corner[1].y = t.y2;
    corner[2].x = t.x3, corner[2].y = t.y3;
    for (int side = 0; side < 3; ++side) {
      const tptLinha& from = corner[side];
      const tptLinha& to = corner[(side + 1) % 3];
      if (isArc) {
        IntersectArcSide(from, to, arc, result);
      } else {
        IntersectSegments(p, q, from, to, result);
      }
      if (result.flag == kCrossingFound) crossings.push_back(result);
    }
  }
}

}  // namespace perfil
