#include "base/cp1252.h"

#include <gtest/gtest.h>

#include <optional>

namespace perfil {
namespace {

struct Cp1252Case {
  const char* name;
  unsigned char byte;
  std::optional<char32_t> character;
};

// Rows named by what they show: the ASCII half, the code page's own
// characters at 0x80..0x9F, the undefined bytes, Latin-1 above 0x9F.
const Cp1252Case kCases[] = {
    {"nul", 0x00, U'\0'},
    {"letter", 'E', U'E'},
    {"delete", 0x7F, U'\x7F'},
    {"euro", 0x80, U'\u20AC'},
    {"undefined_81", 0x81, std::nullopt},
    {"ellipsis", 0x85, U'\u2026'},
    {"undefined_8D", 0x8D, std::nullopt},
    {"undefined_8F", 0x8F, std::nullopt},
    {"undefined_90", 0x90, std::nullopt},
    {"en_dash", 0x96, U'\u2013'},
    {"undefined_9D", 0x9D, std::nullopt},
    {"y_diaeresis", 0x9F, U'\u0178'},
    {"no_break_space", 0xA0, U'\u00A0'},
    {"a_circumflex", 0xC2, U'\u00C2'},
    {"y_small_diaeresis", 0xFF, U'\u00FF'},
};

TEST(Cp1252, EveryByteDecodesAndEncodesBack) {
  for (const auto& c : kCases) {
    EXPECT_EQ(DecodeCp1252(c.byte), c.character) << c.name;
    EXPECT_EQ(IsUndefinedCp1252Byte(c.byte), !c.character.has_value()) << c.name;
  }
  int defined = 0;
  for (int b = 0; b < 256; ++b) {
    const auto byte = static_cast<unsigned char>(b);
    const auto c = DecodeCp1252(byte);
    if (!c) continue;
    ++defined;
    EXPECT_EQ(EncodeCp1252(*c), byte) << b;
  }
  EXPECT_EQ(defined, 251);
}

TEST(Cp1252, CharactersOutsideTheCodePageHaveNoByte) {
  for (const char32_t c : {U'\u0081', U'\u009D', U'\uFFFD', U'\u0100', U'\u20AD', U'\U0001F600'}) {
    EXPECT_EQ(EncodeCp1252(c), std::nullopt) << static_cast<unsigned>(c);
  }
}

}  // namespace
}  // namespace perfil
