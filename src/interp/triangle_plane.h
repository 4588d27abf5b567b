// The scan over candidate triangles shared by the elevation stage and
// anything that feeds it candidates: the last triangle that holds a point
// gives its elevation.
#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <vector>

#include "data/working/records.h"
#include "geometry/point_in_triangle.h"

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
