#include "geometry/plane_geometry.h"
#include "interp/interpolate_elevations.h"
#include "sections/sections.h"

namespace perfil {

void StartFurtherSurfaceSections(WorkingData& w) {
  for (FurtherSurface& surface : w.furtherSurfaces) {
    WorkingData& s = *surface.data;
    s.SectionMode = true;
    s.options = w.options;
    s.numbers = w.numbers;
    surface.lines.sections.clear();
  }
}

void SampleFurtherSurfacesAcross(WorkingData& w, long double crossDirection, double chainage) {
  const tptLinha& station = w.SectionPoints[static_cast<std::size_t>(w.CurrentStation)];
  for (FurtherSurface& surface : w.furtherSurfaces) {
    WorkingData& s = *surface.data;
    // The station alone is what the cross line is built around.
    s.GrowSectionPoints(w.CurrentStation);
    s.SectionPoints[static_cast<std::size_t>(w.CurrentStation)] = station;
    s.CurrentStation = w.CurrentStation;
    s.SectionLeftEdge = w.SectionLeftEdge;
    s.SectionRightEdge = w.SectionRightEdge;
    BuildCrossLine(s, crossDirection);
    InterpolateElevations(s);

    SurfaceSectionLine line{station.label, chainage, {}};
    const auto point = [&s](int i) -> const tptLinha& {
      return s.LinePoints[static_cast<std::size_t>(i)];
    };
    // Offsets as the ground's table measures them: along the cross line
    // from its first point, less the station's distance from it.
    const long double stationAlong = PlanDistance(point(1), station);
    long double along = 0;
    for (int i = 1; i <= s.LinePointCount; ++i) {
      if (i > 1) along += PlanDistance(point(i - 1), point(i));
      const tptLinha& p = point(i);
      line.points.push_back({static_cast<double>(along - stationAlong), p.x, p.y, p.z});
    }
    surface.lines.sections.push_back(std::move(line));
  }
}

}  // namespace perfil
