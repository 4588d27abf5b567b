// A uniform grid over the terrain triangles, so that a point or a piece of
// the line is tested against the few triangles near it instead of all of
// them, with exactly the results of testing all of them.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <span>
#include <vector>

#include "data/records.h"
#include "data/working_data.h"

namespace perfil {

/// The triangles one query must test: ascending indices into Triangles
/// (file order), or every triangle 1..count when `all` is set.
struct TriangleCandidates {
  bool all = false;
  std::span<const std::int32_t> list;
};

/// Built once per run over Triangles[1..count] and never changed. Every
/// candidate list holds at least each triangle that the exhaustive scans
/// could select (rounding of the weights and of the crossings included), so
/// the stages give byte-identical results with or without it.
class TriangleIndex {
 public:
  /// Indexes triangles[1..count], which belong to `terrainGeneration`. Null
  /// when a scan is the only safe answer or as good: no triangles, or a
  /// corner coordinate that is not finite.
  static std::shared_ptr<const TriangleIndex> Build(const std::vector<TriangleRec>& triangles,
                                                    std::int32_t count,
                                                    std::uint64_t terrainGeneration = 0);
  /// Indexes the terrain the working data holds now.
  static std::shared_ptr<const TriangleIndex> BuildFor(const WorkingData& w) {
    return Build(w.Triangles, w.TriangleCount, w.terrainGeneration);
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
  std::size_t cellCount() const { return offsets_.empty() ? 0 : offsets_.size() - 1; }
  std::size_t entryCount() const { return entries_.size(); }
  /// Bytes held by the index's arrays.
  std::size_t MemoryBytes() const;

 private:
  TriangleIndex() = default;

  int Column(double x) const;
  int Row(double y) const;
  std::span<const std::int32_t> Cell(int column, int row) const;
  void AddCells(int column0, int column1, int row, std::vector<std::int32_t>& out) const;
  void StraightPieceCells(const tptLinha& p, const tptLinha& q,
                          std::vector<std::int32_t>& out) const;
  bool ArcPieceCells(const tptLinha& p, const tptLinha& q, std::vector<std::int32_t>& out) const;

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
  // Compressed rows: the triangles of cell c are entries_[offsets_[c] ..
  // offsets_[c + 1]), ascending.
  std::vector<std::uint32_t> offsets_;
  std::vector<std::int32_t> entries_;
  /// Triangles so thin that rounding makes their plane test unpredictable
  /// away from them: candidates of every point query.
  std::vector<std::int32_t> everywhere_;
};

/// The working data's index when it was built for the triangles now held;
/// null when there is none or it is stale (an index built for another
/// terrain would miss triangles): the stages then scan every triangle.
const TriangleIndex* UsableTriangleIndex(const WorkingData& w);

}  // namespace perfil
