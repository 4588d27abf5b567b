#include "base/cp1252.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>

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

struct Pair {
  const char* cp1252;
  const char* utf8;
};

// Both directions: ASCII, Latin-1 letters, the 0x80..0x9F block, the edges.
constexpr Pair kPairs[] = {
    {"", ""},
    {"Perfil E0", "Perfil E0"},
    {"Se\xE7\xE3o", "Se\xC3\xA7\xC3\xA3o"},
    {" DIST\xC2NCIA", " DIST\xC3\x82NCIA"},
    {"\x80", "\xE2\x82\xAC"},          // euro sign
    {"\x96\x97", "\xE2\x80\x93\xE2\x80\x94"},  // en and em dash
    {"\x9F", "\xC5\xB8"},              // Y with diaeresis
    {"\xA0", "\xC2\xA0"},              // no-break space
    {"\xFF", "\xC3\xBF"},
};

TEST(Cp1252, ConvertsBothWays) {
  for (const Pair& p : kPairs) {
    EXPECT_EQ(Utf8FromCp1252(p.cp1252), p.utf8) << p.utf8;
    EXPECT_EQ(Cp1252FromUtf8(p.utf8), p.cp1252) << p.utf8;
    EXPECT_EQ(Cp1252FromUtf8Exactly(p.utf8), std::optional<std::string>(p.cp1252)) << p.utf8;
  }
}

// The undefined bytes show as the replacement character, which no byte
// stands for: the exact form refuses it, the lenient one marks it.
TEST(Cp1252, UndefinedBytesBecomeReplacementCharacters) {
  const std::string shown = Utf8FromCp1252("a\x81\x8D\x8F\x90\x9D" "b");
  EXPECT_EQ(shown, "a\xEF\xBF\xBD\xEF\xBF\xBD\xEF\xBF\xBD\xEF\xBF\xBD\xEF\xBF\xBD" "b");
  EXPECT_EQ(Cp1252FromUtf8(shown), "a?????b");
  EXPECT_EQ(Cp1252FromUtf8Exactly(shown), std::nullopt);
  // Nor do the C1 controls of the same numbers stand for them.
  EXPECT_EQ(Cp1252FromUtf8Exactly("\xC2\x81"), std::nullopt);
}

TEST(Cp1252, EveryDefinedByteRoundTripsExactly) {
  for (int b = 0; b < 256; ++b) {
    const auto byte = static_cast<unsigned char>(b);
    if (IsUndefinedCp1252Byte(byte)) continue;
    const std::string one(1, static_cast<char>(byte));
    EXPECT_EQ(Cp1252FromUtf8Exactly(Utf8FromCp1252(one)), std::optional<std::string>(one)) << b;
  }
}

TEST(Cp1252, ExactFormRejectsWhatItCannotHold) {
  const char* bad[] = {
      "\xE2\x88\x9A",      // square root: not in the code page
      "\xF0\x9F\x98\x80",  // outside the basic plane
      "\xE7",              // a Windows-1252 byte, not UTF-8
      "\xC3",              // truncated sequence
      "\xC0\xA0",          // overlong form
      "\xED\xA0\x80",      // surrogate
      "\xC3\x28",          // bad continuation byte
  };
  for (const char* text : bad) EXPECT_EQ(Cp1252FromUtf8Exactly(text), std::nullopt) << text;
}

}  // namespace
}  // namespace perfil
