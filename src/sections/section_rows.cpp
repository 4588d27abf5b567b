#include <algorithm>
#include <cmath>

#include "base/rounding.h"
#include "geometry/plane_geometry.h"
#include "interp/further_surfaces.h"
#include "sections/sections.h"

namespace perfil {
namespace {

void FindElevationRange(WorkingData& w) {
  w.ElevMin = ElevMinStart;
  w.ElevMax = ElevMaxStart;
  for (int i = 1; i <= w.LinePointCount; ++i) {
    const long double z = w.LinePoints[static_cast<std::size_t>(i)].z;
    if (z == NoElevation) continue;
    if (w.ElevMin >= z) w.ElevMin = z;
    if (w.ElevMax <= z) w.ElevMax = z;
  }
  // So do the further surfaces' lines across the section, when the ground
  // has a section here.
  if (w.ElevMin != ElevMinStart) WidenRangeBySurfaces(w, true, w.ElevMin, w.ElevMax);
  // The grade line's mark stands in the same frame, when the section has one.
  if (w.CurrentDesignElevation && w.ElevMin != ElevMinStart) {
    w.ElevMin = std::min<long double>(w.ElevMin, *w.CurrentDesignElevation);
    w.ElevMax = std::max<long double>(w.ElevMax, *w.CurrentDesignElevation);
  }
}

// Between 10 and 20 text heights, widened by one grid step when the grid's
// first round elevation would lie above the lowest terrain point.
long double SectionLift(const WorkingData& w) {
  const long double th = w.options.textHeight;
  long double lift = (w.ElevMax - w.ElevMin) * th;
  if (lift < 10 * th) lift = 10 * th;
  if (lift > 20 * th) lift = 20 * th;

  const long double step = w.numbers.sectionGridElevStep;
  const long double base = w.ElevMin - lift / static_cast<long double>(w.options.exaggeration);
  const long double g = RoundHalfEven(std::trunc(base / step) * step);
  if (g > w.ElevMin && lift < step) lift += step;
  return lift;
}

// The points bounding a stretch without elevation become stations, the
// points without elevation stop being ones.
void MarkGap(WorkingData& w, int i) {
  auto& p = w.LinePoints;
  const auto at = [](int k) { return static_cast<std::size_t>(k); };
  if (p[at(i)].z != NoElevation) return;
  p[at(i)].flag = 0;
  if (i > 1 && p[at(i - 1)].z != NoElevation) p[at(i - 1)].flag = 1;
  if (i < w.LinePointCount && p[at(i + 1)].z != NoElevation) p[at(i + 1)].flag = 1;
}

}  // namespace

void BuildSectionRows(WorkingData& w) {
  FindElevationRange(w);
  if (w.ElevMin == ElevMinStart && w.ElevMax == ElevMaxStart) return;
  w.ProfileLift = SectionLift(w);

  const auto at = [](int k) { return static_cast<std::size_t>(k); };
  const auto& p = w.LinePoints;
  // 0 at the left end up to rounding; -leftWidth when the line starts at the
  // station (no left points).
  long double distance =
      PlanDistance(p[1], w.SectionPoints[at(w.CurrentStation)]) + w.SectionLeftEdge;
  for (int i = 1; i <= w.LinePointCount; ++i) {
    if (i > 1) distance += PlanDistance(p[at(i - 1)], p[at(i)]);
    tperfil& row = w.ProfileRows[at(i)];
    const tptLinha& point = p[at(i)];
    row.position = static_cast<double>(distance);
    row.label = point.label;
    row.elevation = point.z;
    row.relElev = point.z != NoElevation ? static_cast<double>(point.z - w.ElevMin)
                                         : NoElevationRow;
    MarkGap(w, i);
  }
}

}  // namespace perfil
