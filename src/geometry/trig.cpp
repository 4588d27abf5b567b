#include "geometry/trig.h"

// GCC's quad-precision library: software arithmetic, the same code on Linux
// and on Windows. Declared here rather than through <quadmath.h>, which lives
// in GCC's private include folder (clang does not look there).
extern "C" {
__float128 sinq(__float128) noexcept;
__float128 cosq(__float128) noexcept;
}

namespace perfil {

long double SinL(long double radians) {
  return static_cast<long double>(sinq(static_cast<__float128>(radians)));
}

long double CosL(long double radians) {
  return static_cast<long double>(cosq(static_cast<__float128>(radians)));
}

}  // namespace perfil
