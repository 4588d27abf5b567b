#include <vector>

#include "geometry/plane_geometry.h"
#include "sections/sections.h"

namespace perfil {

std::vector<OffsetElevation> GroundAcross(const WorkingData& w) {
  const tptLinha& station = w.SectionPoints[static_cast<std::size_t>(w.CurrentStation)];
  const auto point = [&w](int i) -> const tptLinha& {
    return w.LinePoints[static_cast<std::size_t>(i)];
  };
  std::vector<OffsetElevation> out;
  if (w.LinePointCount < 1) return out;
  out.reserve(static_cast<std::size_t>(w.LinePointCount));
  // Measured as the sections' table measures them: along the cross line
  // from its first point, less the station's distance from that point.
  const long double stationAlong = PlanDistance(point(1), station);
  long double along = 0;
  for (int i = 1; i <= w.LinePointCount; ++i) {
    if (i > 1) along += PlanDistance(point(i - 1), point(i));
    out.push_back({static_cast<double>(along - stationAlong), static_cast<double>(point(i).z)});
  }
  return out;
}

// The finished surface is the first surface after the ground; a third and
// further ones are drawn but not measured.
bool HasFinishedSurface(const WorkingData& w) { return !w.furtherSurfaces.empty(); }

std::optional<std::vector<OffsetElevation>> FinishedSurfaceAcross(const WorkingData& w) {
  if (!HasFinishedSurface(w)) return std::nullopt;
  // Sampled across the current station just before its elevations.
  const std::vector<SurfaceSectionLine>& lines = w.furtherSurfaces.front().lines.sections;
  if (lines.empty()) return std::nullopt;
  std::vector<OffsetElevation> out;
  out.reserve(lines.back().points.size());
  for (const SurfacePoint& p : lines.back().points) out.push_back({p.position, p.elevation});
  return out;
}

std::optional<SectionCutFill> CutFillAcross(const WorkingData& w,
                                            std::span<const OffsetElevation> finished) {
  const std::vector<OffsetElevation> ground = GroundAcross(w);
  const std::vector<SurfacePiece> g = PiecesBetweenGaps(ground, NoElevation);
  const std::vector<SurfacePiece> f = PiecesBetweenGaps(finished, NoElevation);
  SectionCutFill out = CutFillOfSection(g, f, HatchSpacing(w));
  // Where the two surfaces share no stretch of the cross line the areas are
  // unknown, not zero.
  if (!(out.areas.width > 0)) return std::nullopt;
  return out;
}

}  // namespace perfil
