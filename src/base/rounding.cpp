#include "base/rounding.h"

#include <cmath>

namespace perfil {

long double RoundHalfEven(long double v) {
  // floor and the subtraction are exact, so no step depends on the mode.
  if (!std::isfinite(v)) return v;
  const long double below = std::floor(v);
  const long double fraction = v - below;
  if (fraction > 0.5L) return below + 1;
  if (fraction < 0.5L) return below;
  return std::fmod(below, 2.0L) == 0 ? below : below + 1;
}

}  // namespace perfil
