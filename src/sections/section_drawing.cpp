#include <cmath>
#include <string>

#include "dxf/number_format.h"
#include "dxf/profile_drawing.h"
#include "dxf/surface_lines.h"
#include "dxf/terrain_line.h"
#include "sections/sections.h"

namespace perfil {
namespace {

// Whole steps in x, cut towards zero. Never -0: a left width of 0 (or less
// than a step) would otherwise label the station's line "-0".
long double WholeSteps(long double x, long double step) { return std::trunc(x / step) + 0.0L; }

}  // namespace

void DrawSection(const WorkingData& w, DrawingState& s, DxfWriter& dxf) {
  WriteElevationGrid(w, s, dxf);
  DrawSectionTerrain(w, s, dxf);
}

void DrawSectionTerrain(const WorkingData& w, const DrawingState& s, DxfWriter& dxf) {
  if (w.LinePointCount <= 1) return;
  // The last row never begins a polyline: alone it has nothing to join.
  WriteTerrainLine(w, s, dxf, LastRowStart::Never);

  WriteStationAnnotations(w, s, dxf);
  WriteFrameAndLabelRows(w, s, dxf);
  DrawSectionOffsetGrid(w, s, dxf);
  DrawSectionDesignMark(w, s, dxf);
  WriteFurtherSurfaces(w, s, dxf);
}

void DrawSectionDesignMark(const WorkingData& w, const DrawingState& s, DxfWriter& dxf) {
  if (!w.CurrentDesignElevation) return;
  const long double h = w.options.textHeight;
  const std::string& layer = s.layers.design;
  // The centre line stands leftWidth from the section's left end.
  const long double x = s.originX - w.SectionLeftEdge;
  const long double y = s.originY + w.ProfileLift +
                        (static_cast<long double>(*w.CurrentDesignElevation) - w.ElevMin) *
                            static_cast<long double>(w.options.exaggeration);
  // A triangle standing on its point at the grade line's elevation.
  dxf.Line(layer, x - h / 2, y + h, x, y);
  dxf.Line(layer, x, y, x + h / 2, y + h);
  dxf.Line(layer, x - h / 2, y + h, x + h / 2, y + h);
  dxf.Text(layer, x + h, y + h / 2, h, DesignMarkText(*w.CurrentDesignElevation), 0,
           w.options.textSizeName);
}

std::string DesignMarkText(double elevation) { return "GREIDE " + FormatFixed(elevation, 15, 3); }

void DrawSectionCutFill(const WorkingData& w, const DrawingState& s, const SectionCutFill& cutFill,
                        DxfWriter& dxf) {
  const long double h = w.options.textHeight;
  const long double ex = w.options.exaggeration;
  // Offsets are measured from the centre line, leftWidth from the left end.
  const long double centre = s.originX - w.SectionLeftEdge;
  const auto y = [&](double elevation) {
    return s.originY + w.ProfileLift + (static_cast<long double>(elevation) - w.ElevMin) * ex;
  };
  const auto strokes = [&](std::string_view layer, const std::vector<HatchStroke>& all) {
    for (const HatchStroke& k : all) {
      const long double x = centre + k.offset;
      dxf.Line(layer, x, y(k.low), x, y(k.high));
    }
  };
  strokes(kSectionCutLayer, cutFill.cut);
  strokes(kSectionFillLayer, cutFill.fill);
  // Below the station's caption (its foot five text heights under the base
  // line) and above the next section, which stands at least fifty lower.
  dxf.Text(kSectionCutLayer, s.originX, s.originY - 8 * h, h,
           CutAreaText(cutFill.areas.cut), 0, w.options.textSizeName);
  dxf.Text(kSectionFillLayer, s.originX, s.originY - 10 * h, h,
           FillAreaText(cutFill.areas.fill), 0, w.options.textSizeName);
}

// "\xB2" is the superscript two of Windows-1252, the drawing's code page.
std::string CutAreaText(double squareMetres) {
  return "CORTE " + FormatFixed(squareMetres, 15, 3) + " m\xB2";
}
std::string FillAreaText(double squareMetres) {
  return "ATERRO " + FormatFixed(squareMetres, 15, 3) + " m\xB2";
}

double HatchSpacing(const WorkingData& w) { return static_cast<double>(w.options.textHeight); }

void DrawSectionOffsetGrid(const WorkingData& w, const DrawingState& s, DxfWriter& dxf) {
  const long double step = w.numbers.sectionGridDistStep;
  if (!(step > 0)) return;
  RequireGridLines(w.SectionRightEdge - w.SectionLeftEdge, step, "sectionGridDistStep",
                   w.options.sectionGridDistStep);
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
    dxf.Line(s.layers.grid, s.originX + x, s.originY, s.originX + x, s.gridTopY);
    const std::string label = FormatGeneral(offset);
    dxf.Text(s.layers.grid, s.originX + x - static_cast<long double>(label.size()) * th / 2,
             s.originY - 2 * th, th, label, 0, w.options.textSizeName);
  }
}

void SectionPlanLine(const WorkingData& w, const DrawingState& s, DxfWriter& dxf) {
  const tptLinha& first = w.LinePoints[1];
  const tptLinha& last = w.LinePoints[static_cast<std::size_t>(w.LinePointCount)];
  dxf.Line(s.layers.line, first.x, first.y, last.x, last.y);
}

}  // namespace perfil
