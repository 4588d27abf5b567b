/*
 * Grows the working arrays on demand against capacities fixed at construction. Each Grow call
 * checks the count first, so a refused count throws PerfilError before any array changes.
 * LinePoints and ProfileRows grow together, so row i always has point i.
 */
#include "data/working/working_data.h"

#include "base/error.h"

namespace perfil {

namespace {

/// Grows `slots` to hold indices 0..count; never shrinks it.
template <typename Array>
void GrowTo(Array& slots, long long count) {
  if (count < 0) return;
  // Slot 0 counts too: a count of 3 needs size 4 (0..3).
  const auto needed = static_cast<std::size_t>(count) + 1;
  if (slots.size() < needed) slots.resize(needed);
}

}  // namespace

// Only the all-zero slot 0 at first: a small terrain costs what it holds.
WorkingData::WorkingData(Capacities caps)
    : capacity(caps), LinePoints(1), SectionPoints(1), Triangles(1), ProfileRows(1) {}

void WorkingData::RequireLineCapacity(long long count, const char* what) const {
  if (count > capacity.linePoints) {
    throw PerfilError(ErrorKind::Input, std::string(what) + " needs " + std::to_string(count) +
                                            " line points; at most " +
                                            std::to_string(capacity.linePoints) + " fit");
  }
}

void WorkingData::GrowLine(long long count, const char* what) {
  RequireLineCapacity(count, what);
  GrowTo(LinePoints, count);
  // Resizing only upward keeps entries past a shorter line intact.
  GrowTo(ProfileRows, count);
}

void WorkingData::GrowSectionPoints(long long count) {
  // Section points share the line-point capacity, and an overflow is reported against the
  // alignment.
  RequireLineCapacity(count, "The alignment");
  GrowTo(SectionPoints, count);
}

void WorkingData::GrowTriangles(long long count) {
  if (count > capacity.triangles) {
    throw PerfilError(ErrorKind::Input, std::to_string(count) + " triangles; at most " +
                                            std::to_string(capacity.triangles) + " fit");
  }
  GrowTo(Triangles, count);
}

}  // namespace perfil
