#include "app/text_encoding.h"

#include "base/cp1252.h"

namespace perfil::app {
namespace {

constexpr char32_t kUndefined = 0xFFFD;

// One character from `in` at `i`; a malformed sequence gives U+FFFD for its first byte.
char32_t NextCodePoint(std::string_view in, std::size_t& i) {
  const auto byte = [&](std::size_t k) { return static_cast<unsigned char>(in[k]); };
  const unsigned char lead = byte(i);
  int extra = 0;
  char32_t c = 0;
  if (lead < 0x80) {
    ++i;
    return lead;
  } else if ((lead & 0xE0) == 0xC0) {
    extra = 1;
    c = lead & 0x1Fu;
  } else if ((lead & 0xF0) == 0xE0) {
    extra = 2;
    c = lead & 0x0Fu;
  } else if ((lead & 0xF8) == 0xF0) {
    extra = 3;
    c = lead & 0x07u;
  } else {
    ++i;
    return kUndefined;
  }
  if (i + static_cast<std::size_t>(extra) >= in.size()) {
    ++i;
    return kUndefined;
  }
  for (int k = 1; k <= extra; ++k) {
    const unsigned char next = byte(i + static_cast<std::size_t>(k));
    if ((next & 0xC0) != 0x80) {
      ++i;
      return kUndefined;
    }
    c = (c << 6) | (next & 0x3Fu);
  }
  i += static_cast<std::size_t>(extra) + 1;
  return c;
}

}  // namespace

std::string Cp1252FromUtf8(std::string_view utf8) {
  std::string out;
  out.reserve(utf8.size());
  for (std::size_t i = 0; i < utf8.size();) {
    out.push_back(static_cast<char>(EncodeCp1252(NextCodePoint(utf8, i)).value_or('?')));
  }
  return out;
}

}  // namespace perfil::app
