/*
 * DecodeUtf8 reads one character at pos and moves pos past it. On a malformed sequence it returns
 * nullopt and leaves pos where it was. AppendUtf8 writes one character and puts U+FFFD in place of
 * surrogates and values past U+10FFFF. The tests cover the edges of every encoded length, the
 * forms that must be refused, and a round trip over every scalar value.
 */
#include "base/utf8.h"

#include <gtest/gtest.h>

#include <string>

namespace perfil {
namespace {

// Every character of `text`, or nullopt at the first byte that starts none.
std::optional<std::u32string> DecodeAll(std::string_view text) {
  // Decodes until the text ends. Each step must advance pos, or refuse the sequence.
  std::u32string out;
  for (std::size_t pos = 0; pos < text.size();) {
    const std::size_t before = pos;
    const auto c = DecodeUtf8(text, pos);
    if (!c) {
      // The position left unchanged after a refusal lets a caller report where the bad sequence
      // starts.
      EXPECT_EQ(pos, before) << "a refused sequence leaves the position";
      return std::nullopt;
    }
    out += *c;
  }
  return out;
}

TEST(Utf8Decode, WellFormedCharactersOfEveryLength) {
  // The characters sit at the first and last value of each length and on either side of the
  // surrogate range.
  const struct {
    const char* name;
    std::string_view text;
    char32_t character;
  } cases[] = {
      {"nul", std::string_view("\0", 1), 0},
      {"last of one byte", "\x7F", 0x7F},
      {"first of two bytes", "\xC2\x80", 0x80},
      {"c cedilla", "\xC3\xA7", 0xE7},
      {"last of two bytes", "\xDF\xBF", 0x7FF},
      {"first of three bytes", "\xE0\xA0\x80", 0x800},
      {"euro sign", "\xE2\x82\xAC", 0x20AC},
      {"just below the surrogates", "\xED\x9F\xBF", 0xD7FF},
      {"just above the surrogates", "\xEE\x80\x80", 0xE000},
      {"replacement character", "\xEF\xBF\xBD", 0xFFFD},
      {"last of three bytes", "\xEF\xBF\xBF", 0xFFFF},
      {"first of four bytes", "\xF0\x90\x80\x80", 0x10000},
      {"last character", "\xF4\x8F\xBF\xBF", 0x10FFFF},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(DecodeAll(c.text), std::u32string(1, c.character)) << c.name;
  }
}

TEST(Utf8Decode, RefusesWhatIsNotWellFormed) {
  // These are the refused forms: stray continuation bytes, lead bytes that start no sequence, cut
  // sequences, overlong forms, surrogates, and values past U+10FFFF.
  const struct {
    const char* name;
    std::string_view text;
  } cases[] = {
      {"continuation byte alone", "\x80"},
      {"lead byte of five bytes", "\xF8\x88\x80\x80\x80"},
      {"byte never in UTF-8", "\xFF"},
      {"a Windows-1252 byte", "\xE7"},
      {"two bytes cut short", "\xC3"},
      {"three bytes cut short", "\xE2\x82"},
      {"four bytes cut short", "\xF0\x9F\x98"},
      {"bad continuation byte", "\xC3\x28"},
      {"bad third byte", "\xE2\x82\x28"},
      {"overlong nul", "\xC0\x80"},
      {"overlong blank", "\xC0\xA0"},
      {"overlong two-byte character", "\xE0\x9F\xBF"},
      {"overlong three-byte character", "\xF0\x8F\xBF\xBF"},
      {"first surrogate", "\xED\xA0\x80"},
      {"last surrogate", "\xED\xBF\xBF"},
      {"past the last character", "\xF4\x90\x80\x80"},
  };
  for (const auto& c : cases) EXPECT_EQ(DecodeAll(c.text), std::nullopt) << c.name;
}

TEST(Utf8Decode, StopsAtTheFirstBadByteAfterGoodOnes) {
  // "a" takes one byte and c-cedilla takes two, so pos goes 0 → 1 → 3. The overlong nul after them
  // is refused, and pos stays at 3.
  const std::string text = "a\xC3\xA7\xC0\x80";
  std::size_t pos = 0;
  EXPECT_EQ(DecodeUtf8(text, pos), U'a');
  EXPECT_EQ(DecodeUtf8(text, pos), char32_t{0xE7});
  EXPECT_EQ(pos, 3u);
  EXPECT_EQ(DecodeUtf8(text, pos), std::nullopt);
  EXPECT_EQ(pos, 3u);
}

TEST(Utf8Encode, EveryLengthAndWhatCannotBeWritten) {
  const struct {
    const char* name;
    char32_t character;
    std::string_view bytes;
  } cases[] = {
      {"last of one byte", 0x7F, "\x7F"},
      {"first of two bytes", 0x80, "\xC2\x80"},
      {"last of two bytes", 0x7FF, "\xDF\xBF"},
      {"first of three bytes", 0x800, "\xE0\xA0\x80"},
      {"last of three bytes", 0xFFFF, "\xEF\xBF\xBF"},
      {"first of four bytes", 0x10000, "\xF0\x90\x80\x80"},
      {"last character", 0x10FFFF, "\xF4\x8F\xBF\xBF"},
      {"surrogate", 0xD800, "\xEF\xBF\xBD"},
      {"past the last character", 0x110000, "\xEF\xBF\xBD"},
  };
  for (const auto& c : cases) {
    // The "x" in front checks that AppendUtf8 adds to the string and keeps what was there.
    std::string out = "x";
    AppendUtf8(out, c.character);
    EXPECT_EQ(out, "x" + std::string(c.bytes)) << c.name;
  }
}

TEST(Utf8, EveryCharacterRoundTrips) {
  // The surrogates D800 to DFFF are skipped because they encode as U+FFFD. ASSERT stops at the
  // first failure rather than reporting more than a million times.
  for (char32_t c = 0; c <= 0x10FFFF; ++c) {
    if (c >= 0xD800 && c <= 0xDFFF) continue;
    std::string text;
    AppendUtf8(text, c);
    std::size_t pos = 0;
    ASSERT_EQ(DecodeUtf8(text, pos), c);
    ASSERT_EQ(pos, text.size());
  }
}

}  // namespace
}  // namespace perfil
