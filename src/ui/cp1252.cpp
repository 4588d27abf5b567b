#include "ui/cp1252.h"

#include "base/cp1252.h"

namespace perfil::ui {
namespace {

constexpr char32_t kUndefined = 0xFFFD;

// Every character of the code page lies in the Basic Multilingual Plane.
char16_t Decode(unsigned char byte) {
  return static_cast<char16_t>(DecodeCp1252(byte).value_or(kUndefined));
}

char Encode(char16_t unit) {
  const auto byte = EncodeCp1252(unit);
  return byte ? static_cast<char>(*byte) : '?';
}

}  // namespace

QString FromCp1252(const std::string& bytes) {
  QString text;
  text.reserve(static_cast<qsizetype>(bytes.size()));
  for (char c : bytes) {
    text.append(QChar(Decode(static_cast<unsigned char>(c))));
  }
  return text;
}

std::string ToCp1252(const QString& text) {
  std::string bytes;
  bytes.reserve(static_cast<std::size_t>(text.size()));
  for (qsizetype i = 0; i < text.size(); ++i) {
    const QChar c = text.at(i);
    if (c.isHighSurrogate() && i + 1 < text.size() && text.at(i + 1).isLowSurrogate()) {
      ++i;  // one character outside the code page, one '?'
      bytes.push_back('?');
      continue;
    }
    bytes.push_back(Encode(c.unicode()));
  }
  return bytes;
}

}  // namespace perfil::ui
