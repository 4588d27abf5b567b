// Rounding to whole numbers as every stage of a run rounds: to the nearest
// integer, halves to the even neighbour (2.5 gives 2, 3.5 gives 4, -2.5 gives
// -2), whatever floating-point rounding mode is in force. std::nearbyint and
// std::llrint follow the mode, which a library loaded into the process could
// change.
#pragma once

namespace perfil {

/// The nearest whole number, halves to even; infinities and NaN unchanged.
/// -0 and values in (-0.5, 0) that round to zero give -0 or +0 as floor
/// arithmetic does: callers that print the result normalise it.
long double RoundHalfEven(long double v);

}  // namespace perfil
