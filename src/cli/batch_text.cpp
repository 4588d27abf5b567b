#include "cli/batch_text.h"

#include <cstdint>

#include "base/cp1252.h"

namespace perfil::cli {
namespace {

// On the terminal the five bytes the code page leaves undefined stand as the
// C1 controls of the same number, both ways, so that every byte of a label
// can be shown and typed back.
char32_t DecodeByte(unsigned char b) { return DecodeCp1252(b).value_or(char32_t{b}); }

std::optional<char> EncodeByte(char32_t c) {
  if (c <= 0xFF && IsUndefinedCp1252Byte(static_cast<unsigned char>(c))) {
    return static_cast<char>(c);
  }
  const auto b = EncodeCp1252(c);
  if (!b) return std::nullopt;
  return static_cast<char>(*b);
}

// Decodes one UTF-8 sequence at `pos`, rejecting overlong forms and surrogates.
std::optional<char32_t> NextCodePoint(std::string_view s, std::size_t& pos) {
  const auto lead = static_cast<unsigned char>(s[pos]);
  int extra = 0;
  char32_t c = 0;
  char32_t minimum = 0;
  if (lead < 0x80) {
    ++pos;
    return lead;
  } else if ((lead & 0xE0) == 0xC0) {
    extra = 1, c = lead & 0x1Fu, minimum = 0x80;
  } else if ((lead & 0xF0) == 0xE0) {
    extra = 2, c = lead & 0x0Fu, minimum = 0x800;
  } else if ((lead & 0xF8) == 0xF0) {
    extra = 3, c = lead & 0x07u, minimum = 0x10000;
  } else {
    return std::nullopt;
  }
  if (pos + static_cast<std::size_t>(extra) >= s.size()) return std::nullopt;
  for (int k = 1; k <= extra; ++k) {
    const auto b = static_cast<unsigned char>(s[pos + static_cast<std::size_t>(k)]);
    if ((b & 0xC0) != 0x80) return std::nullopt;
    c = (c << 6) | (b & 0x3Fu);
  }
  if (c < minimum || c > 0x10FFFF || (c >= 0xD800 && c <= 0xDFFF)) return std::nullopt;
  pos += static_cast<std::size_t>(extra) + 1;
  return c;
}

}  // namespace

std::string Cp1252ToUtf8(std::string_view text) {
  std::string out;
  out.reserve(text.size());
  for (const char ch : text) AppendUtf8(out, DecodeByte(static_cast<unsigned char>(ch)));
  return out;
}

std::optional<std::string> Utf8ToCp1252(std::string_view text) {
  std::string out;
  out.reserve(text.size());
  std::size_t pos = 0;
  while (pos < text.size()) {
    const auto c = NextCodePoint(text, pos);
    if (!c) return std::nullopt;
    const auto b = EncodeByte(*c);
    if (!b) return std::nullopt;
    out += *b;
  }
  return out;
}

}  // namespace perfil::cli
