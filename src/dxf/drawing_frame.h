// Positions shared by the profile drawing stages: where the frame stands and
// how a row maps into the drawing. Internal to dxf/.
#pragma once

#include "data/working/working_data.h"
#include "dxf/drawing_state.h"

namespace perfil {

/// Text height h in drawing units: the unit of every depth under the base line.
inline long double TextHeight(const WorkingData& w) { return w.options.textHeight; }

/// Drawing x of a row position (chainage, or offset from a section's left end).
inline long double RowX(const WorkingData& w, const DrawingState& s, int row) {
  return s.originX +
         static_cast<long double>(w.ProfileRows[static_cast<std::size_t>(row)].position);
}

/// Drawing y of a row's terrain point (meaningless for a NoElevationRow row).
inline long double RowY(const WorkingData& w, const DrawingState& s, int row) {
  return s.originY + w.ProfileLift +
         static_cast<long double>(w.ProfileRows[static_cast<std::size_t>(row)].relElev) *
             static_cast<long double>(w.options.exaggeration);
}

/// Drawing y of an elevation on the same scale as the terrain's rows (the
/// grade line, marks that are not rows).
inline long double ElevationY(const WorkingData& w, const DrawingState& s, double elevation) {
  return s.originY + w.ProfileLift +
         (static_cast<long double>(elevation) - w.ElevMin) *
             static_cast<long double>(w.options.exaggeration);
}

/// x of the frame's left edge. Sections have no start chainage: their frame
/// starts at the left end of the cross line.
inline long double FrameLeftX(const WorkingData& w, const DrawingState& s) {
  return w.SectionMode ? s.originX : s.originX + w.GridStartChainage;
}

/// x of the frame's right edge: the last row.
inline long double FrameRightX(const WorkingData& w, const DrawingState& s) {
  return RowX(w, s, w.LinePointCount);
}

}  // namespace perfil
