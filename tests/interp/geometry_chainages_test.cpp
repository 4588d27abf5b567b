#include "interp/geometry_chainages.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "geometry/plane_geometry.h"
#include "interp/densify.h"
#include "interp/line_fixtures.h"

namespace perfil {
namespace {

using testing::Line;
using testing::LinePoint;
using testing::SetLine;
using testing::SetTriangles;
using testing::SmallWorkingData;
using testing::Triangle;

struct Piece {
  long double along;  // of the point that starts it
  bool spiralChord;
};

/// Geometry for the line as read: every point a station.
void SetGeometry(WorkingData& w, const std::vector<Piece>& pieces) {
  w.lineGeometry.assign(1, AlignmentPointGeometry{});
  for (const Piece& p : pieces) {
    AlignmentPointGeometry at;
    at.along = p.along;
    at.spiralChord = p.spiralChord;
    w.lineGeometry.push_back(at);
  }
}

TEST(GeometryChainages, WithoutGeometryOfThisLineThePointsTell) {
  auto w = SmallWorkingData();
  SetLine(*w, {LinePoint(0, 0), LinePoint(10, 0)});
  EXPECT_TRUE(ChainagesAlongGeometry(*w, {}).empty());
  SetGeometry(*w, {{0, false}, {10, false}, {20, false}});  // another line's
  EXPECT_TRUE(ChainagesAlongGeometry(*w, {}).empty());
  // A map that does not start and end on points as read is no densification's.
  SetGeometry(*w, {{0, false}, {10, false}});
  for (const std::vector<std::int32_t>& copied :
       {std::vector<std::int32_t>{0, 0, 2}, {0, 1, 0}, {0, 1, 3}, {0, 1}}) {
    EXPECT_TRUE(ChainagesAlongGeometry(*w, copied).empty());
  }
}

// Lines and arcs count as their pieces, as a terrain file's line counts
// them (the same line draws the same bytes); a spiral's chords are shorter
// than the spiral: there the geometry's length counts.
TEST(GeometryChainages, SpiralsByTheirLengthLinesAndArcsByTheirPieces) {
  auto w = SmallWorkingData();
  w->numbers.startChainage = 1000;
  SetLine(*w, {LinePoint(0, 0, 0, 1, 0.25L), LinePoint(10, 0), LinePoint(20, 0), LinePoint(30, 0)});
  // The arc's length as the geometry has it differs in the last digits.
  const long double arc = SegmentLength(w->LinePoints[1], w->LinePoints[2]);
  SetGeometry(*w, {{0, false}, {arc + 1e-12L, true}, {arc + 10.004L, false}, {arc + 20.004L, false}});
  const std::vector<long double> chainages = ChainagesAlongGeometry(*w, {});
  ASSERT_EQ(chainages.size(), 5u);
  EXPECT_EQ(chainages[1], 1000);
  EXPECT_EQ(chainages[2], 1000 + arc);
  EXPECT_NEAR(static_cast<double>(chainages[3] - chainages[2]), 10.004, 1e-9);
  EXPECT_EQ(chainages[4], chainages[3] + 10);
}

TEST(GeometryChainages, AddedPointsTakeTheirShareOfTheirPiece) {
  struct Case {
    const char* name;
    long double bulge;  // of the first piece as read
    bool spiralChord;
  };
  for (const Case c : {Case{"SpiralChord", 0, true}, Case{"Line", 0, false},
                       Case{"Arc", -0.5L, false}}) {
    SCOPED_TRACE(c.name);
    auto w = SmallWorkingData();
    w->numbers.startChainage = 50;
    // Crossed twice on the first piece, not on the second.
    SetTriangles(*w, {Triangle(3, -1, 0, 7, -1, 0, 5, 6, 0)});
    SetLine(*w, {LinePoint(0, 0, 0, 1, c.bulge), LinePoint(10, 0, 0, 1), LinePoint(20, 0, 0, 1)});
    const long double piece = SegmentLength(w->LinePoints[1], w->LinePoints[2]);
    // A spiral 1 per mille longer than its chord.
    const long double stretch = c.spiralChord ? 1.001L : 1;
    SetGeometry(*w, {{0, c.spiralChord}, {piece * stretch, false}, {piece * stretch + 10, false}});
    std::vector<std::int32_t> copied;
    DensifyAtTriangleSides(*w, &copied);
    const std::vector<tptLinha> line = Line(*w);
    ASSERT_EQ(line.size(), 5u);
    const std::vector<long double> chainages = ChainagesAlongGeometry(*w, copied);
    ASSERT_EQ(chainages.size(), 6u);
    // Each added point: its distance along the piece (the sub-arcs on an
    // arc), stretched as the piece is.
    long double sofar = 0;
    for (std::size_t i = 2; i <= 4; ++i) {
      sofar += SegmentLength(line[i - 2], line[i - 1]);
      EXPECT_NEAR(static_cast<double>(chainages[i]), static_cast<double>(50 + sofar * stretch),
                  1e-12)
          << i;
    }
    EXPECT_NEAR(static_cast<double>(chainages[5]), static_cast<double>(60 + piece * stretch), 1e-12);
  }
}

}  // namespace
}  // namespace perfil
