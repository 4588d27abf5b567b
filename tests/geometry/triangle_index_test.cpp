/*
 * Tests TriangleIndex, which answers which triangles of a 1-based array a point or a line piece
 * may touch. The answer is either an ascending list or the flag all, meaning every triangle must
 * be tested. Terrains come from generated grids, some with oddities added, and each answer is
 * checked against a brute-force pass using the plane and crossing tests, so a list may hold extra
 * triangles but never miss one. Other tests bound the index's size, compare an index built for an
 * IndexArea with the whole index, and cover inputs for which Build returns null.
 */
#include "geometry/triangle_index.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include "geometry/plane_geometry.h"
#include "interp/triangle_plane.h"
#include "support/generated_terrain.h"

namespace perfil {
namespace {

using testing::GridShape;

// Passed to AddOddities as a count; at 0 it is never called, and StaysSmall's point-query bound
// grows by it.
struct TerrainCase {
  std::string name;
  GridShape shape;
  int oddities = 0;
};

// Slot 0 gets an empty record so triangle j sits at index j and the count is size - 1, matching
// the loops from 1 to count.
std::vector<TriangleRec> OneBased(std::vector<TriangleRec> triangles) {
  triangles.insert(triangles.begin(), TriangleRec{});
  return triangles;
}

std::vector<TriangleRec> MakeTerrain(const TerrainCase& c) {
  auto t = testing::GridTerrain(c.shape);
  // Adding 7 gives AddOddities a seed different from the grid's.
  if (c.oddities > 0) testing::AddOddities(t, c.shape.seed + 7, c.oddities);
  return OneBased(std::move(t));
}

// all makes every triangle a candidate; otherwise the binary search relies on the list being
// ascending, which ExpectAscendingUnique checks.
bool Contains(const TriangleCandidates& c, std::int32_t j) {
  return c.all || std::binary_search(c.list.begin(), c.list.end(), j);
}

void ExpectAscendingUnique(const TriangleCandidates& c) {
  if (c.all) return;
  // adjacent_find with >= finds the first pair that does not rise; finding none means strictly
  // ascending, hence sorted and without duplicates.
  EXPECT_TRUE(std::adjacent_find(c.list.begin(), c.list.end(),
                                 [](auto a, auto b) { return a >= b; }) == c.list.end());
}

/// Points that hit the terrain's special places: nodes, side midpoints,
/// and the doubles just beside them, plus random and far points.
std::vector<std::pair<double, double>> QueryPoints(const GridShape& s, std::uint64_t seed) {
  SeededRandom rng(seed);
  std::vector<std::pair<double, double>> out;
  const double side = s.cells * s.step;
  for (int k = 0; k < 400; ++k) {
    // Below(2 × cells + 1) picks a multiple of half a step, landing on nodes and midpoints; with 8
    // cells of 4 the offsets are 0, 2, ..., 32.
    double x = s.originX + rng.Below(2 * s.cells + 1) * s.step / 2;
    double y = s.originY + rng.Below(2 * s.cells + 1) * s.step / 2;
    if (k % 3 == 1) {
      // Every third point is moved by one double toward +∞ or -∞ on each axis, just off the node
      // or midpoint.
      x = std::nextafter(x, rng.Below(2) ? 1e300 : -1e300);
      y = std::nextafter(y, rng.Below(2) ? 1e300 : -1e300);
    }
    if (k % 3 == 2) {
      // Every third point from k = 2 is uniform over the grid square widened on each edge by a
      // fifth of its side, from -0.2 to 1.2 times the side.
      x = s.originX + (rng.Unit() * 1.4 - 0.2) * side;
      y = s.originY + (rng.Unit() * 1.4 - 0.2) * side;
    }
    out.emplace_back(x, y);
  }
  // Two points far off the terrain, one at 1e30, which must still get an answer.
  out.emplace_back(s.originX - 1e6, s.originY + 1e6);
  out.emplace_back(1e30, -1e30);
  return out;
}

class TriangleIndexTest : public ::testing::TestWithParam<TerrainCase> {};

TEST_P(TriangleIndexTest, PointCandidatesHoldEveryTriangleThePlaneTestAccepts) {
  const auto triangles = MakeTerrain(GetParam());
  const auto count = static_cast<std::int32_t>(triangles.size() - 1);
  const auto index = TriangleIndex::Build(triangles, count);
  ASSERT_NE(index, nullptr);
  EXPECT_EQ(index->triangleCount(), count);
  std::vector<std::int32_t> scratch;
  int accepted = 0;
  for (const auto& [x, y] : QueryPoints(GetParam().shape, 11)) {
    // One scratch vector serves every query.
    const TriangleCandidates c = index->AtPoint(x, y, scratch);
    ExpectAscendingUnique(c);
    for (std::int32_t j = 1; j <= count; ++j) {
      // Each triangle whose plane test accepts the point must be a candidate; rejected triangles
      // may still be listed.
      if (!PlaneElevationAt(triangles[static_cast<std::size_t>(j)], x, y)) continue;
      ++accepted;
      EXPECT_TRUE(Contains(c, j)) << "triangle " << j << " at " << x << ", " << y;
    }
  }
  EXPECT_GT(accepted, 100);  // the queries do hit the terrain
}

TEST_P(TriangleIndexTest, PieceCandidatesHoldEveryTriangleWithACrossing) {
  const auto triangles = MakeTerrain(GetParam());
  const auto count = static_cast<std::int32_t>(triangles.size() - 1);
  const auto index = TriangleIndex::Build(triangles, count);
  ASSERT_NE(index, nullptr);
  for (const bool arcs : {false, true}) {
    // Once with straight pieces and once with arcs.
    const auto line = testing::WanderingLine(GetParam().shape, 80, arcs, 23);
    std::vector<std::int32_t> scratch;
    int crossed = 0;
    for (std::size_t k = 1; k < line.size(); ++k) {
      const tptLinha& p = line[k - 1];
      const tptLinha& q = line[k];
      const TriangleCandidates c = index->AlongPiece(p, q, scratch);
      ExpectAscendingUnique(c);
      for (std::int32_t j = 1; j <= count; ++j) {
        const TriangleRec& t = triangles[static_cast<std::size_t>(j)];
        tptLinha corner[3], r;
        corner[0].x = t.x1, corner[0].y = t.y1;
        corner[1].x = t.x2, corner[1].y = t.y2;
        corner[2].x = t.x3, corner[2].y = t.y3;
        for (int side = 0; side < 3; ++side) {
          // A piece's bulge is its start point's; zero means a straight piece.
          if (p.bulge == 0) {
            IntersectSegments(p, q, corner[side], corner[(side + 1) % 3], r);
          } else {
            IntersectArcSide(corner[side], corner[(side + 1) % 3], p, q, p.bulge, r);
          }
          if (r.flag != kCrossingFound) continue;
          ++crossed;
          // Any triangle with a side crossing the piece must be a candidate.
          EXPECT_TRUE(Contains(c, j)) << "triangle " << j << ", piece " << k;
        }
      }
    }
    EXPECT_GT(crossed, 10);  // the pieces do cross sides
  }
}

TEST_P(TriangleIndexTest, StaysSmall) {
  const auto triangles = MakeTerrain(GetParam());
  const auto count = static_cast<std::size_t>(triangles.size() - 1);
  const auto index = TriangleIndex::Build(triangles, static_cast<std::int32_t>(count));
  ASSERT_NE(index, nullptr);
  // Size grows linearly with the triangle count n: at most 2n + 16 cells and 24n + 1024 entries.
  // Without an area every cell is an area cell and every triangle is indexed.
  EXPECT_LE(index->cellCount(), 2 * count + 16);
  EXPECT_EQ(index->areaCellCount(), index->cellCount());
  EXPECT_EQ(index->indexedTriangleCount(), count);
  EXPECT_LE(index->entryCount(), 24 * count + 1024);
  // A point query narrows the search to a few triangles.
  const GridShape& s = GetParam().shape;
  std::vector<std::int32_t> scratch;
  // Half the grid plus a third of a step keeps the point off lattice nodes; with 8 cells of 4 it
  // lands 17.33 in on each axis.
  const double middle = s.cells * s.step / 2 + s.step / 3;
  const TriangleCandidates c = index->AtPoint(s.originX + middle, s.originY + middle, scratch);
  ASSERT_FALSE(c.all);
  EXPECT_LE(c.list.size(), 12u + static_cast<std::size_t>(GetParam().oddities));
}

std::vector<std::int32_t> Listed(const TriangleCandidates& c) {
  // Copies the list into a vector so EXPECT_EQ can compare two answers and print them.
  return {c.list.begin(), c.list.end()};
}

// Inside its area an index built for it must give the whole index's lists
// exactly: the stages then select the same triangles in the same order.
TEST_P(TriangleIndexTest, AnAreaIndexGivesTheWholeIndexListsInsideItsArea) {
  const auto triangles = MakeTerrain(GetParam());
  const auto count = static_cast<std::int32_t>(triangles.size() - 1);
  const GridShape& s = GetParam().shape;
  const auto whole = TriangleIndex::Build(triangles, count);
  ASSERT_NE(whole, nullptr);
  SeededRandom rng(41);
  for (const bool arcs : {false, true}) {
    const auto line = testing::WanderingLine(s, 12, arcs, 31);
    IndexArea area;
    area.line = line;
    // A square three steps wide, centred 0.7 of the way across and one step up.
    const PlanSquare square{s.originX + s.cells * s.step * 0.7, s.originY + s.step, 1.5 * s.step};
    area.squares.push_back(square);
    // Built only for the line and the square, so its answers there must equal the whole index's in
    // content and order.
    const auto part = TriangleIndex::Build(triangles, count, 0, &area);
    ASSERT_NE(part, nullptr);
    // Read before the comparisons, so the difference counts only the whole index's scans during
    // these queries.
    const std::uint64_t scansBefore = whole->wholeScans();
    // Separate scratch vectors keep the two answers of each comparison apart.
    std::vector<std::int32_t> a, b;
    const auto same = [&](const TriangleCandidates& inArea, const TriangleCandidates& all,
                          const std::string& what) {
      EXPECT_EQ(inArea.all, all.all) << what;
      EXPECT_EQ(Listed(inArea), Listed(all)) << what;
    };
    for (std::size_t k = 0; k < line.size(); ++k) {
      const tptLinha& q = line[k];
      same(part->AtPoint(q.x, q.y, a), whole->AtPoint(q.x, q.y, b), "point " + std::to_string(k));
      if (k == 0) continue;
      same(part->AlongPiece(line[k - 1], q, a), whole->AlongPiece(line[k - 1], q, b),
           "piece " + std::to_string(k));
    }
    // Points and straight pieces anywhere in the square, up to its sides.
    const auto inSquare = [&] {
      tptLinha p;
      // Uniform in [-halfSide, halfSide] around the centre on each axis.
      p.x = square.x + (2 * rng.Unit() - 1) * square.halfSide;
      p.y = square.y + (2 * rng.Unit() - 1) * square.halfSide;
      return p;
    };
    for (int k = 0; k < 200; ++k) {
      const tptLinha p = inSquare(), q = inSquare();
      same(part->AtPoint(p.x, p.y, a), whole->AtPoint(p.x, p.y, b), "square point");
      same(part->AlongPiece(p, q, a), whole->AlongPiece(p, q, b), "square piece");
    }
    tptLinha corner0, corner1;
    corner0.x = square.x - square.halfSide, corner0.y = square.y + square.halfSide;
    corner1.x = square.x + square.halfSide, corner1.y = square.y - square.halfSide;
    // Corner to corner, a piece that reaches the square's edges.
    same(part->AlongPiece(corner0, corner1, a), whole->AlongPiece(corner0, corner1, b),
         "square diagonal");
    // Whatever the whole index answers by scanning, the area index does too,
    // and nothing more.
    EXPECT_EQ(part->wholeScans(), whole->wholeScans() - scansBefore);
    EXPECT_LE(part->entryCount(), whole->entryCount());
  }
}

INSTANTIATE_TEST_SUITE_P(
    Terrains, TriangleIndexTest,
    ::testing::Values(
        TerrainCase{"LatticeAtOrigin", {8, 4, 0, 0, 0, 1}},
        TerrainCase{"JitteredSurveyCoordinates", {12, 4, 0.9, 500000.0, 7500000.0, 2}},
        TerrainCase{"LatticeSurveyCoordinatesWithOddities", {10, 2.5, 0, 312345.5, 8765432.25, 3}, 40},
        TerrainCase{"JitteredWithOddities", {10, 4, 0.9, 500000.0, 7500000.0, 4}, 60},
        TerrainCase{"OneCell", {1, 10, 0, 0, 0, 5}},
        TerrainCase{"FineGrid", {30, 0.01, 0.002, 1000.0, 2000.0, 6}, 10},
        // Sides from a tenth of a millimetre to a hundred kilometres: the
        // shape tests meet their limits from both sides.
        TerrainCase{"TinyTrianglesFarOut", {12, 1e-4, 2e-5, 7499810.0015, 312345.5, 11}, 30},
        TerrainCase{"HugeTriangles", {6, 1e5, 3e4, 1e6, 1e7, 12}, 30}),
    [](const auto& param) { return param.param.name; });

TEST(TriangleIndexBuild, AShortLineIndexesFewTrianglesAndScansElsewhere) {
  // 60 cells of 4 make a 240 by 240 terrain; the line covers a small corner of it, and line[1]'s
  // bulge makes the second piece an arc.
  const GridShape shape{60, 4, 0.9, 500000.0, 7500000.0, 8};
  const auto triangles = OneBased(testing::GridTerrain(shape));
  const auto count = static_cast<std::int32_t>(triangles.size() - 1);
  std::vector<tptLinha> line(3);
  line[0].x = shape.originX + 10, line[0].y = shape.originY + 10;
  line[1].x = shape.originX + 30, line[1].y = shape.originY + 14;
  line[2].x = shape.originX + 34, line[2].y = shape.originY + 40;
  line[1].bulge = 0.4;
  IndexArea area;
  area.line = line;
  const auto index = TriangleIndex::Build(triangles, count, 0, &area);
  ASSERT_NE(index, nullptr);
  // Only triangles near the line are indexed: more than 10 but under a twentieth of all, in under
  // a twentieth of the cells.
  EXPECT_GT(index->indexedTriangleCount(), 10u);
  EXPECT_LT(index->indexedTriangleCount(), static_cast<std::size_t>(count) / 20);
  EXPECT_LT(index->areaCellCount(), index->cellCount() / 20);
  std::vector<std::int32_t> scratch;
  EXPECT_FALSE(index->AlongPiece(line[0], line[1], scratch).all);
  EXPECT_FALSE(index->AlongPiece(line[1], line[2], scratch).all);
  // Pieces on the line are answered from the index, so no scan is counted.
  EXPECT_EQ(index->wholeScans(), 0u);
  // Far from the line, on the terrain: every triangle, counted.
  const double far = shape.cells * shape.step - 10;
  EXPECT_TRUE(index->AtPoint(shape.originX + far, shape.originY + far, scratch).all);
  tptLinha p, q;
  p.x = shape.originX + 12, p.y = shape.originY + 12;
  q.x = shape.originX + far, q.y = shape.originY + 12;
  EXPECT_TRUE(index->AlongPiece(p, q, scratch).all);
  // The far point and the piece leaving the area each count one scan.
  EXPECT_EQ(index->wholeScans(), 2u);
}

TEST(TriangleIndexBuild, AnEmptyAreaIndexesNothingAndScansEverywhere) {
  std::vector<TriangleRec> triangles = {{}, {0, 0, 1, 10, 0, 1, 0, 10, 1}};
  const IndexArea area;
  // An IndexArea with no line and no squares.
  const auto index = TriangleIndex::Build(triangles, 1, 0, &area);
  ASSERT_NE(index, nullptr);
  EXPECT_EQ(index->indexedTriangleCount(), 0u);
  std::vector<std::int32_t> scratch;
  EXPECT_TRUE(index->AtPoint(1, 1, scratch).all);
}

TEST(TriangleIndexBuild, NoTrianglesOrANonFiniteCornerMeansScanning) {
  std::vector<TriangleRec> triangles(3);
  // All slots are empty records and the count is 0.
  EXPECT_EQ(TriangleIndex::Build(triangles, 0), nullptr);
  triangles[1] = {0, 0, 1, 1, 0, 1, 0, 1, 1};
  triangles[2] = {0, 0, 1, 1, 0, 1, 0, 1, 1};
  EXPECT_NE(TriangleIndex::Build(triangles, 2), nullptr);
  for (const double bad : {std::numeric_limits<double>::quiet_NaN(),
                           std::numeric_limits<double>::infinity()}) {
    auto odd = triangles;
    // One non-finite coordinate in one triangle is enough for Build to return null.
    odd[2].y3 = bad;
    EXPECT_EQ(TriangleIndex::Build(odd, 2), nullptr) << bad;
  }
  // A count beyond the array is not indexed.
  EXPECT_EQ(TriangleIndex::Build(triangles, 3), nullptr);
}

TEST(TriangleIndexBuild, NonFiniteQueriesTestEveryTriangle) {
  std::vector<TriangleRec> triangles = {{}, {0, 0, 1, 1, 0, 1, 0, 1, 1}};
  const auto index = TriangleIndex::Build(triangles, 1);
  ASSERT_NE(index, nullptr);
  std::vector<std::int32_t> scratch;
  const double nan = std::numeric_limits<double>::quiet_NaN();
  // A NaN or infinite point coordinate, a NaN piece end and a NaN bulge each give all rather than
  // a list.
  EXPECT_TRUE(index->AtPoint(nan, 0, scratch).all);
  EXPECT_TRUE(index->AtPoint(0, std::numeric_limits<double>::infinity(), scratch).all);
  // p keeps a default tptLinha's coordinates.
  tptLinha p, q;
  q.x = nan;
  EXPECT_TRUE(index->AlongPiece(p, q, scratch).all);
  q.x = 1, q.y = 1;
  p.bulge = nan;
  EXPECT_TRUE(index->AlongPiece(p, q, scratch).all);
}

TEST(TriangleIndexBuild, ThinTrianglesAreCandidatesOfEveryPoint) {
  // A sliver whose smallest angle is far below what rounding can resolve.
  std::vector<TriangleRec> triangles = {
      {}, {0, 0, 1, 10, 0, 1, 5, 1e-14, 1}, {20, 20, 2, 30, 20, 2, 20, 30, 2}};
  const auto index = TriangleIndex::Build(triangles, 2);
  ASSERT_NE(index, nullptr);
  std::vector<std::int32_t> scratch;
  // The answer must be a list, and it must hold the sliver as well as the triangle around the
  // point.
  const TriangleCandidates c = index->AtPoint(25, 22, scratch);
  ASSERT_FALSE(c.all);
  EXPECT_TRUE(Contains(c, 1));
  EXPECT_TRUE(Contains(c, 2));
}

TEST(TriangleIndexBuild, APieceWithoutChordHasNoCandidates) {
  std::vector<TriangleRec> triangles = {{}, {0, 0, 1, 10, 0, 1, 0, 10, 1}};
  const auto index = TriangleIndex::Build(triangles, 1);
  ASSERT_NE(index, nullptr);
  tptLinha p, q;
  // Start and end coincide, so the piece has no chord despite bulge 0.5.
  p.x = q.x = 2, p.y = q.y = 2, p.bulge = 0.5;
  std::vector<std::int32_t> scratch;
  const TriangleCandidates c = index->AlongPiece(p, q, scratch);
  // The expected answer is an empty list, not all.
  EXPECT_FALSE(c.all);
  EXPECT_TRUE(c.list.empty());
}

}  // namespace
}  // namespace perfil
