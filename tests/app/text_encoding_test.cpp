/*
 * Tests the conversion between Windows-1252 bytes and UTF-8. Every defined byte must round-trip.
 * Undefined bytes and characters the code page cannot hold come back as '?', and malformed UTF-8
 * yields one '?' per bad byte.
 */
#include "app/text_encoding.h"

#include <gtest/gtest.h>

namespace perfil::app {
namespace {

// The five byte values Windows-1252 leaves undefined. They decode to one fixed three-byte
// sequence, which encodes back as "?" rather than as the original byte.
bool Undefined(unsigned char byte) {
  return byte == 0x81 || byte == 0x8D || byte == 0x8F || byte == 0x90 || byte == 0x9D;
}

TEST(TextEncodingTest, EveryDefinedByteRoundTrips) {
  for (int b = 0; b < 256; ++b) {
    const auto byte = static_cast<unsigned char>(b);
    const std::string one(1, static_cast<char>(byte));
    const std::string text = Utf8FromCp1252(one);
    if (Undefined(byte)) {
      EXPECT_EQ(text, "\xEF\xBF\xBD") << b;
      EXPECT_EQ(Cp1252FromUtf8(text), "?") << b;
    } else {
      EXPECT_EQ(Cp1252FromUtf8(text), one) << b;
    }
  }
}

TEST(TextEncodingTest, KnownCharacters) {
  const struct {
    const char* bytes;
    const char* utf8;
  } cases[] = {{"\x80", "€"}, {"\x8A", "Š"}, {"\x93", "“"}, {"\x9F", "Ÿ"},
               {"\xE3", "ã"}, {"\xE7", "ç"}, {"\xA0", "\xC2\xA0"}, {"A", "A"},
               {"Se\xE7\xE3o", "Seção"}};
  for (const auto& c : cases) {
    EXPECT_EQ(Utf8FromCp1252(c.bytes), c.utf8) << c.bytes;
    EXPECT_EQ(Cp1252FromUtf8(c.utf8), c.bytes) << c.utf8;
  }
}

TEST(TextEncodingTest, CharactersOutsideTheCodePageBecomeQuestionMarks) {
  EXPECT_EQ(Cp1252FromUtf8("a\xE4\xB8\xAD" "b"), "a?b");
  // A well-formed character outside the code page gives a single '?', even when it is four bytes
  // long.
  EXPECT_EQ(Cp1252FromUtf8("x\xF0\x9F\x98\x80y"), "x?y");  // one character, one mark
  EXPECT_EQ(Cp1252FromUtf8("\xC2\x81"), "?");              // a C1 control the code page lacks
  EXPECT_EQ(Cp1252FromUtf8("a\xC3"), "a?");                // cut short
  EXPECT_EQ(Cp1252FromUtf8("\xFF" "b"), "?b");             // not UTF-8 at all
}

TEST(TextEncodingTest, WhatIsNotWellFormedIsMarkedByteByByte) {
  const struct {
    const char* name;
    const char* utf8;
    const char* bytes;
  } cases[] = {
      {"overlong blank", "a\xC0\xA0" "b", "a??b"},
      {"overlong letter", "\xC1\x81", "??"},
      {"overlong three-byte form of a", "\xE0\x81\xA1", "???"},
      {"surrogate", "\xED\xA0\x80", "???"},
      {"past the last character", "\xF4\x90\x80\x80", "????"},
      {"continuation byte alone", "\x80" "a", "?a"},
  };
  for (const auto& c : cases) EXPECT_EQ(Cp1252FromUtf8(c.utf8), c.bytes) << c.name;
}

}  // namespace
}  // namespace perfil::app
