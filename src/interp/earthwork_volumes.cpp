/*
 * Builds the volume table in one pass over the stations. Each station is checked against the one
 * before it, and the volume since that station is taken by average end areas. The cut and fill
 * totals are kept in long double so long runs add up with less rounding, and each row also carries
 * the mass ordinate from those totals.
 */
#include "interp/earthwork_volumes.h"

#include <cmath>
#include <stdexcept>

namespace perfil {

std::vector<VolumeRow> VolumeRows(std::span<const StationAreas> stations, double swellFactor) {
  // The negated test also rejects NaN.
  if (!(std::isfinite(swellFactor) && swellFactor > 0)) {
    throw std::invalid_argument("the swell/shrink factor must be a positive number");
  }
  std::vector<VolumeRow> rows;
  rows.reserve(stations.size());
  long double runningCut = 0, runningFill = 0;
  const StationAreas* previous = nullptr;
  for (const StationAreas& s : stations) {
    if (s.cut.has_value() != s.fill.has_value()) {
      throw std::invalid_argument("station " + s.label + " has one area without the other");
    }
    if (previous && s.chainage < previous->chainage) {
      throw std::invalid_argument("the chainages of the stations decrease at " + s.label);
    }
    VolumeRow r;
    r.label = s.label;
    r.chainage = s.chainage;
    r.cutArea = s.cut;
    r.fillArea = s.fill;
    // Cut and fill are known to be present together, so testing `cut` also covers `fill`. For
    // example, areas of 10 and 20 m² 20 m apart give 15 × 20 = 300 m³.
    if (previous && previous->cut && s.cut) {
      const long double length = static_cast<long double>(s.chainage) - previous->chainage;
      const long double cut = (static_cast<long double>(*previous->cut) + *s.cut) / 2 * length;
      const long double fill = (static_cast<long double>(*previous->fill) + *s.fill) / 2 * length;
      r.cutVolume = static_cast<double>(cut);
      r.fillVolume = static_cast<double>(fill);
      runningCut += cut;
      runningFill += fill;
    }
    r.runningCut = static_cast<double>(runningCut);
    r.runningFill = static_cast<double>(runningFill);
    // For example, runningCut 100, factor 0.9 and runningFill 80 give a mass ordinate of 10.
    r.massOrdinate = static_cast<double>(runningCut * swellFactor - runningFill);
    rows.push_back(std::move(r));
    // Points into the span, which outlives the loop.
    previous = &s;
  }
  return rows;
}

}  // namespace perfil
