// Text to double for the numbers of the terrain file, most of the time of
// reading a large one.
#pragma once

#include <charconv>

namespace perfil {

/// std::from_chars(first, last, value, std::chars_format::general) for a
/// double, with the same results bit for bit (the nearest double, ties to
/// even; `value` untouched on an error), through the fast_float headers
/// where the build has them.
std::from_chars_result DecimalToDouble(const char* first, const char* last, double& value);

}  // namespace perfil
