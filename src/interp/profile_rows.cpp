#include "interp/profile_rows.h"

#include <algorithm>
#include <cmath>
#include <cstddef>

#include "base/rounding.h"
#include "geometry/plane_geometry.h"
#include "interp/design_profile.h"
#include "interp/further_surfaces.h"

namespace perfil {

namespace {

using LD = long double;

/// Lift bounds in text heights: room for the annotation rows below the line.
constexpr LD kMinLiftTextHeights = 10;
constexpr LD kMaxLiftTextHeights = 20;

/// Rounds to the nearest integer, halves to even. The result is a whole
/// number, so a negative zero becomes 0.
LD RoundToInteger(LD v) {
  const LD r = RoundHalfEven(v);
  return r == 0 ? 0 : r;
}

void SetElevationRange(WorkingData& w) {
  w.ElevMin = ElevMinStart;
  w.ElevMax = ElevMaxStart;
  for (std::int32_t i = 1; i <= w.LinePointCount; ++i) {
    const double z = w.LinePoints[static_cast<std::size_t>(i)].z;
    if (z == NoElevation) continue;
    if (w.ElevMin >= z) w.ElevMin = z;
    if (w.ElevMax <= z) w.ElevMax = z;
  }
  // The grade line is drawn in the same frame: the range holds it too. A
  // terrain without any elevation keeps the start values (the run aborts).
  const std::optional<DesignDrawing>& design = w.designDrawing;
  if (design && design->drawn && w.ElevMin != ElevMinStart) {
    w.ElevMin = std::min<long double>(w.ElevMin, design->lowest);
    w.ElevMax = std::max<long double>(w.ElevMax, design->highest);
  }
  // So are the further surfaces (sampled before the rows are built).
  if (w.ElevMin != ElevMinStart) WidenRangeBySurfaces(w, false, w.ElevMin, w.ElevMax);
}

/// Chainage of every row: `chainages[i]` when given, else the start
/// chainage at the first point, then along the line's pieces (arcs by their
/// length).
void SetChainages(WorkingData& w, std::span<const long double> chainages) {
  const bool given = chainages.size() == static_cast<std::size_t>(w.LinePointCount) + 1;
  LD chainage = w.numbers.startChainage;
  for (std::int32_t i = 1; i <= w.LinePointCount; ++i) {
    if (given) {
      chainage = chainages[static_cast<std::size_t>(i)];
    } else if (i > 1) {
      chainage += SegmentLength(w.LinePoints[static_cast<std::size_t>(i - 1)],
                                w.LinePoints[static_cast<std::size_t>(i)]);
    }
    w.ProfileRows[static_cast<std::size_t>(i)].position = static_cast<double>(chainage);
  }
}

/// The grade line along the rows, when one is asked for.
void SetDesign(WorkingData& w) {
  w.designDrawing.reset();
  if (!w.design) return;
  const GradeLine line(w.design->pvis);
  w.designDrawing = DesignAlongProfile(line, w.design->name, w);
}

/// Between 10 and 20 text heights; a line without elevations (negative
/// range) gets the minimum.
void SetProfileLift(WorkingData& w) {
  const LD textHeight = w.options.textHeight;
  w.ProfileLift = (w.ElevMax - w.ElevMin) * textHeight;
  if (w.ProfileLift < kMinLiftTextHeights * textHeight) {
    w.ProfileLift = kMinLiftTextHeights * textHeight;
  }
  if (w.ProfileLift > kMaxLiftTextHeights * textHeight) {
    w.ProfileLift = kMaxLiftTextHeights * textHeight;
  }
}

/// When the grid's first round level (taken on the chainage step) lies
/// above the lowest elevation, the lift is raised by one step so the terrain
/// line does not fall below it.
void WidenLift(WorkingData& w) {
  if (w.ElevMin == ElevMinStart) return;
  const LD step = w.numbers.profileGridChainStep;
  const LD originLevel = w.ElevMin - w.ProfileLift / w.options.exaggeration;
  // Rounded after the multiplication, unlike the grid start below.
  const LD firstLevel = RoundToInteger(std::trunc(originLevel / step) * step);
  if (w.ElevMin < firstLevel && w.ProfileLift < step) w.ProfileLift += step;
}

/// The row's elevation and label (its chainage is set).
void WriteRow(WorkingData& w, std::int32_t i) {
  const tptLinha& p = w.LinePoints[static_cast<std::size_t>(i)];
  tperfil& row = w.ProfileRows[static_cast<std::size_t>(i)];
  row.relElev = p.z != NoElevation ? static_cast<double>(p.z - w.ElevMin) : NoElevationRow;
  row.elevation = p.z;
  row.label = p.label;
}

/// A point without elevation is not annotated; its neighbours with one are,
/// so the drawing marks where the terrain line breaks off and resumes.
void SetGapFlags(WorkingData& w, std::int32_t i) {
  auto point = [&](std::int32_t k) -> tptLinha& {
    return w.LinePoints[static_cast<std::size_t>(k)];
  };
  if (point(i).z != NoElevation) return;
  point(i).flag = 0;
  if (i > 1 && point(i - 1).z != NoElevation) point(i - 1).flag = 1;
  if (i < w.LinePointCount && point(i + 1).z != NoElevation) point(i + 1).flag = 1;
}

}  // namespace

void BuildProfileRows(WorkingData& w, std::span<const long double> chainages) {
  SetChainages(w, chainages);
  SetDesign(w);
  SetElevationRange(w);
  SetProfileLift(w);
  // Point 1 sits at chainage startChainage; drawn at OriginX + chainage it
  // lands on the origin read from the terrain file.
  w.OriginX -= w.numbers.startChainage;
  WidenLift(w);
  // startChainage truncated towards zero to a whole multiple of the step.
  const LD step = w.numbers.profileGridChainStep;
  w.GridStartChainage = RoundToInteger(std::trunc(w.numbers.startChainage / step)) * step;

  for (std::int32_t i = 1; i <= w.LinePointCount; ++i) {
    WriteRow(w, i);
    SetGapFlags(w, i);
  }
}

}  // namespace perfil
