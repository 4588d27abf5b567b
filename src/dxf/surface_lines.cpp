#include "dxf/surface_lines.h"

#include <cstddef>

#include "base/cp1252.h"
#include "dxf/drawing_frame.h"

namespace perfil {
namespace {

void WriteLine(const WorkingData& w, const DrawingState& s, DxfWriter& dxf,
               const std::vector<SurfacePoint>& points, long double xOfZero,
               const std::string& layer, const std::string& name) {
  const auto gap = [&points](std::size_t i) { return points[i].elevation == NoElevation; };
  bool named = false;
  std::size_t i = 0;
  while (i < points.size()) {
    while (i < points.size() && gap(i)) ++i;
    std::size_t j = i;
    while (j < points.size() && !gap(j)) ++j;
    // A lone point has no line to draw.
    if (j - i >= 2) {
      dxf.BeginPolyline(layer);
      for (std::size_t k = i; k < j; ++k) {
        dxf.Vertex(layer, xOfZero + static_cast<long double>(points[k].position),
                   ElevationY(w, s, points[k].elevation));
      }
      dxf.EndPolyline();
      if (!named) {
        // The name stands half a text height above where the line begins.
        const long double h = TextHeight(w);
        dxf.Text(layer, xOfZero + static_cast<long double>(points[i].position),
                 ElevationY(w, s, points[i].elevation) + h / 2, h, Cp1252FromUtf8(name), 0,
                 w.options.textSizeName);
        named = true;
      }
    }
    i = j;
  }
}

}  // namespace

void WriteFurtherSurfaces(const WorkingData& w, const DrawingState& s, DxfWriter& dxf) {
  for (std::size_t k = 0; k < w.furtherSurfaces.size() && k < s.layers.surfaces.size(); ++k) {
    const FurtherSurfaceLines& lines = w.furtherSurfaces[k].lines;
    const std::string& layer = s.layers.surfaces[k];
    if (!w.SectionMode) {
      WriteLine(w, s, dxf, lines.profile, s.originX, layer, lines.name);
    } else if (!lines.sections.empty()) {
      // Offsets are from the centre line, which stands leftWidth from the
      // section's left end.
      WriteLine(w, s, dxf, lines.sections.back().points, s.originX - w.SectionLeftEdge, layer,
                lines.name);
    }
  }
}

}  // namespace perfil
