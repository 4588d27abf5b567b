// A uniform grid over the terrain triangles, so that a point or a piece of
// the line is tested against the few triangles near it instead of all of
// them, with exactly the results of testing all of them.
#pragma once

#include <atomic>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <span>
#include <vector>

#include "data/working/records.h"
#include "data/working/working_data.h"

namespace perfil {

/// The triangles one query must test: ascending indices into Triangles
/// (file order), or every triangle 1..count when `all` is set.
struct TriangleCandidates {
  bool all = false;
  std::span<const std::int32_t> list;
};

/// A square around a point, sides along the axes.
struct PlanSquare {
  double x = 0, y = 0;   ///< centre (easting, northing)
  double halfSide = 0;   ///< from the centre to each side
};

/// Where a run will ask the index: along the pieces of a line and at its
/// points, and anywhere inside some squares. A run's line usually meets a
/// small part of a large terrain, and indexing only the triangles near it
/// saves most of the time and memory of the index.
struct IndexArea {
  /// The pieces line[k - 1] -> line[k] (each with the bulge of its first
  /// point) and the points themselves.
  std::span<const tptLinha> line;
  std::vector<PlanSquare> squares;
};

/// Built once per run over Triangles[1..count] and never changed. Every
/// candidate list holds at least each triangle that the exhaustive scans
/// could select (rounding of the weights and of the crossings included), so
/// the stages give byte-identical results with or without it. An index built
/// for an area answers a query that leaves the area with every triangle:
/// still right, only as slow as the scan.
class TriangleIndex {
 public:
  /// Indexes triangles[1..count], which belong to `terrainGeneration`: those
  /// near `area`, or all of them without one. Null when a scan is the only
  /// safe answer or as good: no triangles, or a corner coordinate that is
  /// not finite.
  static std::shared_ptr<const TriangleIndex> Build(std::span<const TriangleRec> triangles,
                                                    std::int32_t count,
                                                    std::uint64_t terrainGeneration = 0,
                                                    const IndexArea* area = nullptr);
  /// Indexes the terrain the working data holds now.
  static std::shared_ptr<const TriangleIndex> BuildFor(const WorkingData& w,
                                                       const IndexArea* area = nullptr) {
    return Build(w.Triangles, w.TriangleCount, w.terrainGeneration, area);
  }

  /// Triangles whose plane test could accept the point (x, y) (easting,
  /// northing). `scratch` is used when lists must be merged.
  TriangleCandidates AtPoint(double x, double y, std::vector<std::int32_t>& scratch) const;

  /// Triangles a side of which could cross the piece p->q: straight when
  /// p.bulge is 0, else the arc of that bulge. The list lives in `scratch`.
  TriangleCandidates AlongPiece(const tptLinha& p, const tptLinha& q,
                                std::vector<std::int32_t>& scratch) const;

  std::int32_t triangleCount() const { return count_; }
  /// The WorkingData::terrainGeneration of the triangles indexed.
  std::uint64_t terrainGeneration() const { return generation_; }
  /// Cells of the grid, and those of them inside the area (all without one).
  std::size_t cellCount() const {
    return static_cast<std::size_t>(columns_) * static_cast<std::size_t>(rows_);
  }
  std::size_t areaCellCount() const { return offsets_.empty() ? 0 : offsets_.size() - 1; }
  /// Triangles listed in at least one cell.
  std::size_t indexedTriangleCount() const { return indexed_; }
  std::size_t entryCount() const { return entries_.size(); }
  /// Bytes held by the index's arrays.
  std::size_t MemoryBytes() const;
  /// Queries answered with every triangle so far (outside the area, far
  /// outside the terrain, or not finite): each costs a scan.
  std::uint64_t wholeScans() const { return wholeScans_.load(std::memory_order_relaxed); }

 private:
  /// Build's steps (triangle_index.cpp).
  struct Builder;

  TriangleIndex() = default;

  int Column(double x) const;
  int Row(double y) const;
  std::size_t CellNumber(int column, int row) const {
    return static_cast<std::size_t>(row) * static_cast<std::size_t>(columns_) +
           static_cast<std::size_t>(column);
  }
  bool InArea(std::size_t cell) const { return (area_[cell >> 6] >> (cell & 63)) & 1; }
  /// True when the box meets no area cell; false when it does, or may.
  bool SurelyOutsideArea(double minX, double minY, double maxX, double maxY) const;
  /// Whether cells first..last (numbers) are all in the area.
  bool AllInArea(std::size_t first, std::size_t last) const;
  /// The place of an area cell among the area's cells: its list's number.
  std::size_t ListNumber(std::size_t cell) const;
  /// Marks the area's cells (every cell without one); returns how many.
  std::size_t SetArea(const IndexArea* area);
  void MarkArea(const IndexArea& area);
  void MarkCells(int column0, int column1, int row);
  /// Call visit(column0, column1, row) for each run of cells that a query
  /// along p->q looks at; the arc's false means only a scan is safe.
  template <typename Visit>
  void StraightPieceCells(const tptLinha& p, const tptLinha& q, Visit&& visit) const;
  template <typename Visit>
  bool ArcPieceCells(const tptLinha& p, const tptLinha& q, Visit&& visit) const;
  TriangleCandidates Everything() const;

  std::int32_t count_ = 0;
  std::uint64_t generation_ = 0;
  // The grid: cell (column, row) covers [x0 + column * cellSize, ...) and
  // likewise in y; points outside fall into the border cells.
  double x0_ = 0, y0_ = 0, cellSize_ = 1, inverseCellSize_ = 1;
  int columns_ = 1, rows_ = 1;
  double width_ = 0, height_ = 0;  ///< the triangles' extent
  double magnitude_ = 0;           ///< largest |coordinate| of any corner
  double piecePad_ = 0;            ///< widening of every piece query (terrain units)
  /// Beyond this distance from the extent, rounding could in theory let a
  /// thin triangle accept a point; such points are tested against all.
  double trustedReach_ = 0;
  // The cells in the area, one bit each (all of them without an area), and
  // how many area cells come before each word of bits.
  std::vector<std::uint64_t> area_;
  std::vector<std::uint32_t> areaBefore_;
  // Compressed rows: the triangles of the area cell with list number c are
  // entries_[offsets_[c] .. offsets_[c + 1]), ascending.
  LargeVector<std::uint32_t> offsets_;
  LargeVector<std::int32_t> entries_;
  std::size_t indexed_ = 0;
  mutable std::atomic<std::uint64_t> wholeScans_{0};
  /// Triangles so thin that rounding makes their plane test unpredictable
  /// away from them: candidates of every point query.
  std::vector<std::int32_t> everywhere_;
};

/// The working data's index when it was built for the triangles now held;
/// null when there is none or it is stale (an index built for another
/// terrain would miss triangles): the stages then scan every triangle.
const TriangleIndex* UsableTriangleIndex(const WorkingData& w);

}  // namespace perfil
