#include "data/text/decimal_double.h"

#include <cmath>
#include <limits>

#if PERFIL_FAST_FLOAT
#include <fast_float/fast_float.h>
#endif

namespace perfil {

std::from_chars_result DecimalToDouble(const char* first, const char* last, double& value) {
#if PERFIL_FAST_FLOAT
  // Both round correctly, so a normal finite result is the same double. They
  // differ where a value is out of range: fast_float then gives infinity or
  // zero, the standard converter an error. Those results, and every zero
  // or subnormal one, get the standard converter's answer.
  double fast = 0;
  const fast_float::from_chars_result got = fast_float::from_chars(first, last, fast);
  if (got.ec == std::errc() && std::isfinite(fast) &&
      std::fabs(fast) >= std::numeric_limits<double>::min()) {
    value = fast;
    return {got.ptr, got.ec};
  }
#endif
  return std::from_chars(first, last, value, std::chars_format::general);
}

}  // namespace perfil
