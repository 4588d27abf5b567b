/*
 * Sizes the working arrays from the caller's capacities and rejects inputs whose line-point count
 * would overflow them.
 */
#include "data/working_data.h"

#include "base/error.h"

namespace perfil {

// Each array gets one slot beyond its capacity, so an index equal to the capacity stays in range.
WorkingData::WorkingData(Capacities caps)
    : capacity(caps),
      LinePoints(static_cast<std::size_t>(caps.linePoints) + 1),
      SectionPoints(static_cast<std::size_t>(caps.linePoints) + 1),
      Triangles(static_cast<std::size_t>(caps.triangles) + 1),
      ProfileRows(static_cast<std::size_t>(caps.linePoints) + 1) {}

void WorkingData::RequireLineCapacity(long long count, const char* what) const {
  // A count equal to the capacity still fits; only a larger one throws, naming `what` and both
  // numbers.
  if (count > capacity.linePoints) {
    throw PerfilError(ErrorKind::Input, std::string(what) + " needs " + std::to_string(count) +
                                            " line points; at most " +
                                            std::to_string(capacity.linePoints) + " fit");
  }
}

}  // namespace perfil
