// Cut and fill in one cross section: the areas between the ground and a
// finished surface, both sampled along the same cross line.
//
// Each surface is a line of (offset, elevation) points across the section,
// offsets in metres along the cross line (negative to the left), elevations
// in metres. A surface may have gaps (where it has no triangles); it is
// given as pieces, each an unbroken run of points in increasing offset.
// Between its points a surface is straight: the areas are exact for these
// piecewise-linear lines, the crossings of the two lines included.
#pragma once

#include <span>
#include <vector>

namespace perfil {

struct OffsetElevation {
  double offset = 0;     ///< metres along the cross line, negative to the left
  double elevation = 0;  ///< metres
};

/// An unbroken run of a surface's points; offsets must not decrease.
using SurfacePiece = std::vector<OffsetElevation>;

/// The pieces of a cross line given as one list in offset order whose
/// points without elevation (elevation exactly `gapMarker`, the working
/// data's NoElevation) break it. A piece of a lone point has no width and
/// is dropped.
std::vector<SurfacePiece> PiecesBetweenGaps(std::span<const OffsetElevation> points,
                                            double gapMarker = 0);

/// The areas of one section, in m².
struct CutFillAreas {
  double cut = 0;    ///< where the ground lies above the finished surface
  double fill = 0;   ///< where the ground lies below it
  double width = 0;  ///< metres of cross line where both surfaces exist
};

/// The cut and fill areas between `ground` and `finished`, counted only
/// where both exist. Throws std::invalid_argument when a surface's offsets
/// decrease (within a piece or from one piece to the next): such a line is
/// no surface seen across the section.
CutFillAreas CutAndFill(std::span<const SurfacePiece> ground,
                        std::span<const SurfacePiece> finished);

/// One stroke of a section's hatching: a vertical line at `offset` from the
/// lower of the two surfaces up to the higher (elevations in metres).
struct HatchStroke {
  double offset = 0;
  double low = 0;
  double high = 0;
};

/// What a section shows of its cut and fill: the areas, and the hatching
/// that marks them, one stroke at every whole multiple of the spacing from
/// the station where both surfaces exist and differ (cut strokes where the
/// ground is above, fill strokes where it is below).
struct SectionCutFill {
  CutFillAreas areas;
  std::vector<HatchStroke> cut;
  std::vector<HatchStroke> fill;
};

/// The areas (CutAndFill) and the hatching of one section, strokes
/// `spacing` metres apart (a positive number). Throws std::invalid_argument
/// as CutAndFill does, or for a spacing that is not positive.
SectionCutFill CutFillOfSection(std::span<const SurfacePiece> ground,
                                std::span<const SurfacePiece> finished, double spacing);

}  // namespace perfil
