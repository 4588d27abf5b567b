/*
 * RoundHalfEven sends exact halves to the even neighbour on both sides of zero and rounds other
 * values to the nearest integer. It gives the same results whatever the floating-point rounding
 * mode is.
 */
#include "base/rounding.h"

#include <gtest/gtest.h>

#include <cfenv>

namespace perfil {
namespace {

struct RoundCase {
  long double in, out;
};

constexpr RoundCase kCases[] = {
    {0.5L, 0},   {1.5L, 2},    {2.5L, 2},   {3.5L, 4},   {3.0L, 3},   {2.4999L, 2},
    {2.5001L, 3}, {-0.5L, 0},  {-1.5L, -2}, {-2.5L, -2}, {-2.6L, -3}, {1e12L, 1e12L},
    {0.0L, 0},   {4503599627370497.5L, 4503599627370498.0L}};

TEST(RoundHalfEven, HalvesGoToTheEvenNeighbour) {
  for (const auto& c : kCases) EXPECT_EQ(RoundHalfEven(c.in), c.out) << static_cast<double>(c.in);
}

// The same results in every rounding mode: nearbyint and llrint would round
// 2.5 up to 3 in FE_UPWARD.
TEST(RoundHalfEven, DoesNotFollowTheRoundingMode) {
  // The mode in force is saved and set back at the end, so later tests run in it.
  const int saved = std::fegetround();
  for (const int mode : {FE_UPWARD, FE_DOWNWARD, FE_TOWARDZERO, FE_TONEAREST}) {
    ASSERT_EQ(std::fesetround(mode), 0);
    for (const auto& c : kCases) {
      EXPECT_EQ(RoundHalfEven(c.in), c.out) << "mode " << mode << ", " << static_cast<double>(c.in);
    }
  }
  std::fesetround(saved);
}

}  // namespace
}  // namespace perfil
