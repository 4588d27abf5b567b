#include <cmath>
#include <numbers>

#include "geometry/plane_geometry.h"
#include "geometry/trig.h"
#include "interp/densify.h"
#include "sections/sections.h"

namespace perfil {
namespace {

long double ChordAzimuth(const WorkingData& w, int from, int to) {
  const tptLinha& a = w.SectionPoints[static_cast<std::size_t>(from)];
  const tptLinha& b = w.SectionPoints[static_cast<std::size_t>(to)];
  return Azimuth(a.y, a.x, b.y, b.x);
}

// Offsets only: the cross line is straight, so no bulge, and the elevation is
// interpolated afterwards.
// The cross line's direction as its sine and cosine, taken once per line.
struct CrossBearing {
  long double sin;
  long double cos;
};

tptLinha PlainPoint(const tptLinha& station, const CrossBearing& bearing, long double offset) {
  tptLinha p;
  p.x = static_cast<double>(station.x + offset * bearing.sin);
  p.y = static_cast<double>(station.y + offset * bearing.cos);
  return p;
}

tptLinha StationPoint(const tptLinha& station) {
  tptLinha p = station;
  p.flag = 1;
  p.along = 0;
  p.bulge = 0;
  return p;
}

class CrossLineBuilder {
 public:
  explicit CrossLineBuilder(WorkingData& w) : w_(w) {}
  void Append(const tptLinha& p) {
    w_.GrowLine(static_cast<long long>(count_) + 1, "A cross line");
    ++count_;
    w_.LinePoints[static_cast<std::size_t>(count_)] = p;
  }
  void Finish() { w_.LinePointCount = count_; }

 private:
  WorkingData& w_;
  std::int32_t count_ = 0;
};

}  // namespace

namespace {

long double Bisector(long double in, long double out) {
  long double mean = (in + out) / 2;
  // Directions on both sides of north (350 and 10) average to the opposite
  // direction (180), which would swap the section's left and right sides.
  if (std::fabs(out - in) > 180) {
    mean += 180;
    if (mean >= 360) mean -= 360;
  }
  return mean;
}

}  // namespace

long double StationDirection(const WorkingData& w, int k, int n) {
  // A lone station has no chord: the cross line then runs west to east.
  if (n <= 1) return 0;
  if (k == 1) return ChordAzimuth(w, 1, 2);
  if (k == n) return ChordAzimuth(w, n - 1, n);
  return Bisector(ChordAzimuth(w, k - 1, k), ChordAzimuth(w, k, k + 1));
}

long double TravelAzimuth(const AlignmentPointGeometry& at) {
  const long double in = Azimuth(0, 0, at.in.north, at.in.east);
  const long double out = Azimuth(0, 0, at.out.north, at.out.east);
  return Bisector(in, out);
}

long double CrossDirection(long double stationDirection) {
  long double cross = stationDirection + 90;
  if (cross > 360) cross -= 360;
  return cross;
}

void BuildCrossLine(WorkingData& w, long double crossDirection) {
  const tptLinha& station = w.SectionPoints[static_cast<std::size_t>(w.CurrentStation)];
  const long double radians = crossDirection * std::numbers::pi_v<long double> / 180;
  const CrossBearing bearing{SinL(radians), CosL(radians)};
  CrossLineBuilder line(w);

  if (w.options.interpMode == 1) {
    line.Append(PlainPoint(station, bearing, w.SectionLeftEdge));
    line.Append(StationPoint(station));
    line.Append(PlainPoint(station, bearing, w.SectionRightEdge));
    line.Finish();
    DensifyAtTriangleSides(w);
    return;
  }

  // Offsets grow by repeated addition, so the right side reaches rightWidth
  // only when it is a whole number of spacings as accumulated.
  const long double spacing = w.numbers.pointSpacing;
  for (long double d = w.SectionLeftEdge; d < 0; d += spacing) {
    line.Append(PlainPoint(station, bearing, d));
  }
  line.Append(StationPoint(station));
  for (long double d = spacing; d <= w.SectionRightEdge; d += spacing) {
    line.Append(PlainPoint(station, bearing, d));
  }
  line.Finish();
}

}  // namespace perfil
