// The working data that every stage of a run reads and rewrites in place:
// the line, the triangles, the rows, their counts and the run-state values.
//
// Conventions the stages rely on:
//  - arrays are indexed from 1; LinePoints and SectionPoints keep an all-zero
//    slot 0 (a point at (0, 0), no elevation, flag 0, empty label) that some
//    stages read as "the point before the first";
//  - the arrays hold what the data needs, not their capacity: whoever fills
//    them grows them first (the Grow* calls). They never shrink, so entries
//    past a shorter line or terrain keep what they held;
//  - capacities are limits fixed when the object is made; growing past them
//    is an error (PerfilError), never a silent overflow.
#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "data/working/alignment_geometry.h"
#include "data/working/design_rows.h"
#include "data/working/grade_line_records.h"
#include "data/working/large_array.h"
#include "data/working/records.h"
#include "data/working/surface_lines.h"
#include "data/options/run_options.h"

namespace perfil {

class TriangleIndex;
struct WorkingData;

/// A further surface of the run: its triangles (and their index) in a
/// working data of its own, on whose line the stages sample it exactly as
/// they sample the ground; and what they found.
struct FurtherSurface {
  std::unique_ptr<WorkingData> data;
  FurtherSurfaceLines lines;
};

/// Default capacities: the most the arrays may hold. Only what a file or a
/// stage holds is allocated; at the capacities the triangles take 3.6 GB and
/// a line of points about 1 GB.
inline constexpr int kLinePointCapacity = 5'000'000;
inline constexpr int kTriangleCapacity = 50'000'000;

struct Capacities {
  int linePoints = kLinePointCapacity;  ///< LinePoints/SectionPoints/ProfileRows
  int triangles = kTriangleCapacity;
};

/// The triangles: the one array that reaches hundreds of megabytes.
using TriangleArray = LargeVector<TriangleRec>;

struct WorkingData {
  explicit WorkingData(Capacities caps = {});

  Capacities capacity;

  // Arrays; slot 0 always exists, slots 1.. as far as they have been grown.
  std::vector<tptLinha> LinePoints;     ///< the current line at 1..LinePointCount
  std::vector<tptLinha> SectionPoints;  ///< section mode: the alignment, 1..N
  std::array<tptLinha, 3> CornerScratch{};  ///< section mode: stations k-1, k, k+1
  TriangleArray Triangles;              ///< 1..TriangleCount
  std::vector<tperfil> ProfileRows;     ///< row i belongs to LinePoints[i]

  std::int32_t LinePointCount = 0;
  std::int32_t TriangleCount = 0;
  /// Counts the rewrites of Triangles (each terrain read is one): whoever
  /// rewrites them increments it, so that an index built for other triangles,
  /// even as many, is never used for these.
  std::uint64_t terrainGeneration = 0;

  // Run-state values (drawing units unless said otherwise).
  long double OriginX = 0;        ///< X of the drawing origin
  long double OriginY = 0;        ///< Y of the drawing origin: the base line
  long double OriginYAsRead = 0;  ///< OriginY exactly as read from the terrain file
  long double ElevMin = ElevMinStart;
  long double ElevMax = ElevMaxStart;
  long double ProfileLift = 0;        ///< height of ElevMin above the base line
  long double GridStartChainage = 0;  ///< startChainage truncated to the grid step
  long double SectionLeftEdge = 0;    ///< -leftWidth
  long double SectionRightEdge = 0;   ///< rightWidth
  std::int32_t CurrentStation = 0;    ///< section mode: index into SectionPoints
  /// Section mode: the grade line's elevation at the current station, when
  /// a grade line is drawn and defined there.
  std::optional<double> CurrentDesignElevation;
  std::int32_t RunStatus = 1;  ///< written to the status file when the program ends
  bool SectionMode = false;
  std::string AppIdTag = "PERF";  ///< XDATA application name: "PERF" or "SECAO"
  // What the drawing stages carry from one to the next (layers, the place on
  // the sheet, the grid top) is not kept here: see dxf/drawing_state.h.

  RunOptions options;
  RunNumbers numbers;  ///< options converted by the run before the stages

  /// Optional spatial index over Triangles[1..TriangleCount] of one
  /// terrainGeneration; when empty or of another generation, the stages scan
  /// every triangle (the reference behaviour).
  std::shared_ptr<const TriangleIndex> triangleIndex;

  /// The true geometry of the line as read, when the reader had it (a
  /// LandXML alignment): which points are stations, their distance along and
  /// the direction of travel there. Empty after a terrain exchange file.
  AlignmentPointsGeometry lineGeometry;

  /// The grade line asked for (a LandXML ProfAlign or a table of PVIs), as
  /// read; none: the drawings are those of the terrain alone.
  std::optional<DesignProfile> design;
  /// The grade line along the profile's rows, when `design` is given: set
  /// with the rows (BuildProfileRows), drawn by the profile drawing.
  std::optional<DesignDrawing> designDrawing;

  /// The surfaces asked for besides the ground, in the order asked (none:
  /// the drawings are those of the ground alone). Each is sampled along the
  /// ground's line (the profile) or cross lines (the sections) and drawn in
  /// the same frame.
  std::vector<FurtherSurface> furtherSurfaces;

  /// Throws PerfilError when a line of `count` points does not fit.
  void RequireLineCapacity(long long count, const char* what) const;

  /// Makes LinePoints[0..count] and ProfileRows[0..count] exist (row i
  /// belongs to point i); new slots are all-zero. Throws PerfilError, naming
  /// `what`, past the capacity.
  void GrowLine(long long count, const char* what);
  /// Makes SectionPoints[0..count] exist.
  void GrowSectionPoints(long long count);
  /// Makes Triangles[0..count] exist; throws PerfilError past the capacity.
  void GrowTriangles(long long count);
};

}  // namespace perfil
