/*
 * Generates terrains and lines from a seed for the tests. GridTerrain lays a square grid whose
 * inner nodes are jittered and splits each cell into two triangles taking elevations from a smooth
 * surface. AddOddities inserts degenerate or duplicate copies of chosen triangles at random
 * places. WanderingLine picks points at nodes, side midpoints, on the previous point's grid line
 * or anywhere around the grid. TerrainFileLines writes a line and triangles as terrain file lines
 * through TerrainFileWriter.
 */
#include "support/generated_terrain.h"

#include <cmath>
#include <string>
#include <utility>

#include "terrain_files/terrain_file_writer.h"

namespace perfil::testing {
namespace {

// Elevations stay within 95 to 105: 100 plus at most 3 plus at most 2.
double Surface(double x, double y) { return 100 + 3 * std::sin(x * 0.3) + 2 * std::cos(y * 0.2); }

struct Node {
  double x, y;
};

}  // namespace

std::vector<TriangleRec> GridTerrain(const GridShape& s) {
  SeededRandom rng(s.seed);
  // Nodes are stored row by row, so node (i, j) has index j * n + i.
  const int n = s.cells + 1;
  std::vector<Node> nodes;
  for (int j = 0; j < n; ++j) {
    for (int i = 0; i < n; ++i) {
      // Border nodes are not jittered, so the outline stays the square from the origin to origin +
      // cells * step.
      const bool edge = i == 0 || j == 0 || i == s.cells || j == s.cells;
      const double jx = edge ? 0 : (rng.Unit() * 2 - 1) * s.jitter;
      const double jy = edge ? 0 : (rng.Unit() * 2 - 1) * s.jitter;
      nodes.push_back({s.originX + i * s.step + jx, s.originY + j * s.step + jy});
    }
  }
  const auto corner = [&](TriangleRec& t, int k, int node) {
    const Node& p = nodes[static_cast<std::size_t>(node)];
    const double z = Surface(p.x - s.originX, p.y - s.originY);
    if (k == 0) t.x1 = p.x, t.y1 = p.y, t.z1 = z;
    if (k == 1) t.x2 = p.x, t.y2 = p.y, t.z2 = z;
    if (k == 2) t.x3 = p.x, t.y3 = p.y, t.z3 = z;
  };
  std::vector<TriangleRec> out;
  for (int j = 0; j < s.cells; ++j) {
    for (int i = 0; i < s.cells; ++i) {
      // a, b, c, d are the cell's south-west, south-east, north-east and north-west nodes; with
      // cells 20 the first cell has 0, 1, 22, 21. Odd cells (i + j odd) split along b-d, the
      // others along a-c.
      const int a = j * n + i, b = a + 1, c = a + n + 1, d = a + n;
      const bool flip = (i + j) % 2 == 1;
      const int first[3] = {a, b, flip ? d : c};
      const int second[3] = {flip ? b : a, c, d};
      for (const int* tri : {first, second}) {
        TriangleRec t;
        // Mixed turning directions: the plane test must not care.
        const bool reverse = rng.Below(2) == 1;
        for (int k = 0; k < 3; ++k) corner(t, k, tri[reverse ? 2 - k : k]);
        out.push_back(t);
      }
    }
  }
  return out;
}

void AddOddities(std::vector<TriangleRec>& triangles, std::uint64_t seed, int howMany) {
  SeededRandom rng(seed);
  for (int k = 0; k < howMany; ++k) {
    // The list must not be empty. Since odds are inserted into it, a later odd can be built from
    // an earlier one.
    const TriangleRec base = triangles[static_cast<std::size_t>(rng.Below(
        static_cast<int>(triangles.size())))];
    TriangleRec odd = base;
    switch (k % 5) {
      case 0:  // the same triangle again, corners rotated and 1 m higher
        odd = {base.x2, base.y2, base.z2 + 1, base.x3, base.y3, base.z3 + 1,
               base.x1, base.y1, base.z1 + 1};
        break;
      case 1:  // reversed
        odd = {base.x3, base.y3, base.z3 - 1, base.x2, base.y2, base.z2 - 1,
               base.x1, base.y1, base.z1 - 1};
        break;
      case 2:  // collinear corners: the midpoint of a side
        odd.x3 = (base.x1 + base.x2) / 2, odd.y3 = (base.y1 + base.y2) / 2;
        break;
      case 3:  // a repeated corner
        odd.x3 = base.x1, odd.y3 = base.y1;
        break;
      case 4:  // a sliver along a side
        odd.x3 = (base.x1 + base.x2) / 2 + 1e-9, odd.y3 = (base.y1 + base.y2) / 2 - 1e-9;
        break;
    }
    // The position runs from 0 to size, so an odd may also go at the very end.
    const auto at = static_cast<std::ptrdiff_t>(rng.Below(static_cast<int>(triangles.size()) + 1));
    triangles.insert(triangles.begin() + at, odd);
  }
}

std::vector<tptLinha> WanderingLine(const GridShape& s, int points, bool arcs, std::uint64_t seed) {
  SeededRandom rng(seed);
  // For LargeTerrainFile's shape, 400 cells of 4 give 1600.
  const double side = s.cells * s.step;
  std::vector<tptLinha> line;
  for (int k = 0; k < points; ++k) {
    tptLinha p;
    switch (rng.Below(4)) {
      case 0:  // a grid node (a corner of up to six triangles)
        p.x = s.originX + rng.Below(s.cells + 1) * s.step;
        p.y = s.originY + rng.Below(s.cells + 1) * s.step;
        break;
      case 1:  // the midpoint of a grid side
        // x is k * step / 2 for k = 1 .. 2 * cells. Odd k gives a side midpoint and even k a node:
        // with step 5, k = 1 gives 2.5 and k = 2 gives 5.
        p.x = s.originX + (rng.Below(2 * s.cells) + 1) * s.step / 2;
        p.y = s.originY + rng.Below(s.cells + 1) * s.step;
        break;
      case 2:  // on the same grid line as the point before: runs along sides
        // The first point has no predecessor and starts on the grid's west line.
        p.x = line.empty() ? s.originX : line.back().x;
        p.y = s.originY + rng.Below(s.cells + 1) * s.step;
        break;
      default:  // anywhere, also well outside the terrain
        // From -0.3 to 1.3 of the side, so up to 30% beyond each edge.
        p.x = s.originX + (rng.Unit() * 1.6 - 0.3) * side;
        p.y = s.originY + (rng.Unit() * 1.6 - 0.3) * side;
        break;
    }
    // About one point in four gets z in [90, 91), the rest 0.
    p.z = rng.Below(4) == 0 ? 90 + rng.Unit() : 0;
    p.flag = 1;
    // About half the points get a bulge. The list includes half circles (±1) and arcs beyond them.
    if (arcs && rng.Below(2) == 0) {
      const double bulges[] = {0.2, -0.35, 1.0, -1.0, 1.8, -2.5, 0.05};
      p.bulge = bulges[rng.Below(7)];
    }
    p.label = "E" + std::to_string(k);
    line.push_back(std::move(p));
  }
  return line;
}

std::vector<std::string> TerrainFileLines(const std::vector<tptLinha>& line,
                                          const std::vector<TriangleRec>& triangles,
                                          double originX, double originY) {
  std::vector<std::string> out;
  TerrainFileWriter writer([&out](std::string_view text) { out.emplace_back(text); },
                           TerrainNumberForm::Shortest);
  writer.Header(originX, originY, line.size());
  for (const tptLinha& p : line) {
    writer.Station(p.label, p.x, p.y, p.z, static_cast<double>(p.bulge));
  }
  writer.TriangleCount(triangles.size());
  for (const TriangleRec& t : triangles) writer.Triangle(t);
  writer.End();
  return out;
}

}  // namespace perfil::testing
