#include "cli/batch_text.h"

#include "base/cp1252.h"
#include "base/utf8.h"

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
    const auto c = DecodeUtf8(text, pos);
    if (!c) return std::nullopt;
    const auto b = EncodeByte(*c);
    if (!b) return std::nullopt;
    out += *b;
  }
  return out;
}

}  // namespace perfil::cli
