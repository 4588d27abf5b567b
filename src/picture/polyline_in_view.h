// The pieces of a polyline a view shows. Zoomed in on a drawing of long
// polylines (cross sections hundreds of metres wide, the profile's terrain),
// most of each polyline's vertices lie outside the window; stroking them
// anyway (joins, pen width) cost most of a repaint. A painter with a view
// strokes only the runs of segments that reach it: inside the view the pixels
// are the same, since a segment outside it paints nothing there.
#pragma once

#include <cstddef>
#include <vector>

#include "picture/picture_painter.h"

namespace perfil {

/// A rectangle of a surface (its units, y down).
struct SurfaceArea {
  double left = 0;
  double top = 0;
  double right = 0;
  double bottom = 0;
};

/// One run of consecutive points: points[first] .. points[last].
struct PointRun {
  std::size_t first = 0;
  std::size_t last = 0;
  bool operator==(const PointRun&) const = default;
};

/// The runs of `points` (surface units) whose segments may reach `area`
/// grown by `reach` on every side (a pen's half width and a pixel): each run
/// holds at least two points, in order; segments wholly outside are left
/// out, and so are those at a point that is no number. A segment whose box
/// meets the area counts as reaching it.
std::vector<PointRun> RunsInArea(const std::vector<ViewPoint>& points, const SurfaceArea& area,
                                 double reach);

}  // namespace perfil
