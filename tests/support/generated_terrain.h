// Generated terrains and lines for comparing the indexed stages with the
// exhaustive scans: grids with shared sides, lattice points exactly on sides
// and corners, duplicate, degenerate and sliver triangles, straight and arc
// pieces that leave the terrain.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "data/working/records.h"
#include "terrain_files/seeded_random.h"

namespace perfil::testing {

struct GridShape {
  int cells = 8;          ///< cells per side; two triangles per cell
  double step = 4;        ///< metres between grid nodes
  double jitter = 0;      ///< largest move of an inner node, metres
  double originX = 0;     ///< easting of the south-west corner
  double originY = 0;     ///< northing of the south-west corner
  std::uint64_t seed = 1;
};

/// A grid of nodes (jittered inside) with each cell split by a diagonal,
/// alternately one way and the other, corners listed in mixed turning
/// directions; elevations from a smooth surface, never 0.
std::vector<TriangleRec> GridTerrain(const GridShape& shape);

/// Adds, at random places in the list: copies of existing triangles with
/// their corners rotated or reversed (duplicates), triangles with collinear
/// or repeated corners (degenerate), and very thin triangles along sides.
void AddOddities(std::vector<TriangleRec>& triangles, std::uint64_t seed, int howMany);

/// A line of `points` points over the grid's square and beyond it: some on
/// grid nodes or side midpoints, some pieces along grid lines, some arcs
/// (bulges of both signs, some above 1).
std::vector<tptLinha> WanderingLine(const GridShape& shape, int points, bool arcs,
                                    std::uint64_t seed);

/// The lines of a dtm.tri holding `line` and `triangles`, with the drawing
/// origin (originX, originY).
std::vector<std::string> TerrainFileLines(const std::vector<tptLinha>& line,
                                          const std::vector<TriangleRec>& triangles,
                                          double originX, double originY);

}  // namespace perfil::testing
