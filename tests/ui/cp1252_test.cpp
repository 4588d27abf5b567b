/*
 * Checks the conversion between Windows-1252 bytes and QString both ways. Every byte round-trips
 * except the five the code page leaves unassigned, and characters it cannot hold come back as
 * question marks.
 */
#include "ui/cp1252.h"

#include <gtest/gtest.h>

namespace perfil::ui {
namespace {

bool Undefined(unsigned char byte) {
  return byte == 0x81 || byte == 0x8D || byte == 0x8F || byte == 0x90 || byte == 0x9D;
}

TEST(Cp1252Test, EveryDefinedByteRoundTrips) {
  for (int b = 0; b < 256; ++b) {
    const auto byte = static_cast<unsigned char>(b);
    const std::string one(1, static_cast<char>(byte));
    const QString text = FromCp1252(one);
    ASSERT_EQ(text.size(), 1) << b;
    // Unassigned bytes decode to U+FFFD, which encodes back as "?".
    if (Undefined(byte)) {
      EXPECT_EQ(text.at(0).unicode(), 0xFFFD) << b;
      EXPECT_EQ(ToCp1252(text), "?") << b;
    } else {
      EXPECT_EQ(ToCp1252(text), one) << b;
    }
  }
}

TEST(Cp1252Test, KnownCharacters) {
  const struct {
    const char* bytes;
    char16_t unicode;
  } cases[] = {{"\x80", 0x20AC}, {"\x8A", 0x0160}, {"\x93", 0x201C}, {"\x9F", 0x0178},
               {"\xE3", 0x00E3}, {"\xE7", 0x00E7}, {"\xA0", 0x00A0}, {"A", u'A'}};
  for (const auto& c : cases) {
    EXPECT_EQ(FromCp1252(c.bytes), QString(QChar(c.unicode))) << c.bytes;
  }
  // Several bytes at once decode position by position, and encoding reverses it.
  EXPECT_EQ(FromCp1252("Se\xE7\xE3o"), QStringLiteral("Seção"));
  EXPECT_EQ(ToCp1252(QStringLiteral("Seção")), "Se\xE7\xE3o");
}

TEST(Cp1252Test, CharactersOutsideTheCodePageBecomeQuestionMarks) {
  EXPECT_EQ(ToCp1252(QStringLiteral("a\u4E2Db")), "a?b");
  EXPECT_EQ(ToCp1252(QString::fromUtf8("x\xF0\x9F\x98\x80y")), "x?y");  // one pair, one mark
  EXPECT_EQ(ToCp1252(QString(QChar(0x0081))), "?");  // a C1 control the code page lacks
}

}  // namespace
}  // namespace perfil::ui
