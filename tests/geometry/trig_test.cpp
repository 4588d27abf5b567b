#include "geometry/trig.h"

#include <gtest/gtest.h>

#include <cmath>

#include "geometry/plane_geometry.h"

namespace perfil {
namespace {

// The correctly rounded values, written out bit for bit. At the multiples of a
// right angle (where a cross line is square to a north-south or east-west
// piece) the x87 instruction gives other residues (sin(pi) = -2^-64 instead
// of -5.0166e-20), and so does it for large arguments such as 100: a drawing
// made with it would differ in its last digits between Linux and Windows.
struct TrigCase {
  const char* what;
  long double radians;
  long double sin;
  long double cos;
};

const TrigCase kCases[] = {
    {"pi", kPi, -0xe.ce675d1fc8f8cbbp-68L, -0x8p-3L},
    {"pi / 2", kPi / 2, 0x8p-3L, -0xe.ce675d1fc8f8cbbp-69L},
    {"2 pi", 2 * kPi, 0xe.ce675d1fc8f8cbbp-67L, 0x8p-3L},
    {"3 pi / 2", 3 * kPi / 2, -0x8p-3L, 0xd.8d66c2ebeb5d4c6p-66L},
    {"180 degrees", 180 * kPi / 180, -0xe.ce675d1fc8f8cbbp-68L, -0x8p-3L},
    {"270 degrees", 270 * kPi / 180, -0x8p-3L, 0xd.8d66c2ebeb5d4c6p-66L},
    {"30 degrees", 30 * kPi / 180, 0x8.000000000000001p-4L, 0xd.db3d742c265539dp-4L},
    {"tiny", 1e-30L, 0xa.2425ff75e14fc32p-103L, 0x8p-3L},
    {"one half", 0.5L, 0xf.57743a2582f7f44p-5L, 0xe.0a94032dbea7ceep-4L},
    {"100 radians", 100.0L, -0x8.1a12dbc626dc038p-4L, 0xd.cc0edfb32fefb2p-4L},
};

TEST(Trig, SineAndCosineAreCorrectlyRoundedToTheLastBit) {
  for (const TrigCase& c : kCases) {
    SCOPED_TRACE(c.what);
    EXPECT_EQ(SinL(c.radians), c.sin);
    EXPECT_EQ(CosL(c.radians), c.cos);
  }
}

TEST(Trig, SignsAndSymmetry) {
  EXPECT_EQ(SinL(0), 0);
  EXPECT_EQ(CosL(0), 1);
  EXPECT_TRUE(std::signbit(SinL(-0.0L)));  // as the C library: sin(-0) is -0
  for (const TrigCase& c : kCases) {
    SCOPED_TRACE(c.what);
    EXPECT_EQ(SinL(-c.radians), -c.sin);
    EXPECT_EQ(CosL(-c.radians), c.cos);
  }
}

}  // namespace
}  // namespace perfil
