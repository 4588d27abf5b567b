/*
 * Decodes one UTF-8 character at a time and refuses every malformed form. Encodes a code point in
 * one to four bytes. Repairs text by copying each valid sequence byte for byte and writing U+FFFD
 * for each byte that starts none.
 */
#include "base/utf8.h"

namespace perfil {
namespace {

constexpr char32_t kReplacement = 0xFFFD;
constexpr char32_t kLast = 0x10FFFF;

bool IsSurrogate(char32_t c) { return c >= 0xD800 && c <= 0xDFFF; }

}  // namespace

std::optional<char32_t> DecodeUtf8(std::string_view text, std::size_t& pos) {
  const auto lead = static_cast<unsigned char>(text[pos]);
  std::size_t extra = 0;
  char32_t c = 0;
  char32_t minimum = 0;  // below it the form is overlong
  if (lead < 0x80) {
    ++pos;
    return lead;
  } else if ((lead & 0xE0) == 0xC0) {
    // The lead byte gives the number of continuation bytes and its own payload bits: E2 gives two
    // more bytes and the bits 0010.
    extra = 1, c = lead & 0x1Fu, minimum = 0x80;
  } else if ((lead & 0xF0) == 0xE0) {
    extra = 2, c = lead & 0x0Fu, minimum = 0x800;
  } else if ((lead & 0xF8) == 0xF0) {
    extra = 3, c = lead & 0x07u, minimum = 0x10000;
  } else {
    // Continuation bytes 80..BF and the bytes F8..FF cannot start a character.
    return std::nullopt;
  }
  // The sequence's last byte is at pos + extra, which must lie inside the text.
  if (pos + extra >= text.size()) return std::nullopt;
  for (std::size_t k = 1; k <= extra; ++k) {
    const auto b = static_cast<unsigned char>(text[pos + k]);
    if ((b & 0xC0) != 0x80) return std::nullopt;
    // Each continuation byte adds six bits: E2 82 AC gives 2, then 0x82, then 0x20AC.
    c = (c << 6) | (b & 0x3Fu);
  }
  // Leads F5..F7 pass the masks above but exceed U+10FFFF here. C0 80 decodes to 0, which is below
  // its minimum of 0x80.
  if (c < minimum || c > kLast || IsSurrogate(c)) return std::nullopt;
  pos += extra + 1;
  return c;
}

void AppendUtf8(std::string& out, char32_t c) {
  if (c > kLast || IsSurrogate(c)) c = kReplacement;
  if (c < 0x80) {
    out += static_cast<char>(c);
  } else if (c < 0x800) {
    out += static_cast<char>(0xC0 | (c >> 6));
    out += static_cast<char>(0x80 | (c & 0x3F));
  } else if (c < 0x10000) {
    out += static_cast<char>(0xE0 | (c >> 12));
    out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (c & 0x3F));
  } else {
    out += static_cast<char>(0xF0 | (c >> 18));
    out += static_cast<char>(0x80 | ((c >> 12) & 0x3F));
    out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (c & 0x3F));
  }
}

std::string WellFormedUtf8(std::string_view text) {
  std::string out;
  out.reserve(text.size());
  for (std::size_t i = 0; i < text.size();) {
    const std::size_t start = i;
    if (DecodeUtf8(text, i)) {
      out.append(text.substr(start, i - start));
    } else {
      AppendUtf8(out, 0xFFFD);
      // There is one replacement per bad byte, and decoding resumes at the next byte: "A" then a
      // lone C3 gives "A" and one U+FFFD.
      ++i;
    }
  }
  return out;
}

}  // namespace perfil
