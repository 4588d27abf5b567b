#include "interp/triangle_plane.h"

namespace perfil {

std::optional<long double> PlaneElevationAt(const TriangleRec& t, double px, double py) {
  using LD = long double;
  const LD det = (LD{t.x2} - t.x1) * (LD{t.y3} - t.y1) - (LD{t.x3} - t.x1) * (LD{t.y2} - t.y1);
  // Three corners on one line span no plane.
  if (det == 0) return std::nullopt;
  const LD w1 = ((LD{t.x2} - px) * (LD{t.y3} - py) - (LD{t.x3} - px) * (LD{t.y2} - py)) / det;
  const LD w2 = ((LD{t.x3} - px) * (LD{t.y1} - py) - (LD{t.x1} - px) * (LD{t.y3} - py)) / det;
  const LD w3 = ((LD{t.x1} - px) * (LD{t.y2} - py) - (LD{t.x2} - px) * (LD{t.y1} - py)) / det;
  // Zero counts as inside: points on a side or a corner belong to the
  // triangle. The corners may turn either way; det's sign cancels.
  if (!(w1 >= 0 && w2 >= 0 && w3 >= 0)) return std::nullopt;
  return w1 * t.z1 + w2 * t.z2 + w3 * t.z3;
}

}  // namespace perfil
