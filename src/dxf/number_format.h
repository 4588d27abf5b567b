// The three text forms of numbers in the drawings and the window. Always "."
// as the decimal separator, never the locale's.
#pragma once

#include <cstddef>
#include <string>

namespace perfil {

/// Every real of a group-code value line: exactly 23 characters, sign (blank
/// or "-"), one digit, ".", fourteen digits, "E", exponent sign, four digits.
/// 12.5 -> " 1.25000000000000E+0001"; 0 -> " 0.00000000000000E+0000".
std::string FormatDxfNumber(long double x);

/// Room FormatDxfNumberInto needs.
inline constexpr std::size_t kDxfNumberBuffer = 32;
/// FormatDxfNumber into `out` (at least kDxfNumberBuffer bytes) without
/// allocating; returns the number of characters written.
std::size_t FormatDxfNumberInto(long double x, char* out);

/// Fixed-point text: rounded to `decimals` places but to no more than
/// `precision` significant digits, halves away from zero, never "-0";
/// FormatGeneral(x, precision) when the integer part needs more digits.
/// Ties are judged on the exact binary value: 0.125 -> "0.13" at 2 places,
/// but the double nearest 9.9995 lies below the half and gives "9.999".
/// (1234.5678, 15, 3) -> "1234.568"; (2.5, 10, 0) -> "3".
std::string FormatFixed(long double x, int precision, int decimals);

/// Shortest text with up to `precision` significant digits; scientific
/// ("5E-5", "1.5E20") when the decimal exponent is above `precision` or
/// below -3. Zero gives "0".
std::string FormatGeneral(long double x, int precision = 15);

}  // namespace perfil
