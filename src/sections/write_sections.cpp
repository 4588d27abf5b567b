#include <cstdint>
#include <optional>
#include <vector>

#include "base/error.h"
#include "data/options/run_options.h"
#include "geometry/plane_geometry.h"
#include "interp/design_profile.h"
#include "interp/grade_line.h"
#include "interp/interpolate_elevations.h"
#include "sections/sections.h"

namespace perfil {
namespace {

// Whether the line comes with its true geometry, point for point.
bool HasGeometry(const WorkingData& w) {
  return w.lineGeometry.size() == static_cast<std::size_t>(w.LinePointCount) + 1;
}

// The points of the line that are stations (1-based, slot 0 unused): every
// point, or those the geometry calls stations (not a spiral's chord vertices).
std::vector<int> StationPoints(const WorkingData& w) {
  std::vector<int> stations{0};
  for (int i = 1; i <= w.LinePointCount; ++i) {
    if (!HasGeometry(w) || w.lineGeometry[static_cast<std::size_t>(i)].station) {
      stations.push_back(i);
    }
  }
  return stations;
}

// LinePoints is reused for every cross line, so the stations are kept aside.
void SaveStations(WorkingData& w, const std::vector<int>& stations) {
  const int n = static_cast<int>(stations.size()) - 1;
  w.GrowSectionPoints(n);
  for (int k = 1; k <= n; ++k) {
    const tptLinha& from = w.LinePoints[static_cast<std::size_t>(stations[static_cast<std::size_t>(k)])];
    tptLinha& to = w.SectionPoints[static_cast<std::size_t>(k)];
    to = tptLinha{};
    to.x = from.x;
    to.y = from.y;
    to.z = from.z;
    to.label = from.label;
    to.flag = 1;
  }
}

void LoadCorners(WorkingData& w, int k, int n) {
  for (int c = 0; c < 3; ++c) {
    const int i = k - 1 + c;
    w.CornerScratch[static_cast<std::size_t>(c)] =
        i <= n ? w.SectionPoints[static_cast<std::size_t>(i)] : tptLinha{};
  }
}

// The current cross line's points, measured along it from its first point
// less the station's distance from that point: the same whether or not the
// section is drawn.
void AddTableRows(const WorkingData& w, const std::vector<long double>& chainages,
                  std::vector<SectionTableRow>& table) {
  const tptLinha& station = w.SectionPoints[static_cast<std::size_t>(w.CurrentStation)];
  const auto at = static_cast<std::size_t>(w.CurrentStation);
  const double chainage = at < chainages.size() ? static_cast<double>(chainages[at]) : 0;
  const auto point = [&w](int i) -> const tptLinha& {
    return w.LinePoints[static_cast<std::size_t>(i)];
  };
  const long double stationAlong = PlanDistance(point(1), station);
  long double along = 0;
  std::vector<std::int32_t> scratch;
  for (int i = 1; i <= w.LinePointCount; ++i) {
    if (i > 1) along += PlanDistance(point(i - 1), point(i));
    const tptLinha& p = point(i);
    SectionTableRow row{station.label, static_cast<double>(along - stationAlong), p.x, p.y, p.z,
                        chainage, w.CurrentDesignElevation, {}};
    // Each further surface at the ground's point, as its own line would
    // give it there.
    for (const FurtherSurface& surface : w.furtherSurfaces) {
      row.surfaces.push_back(ElevationOfTerrainAt(*surface.data, p.x, p.y, scratch));
    }
    table.push_back(std::move(row));
  }
}

// The chainage of every station (slot 0 unused): startChainage at the first
// point of the line, then along the true geometry when it is known, else
// along the points (arcs by their bulges). Read before LinePoints is reused.
std::vector<long double> StationChainages(const WorkingData& w, const std::vector<int>& stations) {
  long double start = 0;
  try {
    start = ConvertOptionReal(w.options.startChainage, "startChainage");
  } catch (const PerfilError&) {
    // Sections do not use the option: a bad one starts the count at 0.
  }
  std::vector<long double> along(static_cast<std::size_t>(w.LinePointCount) + 1, 0);
  for (int i = 1; i <= w.LinePointCount; ++i) {
    const auto at = static_cast<std::size_t>(i);
    if (HasGeometry(w)) {
      along[at] = w.lineGeometry[at].along;
    } else if (i > 1) {
      along[at] = along[at - 1] + SegmentLength(w.LinePoints[at - 1], w.LinePoints[at]);
    }
  }
  std::vector<long double> chainages{0};
  for (std::size_t k = 1; k < stations.size(); ++k) {
    chainages.push_back(start + along[static_cast<std::size_t>(stations[k])]);
  }
  return chainages;
}

// The direction of every station (slot 0 unused) from the true geometry;
// nothing without it.
std::vector<long double> GeometryDirections(const WorkingData& w, const std::vector<int>& stations) {
  std::vector<long double> directions;
  if (!HasGeometry(w)) return directions;
  directions.push_back(0);
  for (std::size_t k = 1; k < stations.size(); ++k) {
    directions.push_back(TravelAzimuth(w.lineGeometry[static_cast<std::size_t>(stations[k])]));
  }
  return directions;
}

}  // namespace

long WriteSections(WorkingData& w, const std::filesystem::path& path, const DxfSinkFactory& sinks,
                   Progress& progress, DrawnEntities* record,
                   std::vector<SectionTableRow>* table, int* sectionsDrawn,
                   std::vector<StationAreas>* areas) {
  // The sheet starts at the origin read from the terrain file; each section
  // drawn moves it on for the next.
  DrawingState sheet = StartDrawing(w, SectionLayers(w.options));
  DxfWriter dxf(sinks(path), w.AppIdTag, record);
  dxf.Open(SectionHeaderTemplate());

  const std::vector<int> stations = StationPoints(w);
  const int n = static_cast<int>(stations.size()) - 1;
  const std::vector<long double> chainages =
      table != nullptr || record != nullptr || w.design || areas != nullptr ||
              !w.furtherSurfaces.empty()
          ? StationChainages(w, stations)
          : std::vector<long double>{};
  std::optional<GradeLine> design;
  if (w.design) design.emplace(w.design->pvis);
  const std::vector<long double> directions = GeometryDirections(w, stations);
  SaveStations(w, stations);
  StartFurtherSurfaceSections(w);
  progress.SetMax(n);

  for (int k = 1; k <= n; ++k) {
    progress.SetPosition(k);
    w.CurrentStation = k;
    LoadCorners(w, k, n);
    w.SectionLeftEdge = -w.numbers.leftWidth;
    w.SectionRightEdge = w.numbers.rightWidth;
    const long double direction = directions.empty()
                                      ? StationDirection(w, k, n)
                                      : directions[static_cast<std::size_t>(k)];
    BuildCrossLine(w, CrossDirection(direction));
    if (!w.furtherSurfaces.empty()) {
      SampleFurtherSurfacesAcross(w, CrossDirection(direction),
                                  static_cast<double>(chainages[static_cast<std::size_t>(k)]));
    }
    // Drawn before the elevations, so a skipped section still shows in plan.
    // The picture keeps the plan apart from the sheet: the two lie in
    // different places, often millions of units apart.
    if (record != nullptr) record->BeginPart(PartKind::Plan);
    if (w.options.drawSectionsInPlan) SectionPlanLine(w, sheet, dxf);
    if (record != nullptr) {
      const tptLinha& station = w.SectionPoints[static_cast<std::size_t>(k)];
      record->BeginPart(PartKind::Sheet, station.label,
                        static_cast<double>(chainages[static_cast<std::size_t>(k)]));
    }
    InterpolateElevations(w);
    w.CurrentDesignElevation.reset();
    if (design) {
      w.CurrentDesignElevation =
          DesignElevationAt(*design, static_cast<double>(chainages[static_cast<std::size_t>(k)]));
    }
    BuildSectionRows(w);
    if (table != nullptr) AddTableRows(w, chainages, *table);
    // A cross line wholly outside the terrain gets no place on the sheet.
    const bool drawn = w.ElevMax != ElevMaxStart && w.ElevMin != ElevMinStart;
    std::optional<SectionCutFill> cutFill;
    if (drawn) {
      if (const auto finished = FinishedSurfaceAcross(w)) cutFill = CutFillAcross(w, *finished);
    }
    if (areas != nullptr && HasFinishedSurface(w)) {
      StationAreas a{w.SectionPoints[static_cast<std::size_t>(k)].label,
                     static_cast<double>(chainages[static_cast<std::size_t>(k)]), std::nullopt,
                     std::nullopt};
      if (cutFill) {
        a.cut = cutFill->areas.cut;
        a.fill = cutFill->areas.fill;
      }
      areas->push_back(std::move(a));
    }
    if (drawn) {
      DrawSection(w, sheet, dxf);
      if (cutFill) DrawSectionCutFill(w, sheet, *cutFill, dxf);
      if (sectionsDrawn != nullptr) ++*sectionsDrawn;
    }
  }

  dxf.Close();
  return dxf.entityCount();
}

}  // namespace perfil
