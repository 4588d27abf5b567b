/*
 * Table tests for the decimal text parsers. ParseDecimalReal must take the whole token as a
 * decimal real rounded to long double, or refuse it with nullopt. ParseDecimalDouble does the same
 * for double, and ParseDecimalInteger for long long. TrimBlanks strips only the ends of a text.
 * The expected values are literals rounded by the compiler, so EXPECT_EQ compares exact bits.
 */
#include "data/text/number_text.h"

#include <gtest/gtest.h>

#include <limits>
#include <optional>
#include <string_view>

namespace perfil {
namespace {

// The long double literals below test single rounding only with a 64-bit mantissa, so a build with
// any other format stops here instead of checking weaker precision.
static_assert(std::numeric_limits<long double>::digits == 64, "80-bit extended expected");

// One row: the token, and either its exact value or nullopt when the token must be refused.
struct RealCase {
  std::string_view text;
  std::optional<long double> expected;
};

class ParseDecimalRealTest : public ::testing::TestWithParam<RealCase> {};

TEST_P(ParseDecimalRealTest, ParsesOrRejectsTheWholeToken) {
  const RealCase& c = GetParam();
  const auto got = ParseDecimalReal(c.text);
  // Presence is asserted first, so *got is never read after a refusal.
  ASSERT_EQ(got.has_value(), c.expected.has_value()) << "'" << c.text << "'";
  if (c.expected) {
    EXPECT_EQ(*got, *c.expected) << "'" << c.text << "'";
  }
}

// A sign and an exponent are optional, and a digit may be missing on one side of the point but not
// both. "1e400" fits a long double, "1e-99999" underflows and is refused, and "0e99999" is exactly
// zero. Hex, inf, nan, decimal commas, leading blanks and trailing words are all refused.
INSTANTIATE_TEST_SUITE_P(
    Table, ParseDecimalRealTest,
    ::testing::Values(RealCase{"0", 0.0L}, RealCase{"12.5", 12.5L}, RealCase{"-5", -5.0L},
                      RealCase{"+1.5", 1.5L}, RealCase{"1e3", 1000.0L}, RealCase{"2.5E-1", 0.25L},
                      RealCase{"1e+2", 100.0L}, RealCase{".5", 0.5L}, RealCase{"5.", 5.0L},
                      RealCase{"7500000.25", 7500000.25L}, RealCase{"1e12", 1e12L},
                      // Rounded to 64 mantissa bits, not through double first.
                      RealCase{"0.1", 0.1L}, RealCase{"7499810.0015", 7499810.0015L},
                      RealCase{"-7499810.0015e-3", -7499.8100015L},
                      RealCase{"0.30000000000000000001", 0.30000000000000000001L},
                      RealCase{"1e400", 1e400L}, RealCase{"1e-99999", std::nullopt},
                      RealCase{"0e99999", 0.0L},
                      RealCase{"", std::nullopt}, RealCase{"+", std::nullopt},
                      RealCase{"-", std::nullopt}, RealCase{".", std::nullopt},
                      RealCase{"+-1", std::nullopt}, RealCase{"--1", std::nullopt},
                      RealCase{"inf", std::nullopt}, RealCase{"-inf", std::nullopt},
                      RealCase{"infinity", std::nullopt}, RealCase{"nan", std::nullopt},
                      RealCase{"NaN", std::nullopt}, RealCase{"0x10", std::nullopt},
                      RealCase{"0x1p3", std::nullopt}, RealCase{"1e", std::nullopt},
                      RealCase{"1e+", std::nullopt}, RealCase{"12.5 words", std::nullopt},
                      RealCase{" 1", std::nullopt}, RealCase{"1,5", std::nullopt},
                      RealCase{"1.2.3", std::nullopt}, RealCase{"e5", std::nullopt},
                      RealCase{"1e99999", std::nullopt}));

// Each result must equal the double literal, so the decimal text is rounded once. "1e400", which
// ParseDecimalReal accepts, shows that the double range is checked on its own.
TEST(ParseDecimalDouble, RoundsOnceToDoubleAndRejectsWhatDoesNotFit) {
  EXPECT_EQ(ParseDecimalDouble("0.1"), 0.1);
  EXPECT_EQ(ParseDecimalDouble("+7500000.25"), 7500000.25);
  EXPECT_EQ(ParseDecimalDouble("-1.5e2"), -150.0);
  EXPECT_EQ(ParseDecimalDouble("1e400"), std::nullopt);  // fits a long double, not a double
  EXPECT_EQ(ParseDecimalDouble("nan"), std::nullopt);
  EXPECT_EQ(ParseDecimalDouble("inf"), std::nullopt);
  EXPECT_EQ(ParseDecimalDouble("3 m"), std::nullopt);
}

TEST(ParseDecimalInteger, WholeTokenWithOptionalSign) {
  EXPECT_EQ(ParseDecimalInteger("0"), 0);
  EXPECT_EQ(ParseDecimalInteger("+7"), 7);
  EXPECT_EQ(ParseDecimalInteger("-12"), -12);
  // The long long maximum is accepted exactly, while the 20-digit value below overflows and is
  // refused. Points and exponents are refused, so "1.0" and "1e3" are not integers.
  EXPECT_EQ(ParseDecimalInteger("9223372036854775807"), std::numeric_limits<long long>::max());
  for (std::string_view bad : {"", "+", "-", "+-1", "1.0", "1e3", "12a", " 1", "0x1",
                               "99999999999999999999"}) {
    EXPECT_EQ(ParseDecimalInteger(bad), std::nullopt) << "'" << bad << "'";
  }
}

// Only blanks, tabs and CR at the two ends go: an inner blank stays, and an all-blank text becomes
// empty.
TEST(TrimBlanks, StripsBlanksTabsAndCrAtBothEndsOnly) {
  EXPECT_EQ(TrimBlanks("  12.5\t\r"), "12.5");
  EXPECT_EQ(TrimBlanks("a b"), "a b");
  EXPECT_EQ(TrimBlanks(" \t "), "");
  EXPECT_EQ(TrimBlanks(""), "");
}

}  // namespace
}  // namespace perfil
