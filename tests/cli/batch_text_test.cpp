#include <gtest/gtest.h>

#include "cli/batch_text.h"
#include "run/run_calculation.h"

namespace perfil::cli {
namespace {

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
    EXPECT_EQ(Cp1252ToUtf8(p.cp1252), p.utf8) << p.utf8;
    EXPECT_EQ(Utf8ToCp1252(p.utf8), std::optional<std::string>(p.cp1252)) << p.utf8;
  }
}

TEST(Cp1252, UndefinedBytesBecomeC1Controls) {
  EXPECT_EQ(Cp1252ToUtf8("\x81\x8D\x8F\x90\x9D"), "\xC2\x81\xC2\x8D\xC2\x8F\xC2\x90\xC2\x9D");
}

TEST(Cp1252, EveryByteRoundTrips) {
  for (int b = 0; b < 256; ++b) {
    const std::string one(1, static_cast<char>(b));
    EXPECT_EQ(Utf8ToCp1252(Cp1252ToUtf8(one)), std::optional<std::string>(one)) << b;
  }
}

TEST(Cp1252, RejectsWhatItCannotHold) {
  const char* bad[] = {
      "\xE2\x88\x9A",      // square root: not in the code page
      "\xF0\x9F\x98\x80",  // outside the basic plane
      "\xE7",              // a Windows-1252 byte, not UTF-8
      "\xC3",              // truncated sequence
      "\xC0\xA0",          // overlong form
      "\xED\xA0\x80",      // surrogate
      "\xC3\x28",          // bad continuation byte
  };
  for (const char* text : bad) EXPECT_EQ(Utf8ToCp1252(text), std::nullopt) << text;
}

TEST(Cp1252, AbortMessageReadsInUtf8) {
  const std::string text = Cp1252ToUtf8(kAbortMessage);
  EXPECT_EQ(text.substr(0, 24), "Os Pontos selecionados n");
  EXPECT_NE(text.find("n\xC3\xA3o t\xC3\xAAm cota"), std::string::npos);
  EXPECT_NE(text.find("C\xC3\xA1lculo abortado."), std::string::npos);
}

}  // namespace
}  // namespace perfil::cli
