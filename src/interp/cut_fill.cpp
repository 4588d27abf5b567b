#include "interp/cut_fill.h"

#include <algorithm>
#include <cmath>
#include <optional>
#include <stdexcept>
#include <string>

namespace perfil {
namespace {

/// One straight stretch of a surface, of positive width.
struct Stretch {
  long double x0, z0, x1, z1;
  long double At(long double x) const {
    // Interpolated from the nearer end, so an end gives its own z exactly.
    const long double t = (x - x0) / (x1 - x0);
    return t <= 0.5L ? z0 + (z1 - z0) * t : z1 - (z1 - z0) * (1 - t);
  }
};

/// The stretches of a surface in offset order; points of equal offset
/// (a vertical step) leave no stretch.
std::vector<Stretch> Stretches(std::span<const SurfacePiece> pieces, const char* which) {
  std::vector<Stretch> out;
  bool any = false;
  long double last = 0;
  for (const SurfacePiece& piece : pieces) {
    for (std::size_t i = 0; i < piece.size(); ++i) {
      const OffsetElevation& p = piece[i];
      if (any && p.offset < last) {
        throw std::invalid_argument(std::string("the offsets of the ") + which +
                                    " decrease across the section");
      }
      if (i > 0 && p.offset > piece[i - 1].offset) {
        out.push_back({piece[i - 1].offset, piece[i - 1].elevation, p.offset, p.elevation});
      }
      last = p.offset;
      any = true;
    }
  }
  return out;
}

/// A signed area (positive: the ground above) added to its side.
void Book(long double area, long double& cut, long double& fill) {
  if (area > 0) {
    cut += area;
  } else {
    fill -= area;
  }
}

/// The elevation of a surface at x, walking its stretches forward from `at`
/// (x never decreases between calls); none where the surface has no stretch.
std::optional<long double> ElevationAt(const std::vector<Stretch>& s, std::size_t& at,
                                       long double x) {
  while (at < s.size() && s[at].x1 < x) ++at;
  if (at == s.size() || s[at].x0 > x) return std::nullopt;
  return s[at].At(x);
}

}  // namespace

std::vector<SurfacePiece> PiecesBetweenGaps(std::span<const OffsetElevation> points,
                                            double gapMarker) {
  std::vector<SurfacePiece> pieces;
  SurfacePiece piece;
  auto close = [&] {
    if (piece.size() > 1) pieces.push_back(std::move(piece));
    piece.clear();
  };
  for (const OffsetElevation& p : points) {
    if (p.elevation == gapMarker) {
      close();
    } else {
      piece.push_back(p);
    }
  }
  close();
  return pieces;
}

CutFillAreas CutAndFill(std::span<const SurfacePiece> ground,
                        std::span<const SurfacePiece> finished) {
  const std::vector<Stretch> g = Stretches(ground, "ground");
  const std::vector<Stretch> f = Stretches(finished, "finished surface");
  long double cut = 0, fill = 0, width = 0;
  // Walk both lists together: on the common part of two stretches both
  // surfaces are straight, so their difference d is linear there.
  std::size_t i = 0, j = 0;
  while (i < g.size() && j < f.size()) {
    const long double a = std::max(g[i].x0, f[j].x0);
    const long double b = std::min(g[i].x1, f[j].x1);
    if (a < b) {
      const long double da = g[i].At(a) - f[j].At(a);
      const long double db = g[i].At(b) - f[j].At(b);
      const long double w = b - a;
      width += w;
      if ((da >= 0 && db >= 0) || (da <= 0 && db <= 0)) {
        Book((da + db) / 2 * w, cut, fill);
      } else {
        // The lines cross at the fraction t of the way: two triangles.
        const long double t = da / (da - db);
        Book(da * t * w / 2, cut, fill);
        Book(db * (1 - t) * w / 2, cut, fill);
      }
    }
    // Move on from whichever stretch ends first.
    if (g[i].x1 < f[j].x1) {
      ++i;
    } else {
      ++j;
    }
  }
  return {static_cast<double>(cut), static_cast<double>(fill), static_cast<double>(width)};
}

SectionCutFill CutFillOfSection(std::span<const SurfacePiece> ground,
                                std::span<const SurfacePiece> finished, double spacing) {
  if (!(std::isfinite(spacing) && spacing > 0)) {
    throw std::invalid_argument("the hatching's spacing must be a positive number");
  }
  SectionCutFill out;
  out.areas = CutAndFill(ground, finished);
  const std::vector<Stretch> g = Stretches(ground, "ground");
  const std::vector<Stretch> f = Stretches(finished, "finished surface");
  if (g.empty() || f.empty()) return out;
  const long double from = std::max(g.front().x0, f.front().x0);
  const long double to = std::min(g.back().x1, f.back().x1);
  // Strokes at whole multiples of the spacing from the station, so that
  // every section is hatched on the same offsets.
  const long double step = spacing;
  std::size_t i = 0, j = 0;
  for (long double k = std::ceil(from / step); k * step <= to; k += 1) {
    const long double x = k * step;
    const std::optional<long double> zg = ElevationAt(g, i, x);
    const std::optional<long double> zf = ElevationAt(f, j, x);
    if (!zg || !zf || *zg == *zf) continue;
    const auto stroke = [x](long double low, long double high) {
      return HatchStroke{static_cast<double>(x), static_cast<double>(low),
                         static_cast<double>(high)};
    };
    if (*zg > *zf) {
      out.cut.push_back(stroke(*zf, *zg));
    } else {
      out.fill.push_back(stroke(*zg, *zf));
    }
  }
  return out;
}

}  // namespace perfil
