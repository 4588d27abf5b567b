/*
 * Converts between Windows-1252 bytes and Unicode characters with one table for the 32 bytes
 * 0x80..0x9F, while every other byte is the code point of the same number. DecodeCp1252 and
 * EncodeCp1252 handle one character each, and the three string functions loop over them. The
 * string functions differ only in what they do with a byte or character that has no counterpart:
 * mark it, replace it, or give up.
 */
#include "base/cp1252.h"

#include <array>
#include <cstddef>

#include "base/utf8.h"

namespace perfil {
namespace {

// Where the code page differs from Latin-1: the characters of 0x80..0x9F,
// 0 for the undefined bytes.
constexpr std::array<char32_t, 32> kHigh = {
    0x20AC, 0,      0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021,  //
    0x02C6, 0x2030, 0x0160, 0x2039, 0x0152, 0,      0x017D, 0,       //
    0,      0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014,  //
    0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0,      0x017E, 0x0178};

}  // namespace

bool IsUndefinedCp1252Byte(unsigned char byte) {
  return byte >= 0x80 && byte <= 0x9F && kHigh[static_cast<std::size_t>(byte - 0x80)] == 0;
}

std::optional<char32_t> DecodeCp1252(unsigned char byte) {
  // Bytes outside 0x80..0x9F come back as the same number, so 0x41 gives U+0041 and 0xE9 gives
  // U+00E9.
  if (byte < 0x80 || byte > 0x9F) return byte;
  const char32_t c = kHigh[static_cast<std::size_t>(byte - 0x80)];
  if (c == 0) return std::nullopt;
  return c;
}

std::optional<unsigned char> EncodeCp1252(char32_t c) {
  // The C1 range U+0080..U+009F fails this test and no table entry lies in it, so it ends in
  // nullopt.
  if (c < 0x80 || (c >= 0xA0 && c <= 0xFF)) return static_cast<unsigned char>(c);
  // A linear search over the 32 entries, where the index found is the byte's offset from 0x80.
  for (std::size_t i = 0; i < kHigh.size(); ++i) {
    if (kHigh[i] != 0 && kHigh[i] == c) return static_cast<unsigned char>(0x80 + i);
  }
  return std::nullopt;
}

std::string Utf8FromCp1252(std::string_view bytes) {
  std::string out;
  // One output byte is reserved per input byte, but bytes above 0x7F take two or three UTF-8
  // bytes, so the string may still grow.
  out.reserve(bytes.size());
  for (const char ch : bytes) {
    AppendUtf8(out, DecodeCp1252(static_cast<unsigned char>(ch)).value_or(char32_t{0xFFFD}));
  }
  return out;
}

std::string Cp1252FromUtf8(std::string_view utf8) {
  std::string out;
  out.reserve(utf8.size());
  for (std::size_t i = 0; i < utf8.size();) {
    const auto c = DecodeUtf8(utf8, i);
    // DecodeUtf8 moves i past what it reads. When it reads nothing the loop steps one byte itself
    // so it cannot stall, and each bad byte yields its own '?'.
    if (!c) ++i;  // a byte that starts no character: one mark for it
    out.push_back(c ? static_cast<char>(EncodeCp1252(*c).value_or('?')) : '?');
  }
  return out;
}

std::optional<std::string> Cp1252FromUtf8Exactly(std::string_view utf8) {
  std::string out;
  out.reserve(utf8.size());
  for (std::size_t i = 0; i < utf8.size();) {
    const auto c = DecodeUtf8(utf8, i);
    // Stops at the first malformed sequence or unencodable character, so no partial text is ever
    // returned.
    if (!c) return std::nullopt;
    const auto byte = EncodeCp1252(*c);
    if (!byte) return std::nullopt;
    out.push_back(static_cast<char>(*byte));
  }
  return out;
}

}  // namespace perfil
