/*
 * Samples each further surface along the ground's line on that surface's own WorkingData. CopyLine
 * puts in the line as read with its elevations cleared. The line is densified at the surface's
 * triangle sides when interpMode is 1, and the densification map feeds ChainagesAlongGeometry. The
 * rows built from those chainages then give each point's position in lines.profile.
 * WidenRangeBySurfaces and ProfileLineBetween later read those lines.
 */
#include "interp/further_surfaces.h"

#include <cstdint>
#include <vector>

#include "interp/densify.h"
#include "interp/geometry_chainages.h"
#include "interp/interpolate_elevations.h"
#include "interp/profile_rows.h"

namespace perfil {
namespace {

// The ground's line as read, on the surface's own working data: its
// options and numbers, with every point to be sampled.
void CopyLine(const WorkingData& w, WorkingData& s) {
  s.SectionMode = false;
  s.options = w.options;
  s.options.reinterpMode = 0;
  s.numbers = w.numbers;
  s.OriginX = w.OriginX;
  s.OriginY = w.OriginY;
  // Grows the surface's line before slots 1..LinePointCount are written.
  s.GrowLine(w.LinePointCount, "The alignment");
  for (std::int32_t i = 1; i <= w.LinePointCount; ++i) {
    tptLinha p = w.LinePoints[static_cast<std::size_t>(i)];
    // Cleared so that every point takes the surface's elevation, not the ground's.
    p.z = NoElevation;
    s.LinePoints[static_cast<std::size_t>(i)] = std::move(p);
  }
  s.LinePointCount = w.LinePointCount;
  // Copied so that ChainagesAlongGeometry sees the true geometry for this line too.
  s.lineGeometry = w.lineGeometry;
}

void AddRange(const std::vector<SurfacePoint>& points, long double& low, long double& high) {
  for (const SurfacePoint& p : points) {
    if (p.elevation == NoElevation) continue;
    // Points without an elevation are skipped, so a line with none leaves low and high unchanged.
    if (low >= p.elevation) low = p.elevation;
    if (high <= p.elevation) high = p.elevation;
  }
}

}  // namespace

void SampleFurtherSurfacesAlongProfile(WorkingData& w) {
  for (FurtherSurface& surface : w.furtherSurfaces) {
    WorkingData& s = *surface.data;
    CopyLine(w, s);
    // Stays empty without densification, which ChainagesAlongGeometry reads as the line as read.
    std::vector<std::int32_t> copied;
    if (s.options.interpMode == 1) DensifyAtTriangleSides(s, &copied);
    InterpolateElevations(s);
    // The rows' own chainages: the same count the ground's rows make.
    BuildProfileRows(s, ChainagesAlongGeometry(s, copied));
    std::vector<SurfacePoint>& line = surface.lines.profile;
    line.clear();
    for (std::int32_t i = 1; i <= s.LinePointCount; ++i) {
      const tptLinha& p = s.LinePoints[static_cast<std::size_t>(i)];
      line.push_back({s.ProfileRows[static_cast<std::size_t>(i)].position, p.x, p.y, p.z});
    }
  }
}

void WidenRangeBySurfaces(const WorkingData& w, bool sections, long double& low,
                          long double& high) {
  for (const FurtherSurface& surface : w.furtherSurfaces) {
    if (!sections) {
      AddRange(surface.lines.profile, low, high);
    } else if (!surface.lines.sections.empty()) {
      AddRange(surface.lines.sections.back().points, low, high);
    }
  }
}

std::vector<SurfacePoint> ProfileLineBetween(const std::vector<SurfacePoint>& line, double from,
                                             double to) {
  std::vector<SurfacePoint> part;
  // The point at chainage c on the straight from a to b, both with elevations.
  const auto between = [](const SurfacePoint& a, const SurfacePoint& b, double c) {
    // The strict tests where this is called guarantee b.position > a.position, so the division has
    // a nonzero divisor.
    const double t = (c - a.position) / (b.position - a.position);
    return SurfacePoint{c, a.x + t * (b.x - a.x), a.y + t * (b.y - a.y),
                        a.elevation + t * (b.elevation - a.elevation)};
  };
  const auto both = [](const SurfacePoint& a, const SurfacePoint& b) {
    return a.elevation != NoElevation && b.elevation != NoElevation;
  };
  for (std::size_t i = 0; i < line.size(); ++i) {
    const SurfacePoint& p = line[i];
    if (i > 0) {
      const SurfacePoint& q = line[i - 1];
      // This adds a point only when `from` falls strictly inside the step. A point exactly at
      // `from` is taken just below instead. For example, q at 90 and p at 110 with from = 100 give
      // t = 0.5.
      if (q.position < from && p.position > from && both(q, p)) part.push_back(between(q, p, from));
    }
    if (p.position >= from && p.position <= to) part.push_back(p);
    if (i + 1 < line.size()) {
      const SurfacePoint& n = line[i + 1];
      // If either neighbour lacks an elevation, no end point is made, and the part ends at its
      // last point inside.
      if (p.position < to && n.position > to && both(p, n)) part.push_back(between(p, n, to));
    }
  }
  return part;
}

}  // namespace perfil
