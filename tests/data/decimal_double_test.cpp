#include "data/text/decimal_double.h"

#include <gtest/gtest.h>

#include <bit>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

#include "terrain_files/seeded_random.h"

namespace perfil {
namespace {

/// Compares DecimalToDouble with std::from_chars on `text`: stop, error and
/// the bits of the value (a sentinel shows an untouched value).
void ExpectAsFromChars(const std::string& text) {
  constexpr double kUntouched = -12345.678;
  double ours = kUntouched, theirs = kUntouched;
  const char* first = text.data();
  const char* last = first + text.size();
  const auto a = DecimalToDouble(first, last, ours);
  const auto b = std::from_chars(first, last, theirs, std::chars_format::general);
  EXPECT_EQ(a.ptr - first, b.ptr - first) << text;
  EXPECT_EQ(a.ec, b.ec) << text;
  EXPECT_EQ(std::bit_cast<std::uint64_t>(ours), std::bit_cast<std::uint64_t>(theirs))
      << text << ": " << ours << " against " << theirs;
}

TEST(DecimalToDouble, EdgesAsTheStandardConverter) {
  for (const char* text :
       {"0", "-0", "0.0", "-0.000", "1", "-1", "0.1", "7499810.0015", "312345.5\r\n",
        "9007199254740993",             // halfway between two doubles: to even
        "9007199254740995",             // halfway: up to even
        "2.2250738585072014e-308",      // the smallest normal double
        "2.2250738585072011e-308",      // just below it: subnormal
        "4.9406564584124654e-324", "2e-324", "1e-400", "1.7976931348623157e308",
        "1.7976931348623159e308", "1e309", "-1e400", "123456789012345678901234567890",
        "0.000000000000000000000000000001234", "1.5e", "1.5e+", "1e5x", ".5", "5.", "-.5", "-",
        "", ".", "+1", "inf", "-inf", "nan", "infinity", "0x10", "12abc", " 1", "1 2",
        "00000000000000000000000000012.5"}) {
    ExpectAsFromChars(text);
  }
}

// The terrain file's own forms (%.17g and shorter, with and without
// exponents) and digit strings of every length, as random as they come.
TEST(DecimalToDouble, RandomNumbersAsTheStandardConverter) {
  SeededRandom rng(2024);
  const char* const forms[] = {"%.17g", "%.15g", "%.6f", "%.3f", "%.17e", "%.9g", "%a"};
  char text[96];
  for (int k = 0; k < 300000; ++k) {
    // Magnitudes from 1e-30 to 1e30, survey coordinates most often.
    const double unit = rng.Unit();
    double v = k % 3 == 0 ? 7.4e6 + unit * 2e5
                          : (2 * unit - 1) * std::pow(10.0, rng.Below(61) - 30);
    if (k % 7 == 0) v = std::bit_cast<double>(rng.Next());  // any bits at all
    std::snprintf(text, sizeof text, forms[k % 7], v);
    ExpectAsFromChars(text);
    // A digit string with a point somewhere: up to 30 digits.
    std::string digits;
    const int length = 1 + rng.Below(30);
    for (int d = 0; d < length; ++d) digits += static_cast<char>('0' + rng.Below(10));
    digits.insert(static_cast<std::size_t>(rng.Below(length + 1)), ".");
    ExpectAsFromChars(digits);
  }
}

}  // namespace
}  // namespace perfil
