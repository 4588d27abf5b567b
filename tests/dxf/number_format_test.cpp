/*
 * Checks three formatters of long double values against tables of expected text. FormatDxfNumber
 * writes a fixed-width scientific form. FormatFixed rounds to a set number of decimals under a cap
 * on significant digits. FormatGeneral writes the shortest form and switches to scientific past
 * its limits. Each table is a value-parameterised gtest suite whose test names come from the
 * case's name field through testing::CaseName, so every name must be a valid identifier. A random
 * sweep compares FormatFixed with std::to_chars away from exact ties, and a last test passes
 * FormatGeneral an explicit precision.
 */
#include "dxf/number_format.h"

#include <gtest/gtest.h>

#include <charconv>
#include <cmath>
#include <limits>
#include <random>
#include <string>

#include "drawing_fixture.h"

namespace perfil {
namespace {

// The tables assume the 80-bit extended format with a 64-bit significand. 0.99999999999999999L
// differs from 1 only with that spacing near 1 (about 5.4e-20), and 2e4000L only fits in its
// exponent range. A double-sized or quad-sized long double stops the build here instead of failing
// cases for obscure reasons.
static_assert(std::numeric_limits<long double>::digits == 64);

struct DxfNumberCase {
  const char* name;
  long double value;
  const char* expected;
};

class FormatDxfNumberTest : public ::testing::TestWithParam<DxfNumberCase> {};

// The width is fixed at 23 for every value: a sign or blank, one digit, the point, 14 decimals, E,
// the exponent sign and four exponent digits (1+1+1+14+1+1+4). Large exponents such as 4000 and
// small ones such as -0300 therefore keep the same width.
TEST_P(FormatDxfNumberTest, WritesTheTwentyThreeCharacterForm) {
  const auto& c = GetParam();
  const std::string text = FormatDxfNumber(c.value);
  EXPECT_EQ(text, c.expected);
  EXPECT_EQ(text.size(), 23u);
}

// The carry case needs the exponent rewritten as well as the digits: 0.99999999999999999 has
// exponent -1, but rounding its mantissa to 15 digits gives 10.0, so the text becomes 1.000… with
// exponent +0000. Negative zero prints a blank like positive zero.
INSTANTIATE_TEST_SUITE_P(
    Table, FormatDxfNumberTest,
    ::testing::Values(
        DxfNumberCase{"zero", 0.0L, " 0.00000000000000E+0000"},
        DxfNumberCase{"negative_zero_has_no_sign", -0.0L, " 0.00000000000000E+0000"},
        DxfNumberCase{"twelve_and_a_half", 12.5L, " 1.25000000000000E+0001"},
        DxfNumberCase{"negative", -3.2L, "-3.20000000000000E+0000"},
        DxfNumberCase{"negative_exponent", 0.05L, " 5.00000000000000E-0002"},
        DxfNumberCase{"eight_digits", 1234.5678L, " 1.23456780000000E+0003"},
        DxfNumberCase{"survey_coordinate", 7500000.25L, " 7.50000025000000E+0006"},
        DxfNumberCase{"negative_survey_coordinate", -7500000.25L, "-7.50000025000000E+0006"},
        DxfNumberCase{"stored_double_coordinate", static_cast<long double>(7500000.25),
                      " 7.50000025000000E+0006"},
        DxfNumberCase{"carry_into_the_exponent", 0.99999999999999999L, " 1.00000000000000E+0000"},
        DxfNumberCase{"elevation_range_start", 1e37L, " 1.00000000000000E+0037"},
        DxfNumberCase{"elevation_range_start_negative", -1e37L, "-1.00000000000000E+0037"},
        DxfNumberCase{"tiny", 1.5e-300L, " 1.50000000000000E-0300"},
        DxfNumberCase{"four_digit_exponent", 2e4000L, " 2.00000000000000E+4000"}),
    testing::CaseName<DxfNumberCase>);

struct FixedCase {
  const char* name;
  long double value;
  int precision;
  int decimals;
  const char* expected;
};

class FormatFixedTest : public ::testing::TestWithParam<FixedCase> {};

// Halves go away from zero in both directions and never to even: 2.5 gives 3, 3.5 gives 4, and
// -2.5 gives -3. A negative value that rounds to zero loses its sign, so -0.0004 gives 0.000.
TEST_P(FormatFixedTest, RoundsHalvesAwayFromZero) {
  const auto& c = GetParam();
  EXPECT_EQ(FormatFixed(c.value, c.precision, c.decimals), c.expected);
}

INSTANTIATE_TEST_SUITE_P(
    Table, FormatFixedTest,
    ::testing::Values(
        FixedCase{"chainage", 1234.5678L, 15, 3, "1234.568"},
        FixedCase{"below_one", 0.5L, 15, 3, "0.500"},
        FixedCase{"small_negative_rounding_to_zero", -0.0004L, 15, 3, "0.000"},
        FixedCase{"small_negative_rounding_away", -0.0006L, 15, 3, "-0.001"},
        FixedCase{"negative_zero", -0.0L, 15, 3, "0.000"},
        FixedCase{"two_decimals", 101.5L, 10, 2, "101.50"},
        FixedCase{"half_to_integer", 2.5L, 10, 0, "3"},
        FixedCase{"negative_half", -2.5L, 10, 0, "-3"},
        FixedCase{"half_is_not_to_even", 3.5L, 10, 0, "4"},
        FixedCase{"half_alone", 0.5L, 10, 0, "1"},
        FixedCase{"negative_half_alone", -0.5L, 10, 0, "-1"},
        FixedCase{"binary_half_in_the_decimals", 0.125L, 15, 2, "0.13"},
        FixedCase{"negative_binary_half", -0.125L, 15, 2, "-0.13"},
        FixedCase{"whole", 102.0L, 10, 0, "102"},
        // 0.0005 as a double lies just above the half.
        FixedCase{"half_of_the_last_decimal", static_cast<long double>(0.0005), 15, 3, "0.001"},
        FixedCase{"just_below_half", 0.00049L, 15, 3, "0.000"},
        FixedCase{"carry_to_one", 0.9999L, 15, 3, "1.000"},
        // 9.9995L lies just above 9.9995; the double nearest 9.9995 lies
        // just below it and keeps 9.999: rounding looks at the exact value.
        FixedCase{"carry_a_digit", 9.9995L, 15, 3, "10.000"},
        FixedCase{"double_just_below_the_half", static_cast<long double>(9.9995), 15, 3, "9.999"},
        FixedCase{"carry_without_tie", 9.9996L, 15, 3, "10.000"},
        FixedCase{"survey_coordinate", 7500000.25L, 15, 3, "7500000.250"},
        FixedCase{"survey_coordinate_whole", 7500000.25L, 10, 0, "7500000"},
        FixedCase{"chainage_text", 1234.5L, 15, 3, "1234.500"},
        FixedCase{"elevation_text", 101.25L, 15, 3, "101.250"},
        FixedCase{"significant_digits_limit", 1234.5678L, 5, 3, "1234.600"},
        FixedCase{"too_many_whole_digits", 123456.789L, 5, 3, "1.2346E5"},
        FixedCase{"elevation_range_start", 1e37L, 15, 3, "1E37"},
        FixedCase{"tiny_value", 1e-30L, 15, 3, "0.000"}),
    testing::CaseName<FixedCase>);

struct GeneralCase {
  const char* name;
  long double value;
  const char* expected;
};

class FormatGeneralTest : public ::testing::TestWithParam<GeneralCase> {};

// The table fixes the default limits. Fifteen significant digits stay plain, as in
// 999999999999999, while 1e15 needs sixteen and turns scientific. Small values stay plain down to
// an exponent of -4 (0.0005) and turn scientific from -5 (5E-5). Trailing zeros and a bare point
// are dropped. Three times the double 0.1 is slightly above 0.3 in long double, but at 15 digits
// it prints as 0.3.
TEST_P(FormatGeneralTest, WritesTheShortestForm) {
  const auto& c = GetParam();
  EXPECT_EQ(FormatGeneral(c.value), c.expected);
}

INSTANTIATE_TEST_SUITE_P(
    Table, FormatGeneralTest,
    ::testing::Values(
        GeneralCase{"whole", 10.0L, "10"}, GeneralCase{"zero", 0.0L, "0"},
        GeneralCase{"negative_zero", -0.0L, "0"}, GeneralCase{"one_decimal", 12.5L, "12.5"},
        GeneralCase{"negative", -47.5L, "-47.5"}, GeneralCase{"hundredths", 0.05L, "0.05"},
        GeneralCase{"last_plain_exponent", 0.0005L, "0.0005"},
        GeneralCase{"plain_with_more_digits", 0.0001234L, "0.0001234"},
        GeneralCase{"first_scientific_small", 0.00005L, "5E-5"},
        GeneralCase{"negative_scientific_small", -0.00005L, "-5E-5"},
        GeneralCase{"scientific_with_decimals", 1.25e-7L, "1.25E-7"},
        GeneralCase{"scientific_large", 1.5e20L, "1.5E20"},
        GeneralCase{"fifteen_digits_plain", 999999999999999.0L, "999999999999999"},
        GeneralCase{"sixteen_digits_scientific", 1e15L, "1E15"},
        GeneralCase{"fifteen_significant_digits", 1.23456789012345678L, "1.23456789012346"},
        GeneralCase{"carry_to_ten", 9.999999999999999999L, "10"},
        GeneralCase{"step_multiple", 3 * static_cast<long double>(0.1), "0.3"},
        GeneralCase{"survey_coordinate", 7500000.25L, "7500000.25"},
        GeneralCase{"elevation_range_start", 1e37L, "1E37"}),
    testing::CaseName<GeneralCase>);

// Away from exact ties the correctly rounded to_chars is a trusted reference;
// a random double is never an exact tie at three decimals (that needs a
// multiple of 1/16 with an odd numerator), so every case must agree.
TEST(FormatFixedReferenceTest, AgreesWithCorrectRoundingAwayFromTies) {
  // The generator is seeded with a constant, so every run draws the same values and a failure can
  // be reproduced.
  std::mt19937_64 random(20240611);
  // The draw is a base-10 exponent, so the magnitudes run from 0.001 to 1e9. Even at the top, 10
  // whole digits plus 3 decimals come to 13 significant digits, so the precision of 15 never cuts
  // in and both sides round only at the third decimal.
  std::uniform_real_distribution<double> magnitude(-3.0, 9.0);
  for (int i = 0; i < 20000; ++i) {
    const double sign = (random() & 1) ? -1.0 : 1.0;
    // std::pow works on doubles here, so x is a double widened to long double. Its exact binary
    // value is what both formatters round.
    const long double x = sign * std::pow(10.0, magnitude(random));
    // The values skipped are those under 0.001 and every multiple of 1/16, a superset of the exact
    // ties described above. The first test also keeps out negatives that would round to zero,
    // where FormatFixed drops the sign that to_chars keeps.
    if (std::fabs(x) < 0.001L || std::fmod(std::fabs(x) * 16, 1) == 0) continue;
    char buffer[64];
    const auto r = std::to_chars(buffer, buffer + sizeof buffer, x, std::chars_format::fixed, 3);
    // The value is streamed as a double so that a failure message shows the input that was drawn.
    ASSERT_EQ(FormatFixed(x, 15, 3), std::string(buffer, r.ptr)) << static_cast<double>(x);
  }
}

// With precision 10, 12345678901.5 has 11 whole digits, so it goes scientific. Rounded to ten
// digits it becomes 1.234567890, and the trailing zero is dropped. 1234567890 has exactly 10
// digits and stays plain.
TEST(FormatGeneralPrecisionTest, SwitchesToScientificBeyondThePrecision) {
  EXPECT_EQ(FormatGeneral(12345678901.5L, 10), "1.23456789E10");
  EXPECT_EQ(FormatGeneral(1234567890.0L, 10), "1234567890");
}

}  // namespace
}  // namespace perfil
