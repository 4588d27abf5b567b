// The plane of one terrain triangle, and the scan over candidate triangles
// shared by the elevation stage and anything that feeds it candidates.
#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <vector>

#include "data/working/records.h"

namespace perfil {

/// The triangle indices 1..count in file order: the candidates of the
/// exhaustive scan. (A plain counting range; clang 14 cannot compile the
/// ranges of GCC 12's standard library.)
struct AllTriangles {
  struct iterator {
    std::int32_t index;
    std::int32_t operator*() const { return index; }
    iterator& operator++() {
      ++index;
      return *this;
    }
    bool operator!=(const iterator& other) const { return index != other.index; }
  };
  std::int32_t count = 0;
  iterator begin() const { return {1}; }
  iterator end() const { return {count + 1}; }
};

/// Elevation (terrain units) of the plane of `t` at (px, py) when the point
/// lies in `t`, sides and corners included (every barycentric weight >= 0);
/// nullopt outside it and for a degenerate triangle (zero determinant).
std::optional<long double> PlaneElevationAt(const TriangleRec& t, double px, double py);

/// Elevation at (px, py) from the last triangle of `candidates` (indices
/// into `triangles`, ascending file order) that contains the point; nullopt
/// when none does. Every candidate is tested: the last containing one wins,
/// so a point on a shared side takes the later triangle.
template <class Candidates>
std::optional<long double> LastContainingElevation(std::span<const TriangleRec> triangles,
                                                   const Candidates& candidates, double px,
                                                   double py) {
  std::optional<long double> found;
  for (const std::int32_t j : candidates) {
    if (auto z = PlaneElevationAt(triangles[static_cast<std::size_t>(j)], px, py)) found = z;
  }
  return found;
}

}  // namespace perfil
