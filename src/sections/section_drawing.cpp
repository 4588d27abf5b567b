#include <cmath>

#include "dxf/number_format.h"
#include "dxf/profile_drawing.h"
#include "sections/sections.h"

namespace perfil {
namespace {

const tperfil& Row(const WorkingData& w, int i) {
  return w.ProfileRows[static_cast<std::size_t>(i)];
}

bool IsGap(const WorkingData& w, int i) { return Row(w, i).relElev == NoElevationRow; }

// Whole steps in x, cut towards zero. Never -0: a left width of 0 (or less
// than a step) would otherwise label the station's line "-0".
long double WholeSteps(long double x, long double step) { return std::trunc(x / step) + 0.0L; }

}  // namespace

void DrawSection(WorkingData& w, DxfWriter& dxf) {
  WriteElevationGrid(w, dxf);
  DrawSectionTerrain(w, dxf);
}

void DrawSectionTerrain(WorkingData& w, DxfWriter& dxf) {
  const int count = w.LinePointCount;
  if (count <= 1) return;
  const long double ex = w.options.exaggeration;

  int i = 1;
  while (true) {
    while (i <= count && IsGap(w, i)) ++i;
    // The last row never begins a polyline: alone it has nothing to join.
    if (i >= count) break;
    dxf.BeginPolyline(w.LineLayer);
    int j = i;
    for (; j <= count && !IsGap(w, j); ++j) {
      const tperfil& row = Row(w, j);
      dxf.Vertex(w.LineLayer, w.OriginX + row.position,
                 w.OriginY + w.ProfileLift + row.relElev * ex);
    }
    dxf.EndPolyline();
    i = j + 1;
    if (i >= count) break;
  }

  WriteStationAnnotations(w, dxf);
  WriteFrameAndLabelRows(w, dxf);
  DrawSectionOffsetGrid(w, dxf);
}

void DrawSectionOffsetGrid(WorkingData& w, DxfWriter& dxf) {
  const long double step = w.numbers.sectionGridDistStep;
  if (!(step > 0)) return;
  const long double th = w.options.textHeight;
  const long double first = WholeSteps(w.SectionLeftEdge, step);
  const long double last = WholeSteps(w.SectionRightEdge, step) + 1;

  // Each line stands at its own offset from the station, which is its label.
  // When leftWidth is not a whole number of steps the first round offset lies
  // inside the section, not at its left end.
  long double x = first * step - w.SectionLeftEdge - step;
  for (long double g = first; g <= last; g += 1) {
    const long double offset = g * step;
    x += step;
    if (offset > w.SectionRightEdge) break;
    dxf.Line(w.GridLayer, w.OriginX + x, w.OriginY, w.OriginX + x, w.GridTopY);
    const std::string label = FormatGeneral(offset);
    dxf.Text(w.GridLayer, w.OriginX + x - static_cast<long double>(label.size()) * th / 2,
             w.OriginY - 2 * th, th, label, "0", w.options.textSizeName);
  }
}

void SectionPlanLine(WorkingData& w, DxfWriter& dxf) {
  const tptLinha& first = w.LinePoints[1];
  const tptLinha& last = w.LinePoints[static_cast<std::size_t>(w.LinePointCount)];
  dxf.Line(w.LineLayer, first.x, first.y, last.x, last.y);
}

}  // namespace perfil
