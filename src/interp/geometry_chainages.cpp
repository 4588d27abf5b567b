#include "interp/geometry_chainages.h"

#include <cstddef>

#include "geometry/plane_geometry.h"

namespace perfil {

namespace {

using LD = long double;

/// Entry i: the point as read that LinePoints[i] copies (0: added).
std::vector<std::int32_t> PointsAsRead(std::size_t n, std::span<const std::int32_t> copied) {
  if (!copied.empty()) return {copied.begin(), copied.end()};
  std::vector<std::int32_t> identity(n + 1, 0);
  for (std::size_t i = 1; i <= n; ++i) identity[i] = static_cast<std::int32_t>(i);
  return identity;
}

}  // namespace

std::vector<long double> ChainagesAlongGeometry(const WorkingData& w,
                                                std::span<const std::int32_t> copied) {
  const auto n = static_cast<std::size_t>(w.LinePointCount);
  if (w.lineGeometry.empty() || (copied.empty() && w.lineGeometry.size() != n + 1) ||
      (!copied.empty() && copied.size() != n + 1)) {
    return {};
  }
  const std::size_t asReadCount = w.lineGeometry.size() - 1;
  const std::vector<std::int32_t> asRead = PointsAsRead(n, copied);
  const auto point = [&w](std::size_t i) -> const tptLinha& { return w.LinePoints[i]; };
  // A point as read that densification did not copy means another line.
  const auto known = [&](std::size_t i) { return asRead[i] > 0 && static_cast<std::size_t>(asRead[i]) <= asReadCount; };
  if (n == 0) return std::vector<LD>(1, 0);
  if (!known(1) || !known(n)) return {};

  std::vector<LD> chainage(n + 1, 0);
  chainage[1] = w.numbers.startChainage;
  // From each point as read to the next, with the points added between.
  std::size_t from = 1;
  while (from < n) {
    std::size_t to = from + 1;
    while (to <= n && asRead[to] == 0) ++to;
    if (to > n || !known(to)) return {};
    const AlignmentPointGeometry& a = w.lineGeometry[static_cast<std::size_t>(asRead[from])];
    const AlignmentPointGeometry& b = w.lineGeometry[static_cast<std::size_t>(asRead[to])];
    if (!a.spiralChord) {
      // As the profile counts a line's pieces (sub-arcs by their bulges).
      for (std::size_t i = from + 1; i <= to; ++i) {
        chainage[i] = chainage[i - 1] + SegmentLength(point(i - 1), point(i));
      }
    } else {
      std::vector<LD> partial{0};
      for (std::size_t i = from + 1; i <= to; ++i) {
        partial.push_back(partial.back() + SegmentLength(point(i - 1), point(i)));
      }
      const LD spiral = b.along - a.along;
      for (std::size_t i = from + 1; i < to; ++i) {
        const LD share = partial.back() > 0 ? partial[i - from] / partial.back() : 0;
        chainage[i] = chainage[from] + share * spiral;
      }
      chainage[to] = chainage[from] + spiral;
    }
    from = to;
  }
  return chainage;
}

}  // namespace perfil
