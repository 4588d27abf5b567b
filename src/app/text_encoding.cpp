#include "app/text_encoding.h"

#include "base/cp1252.h"
#include "base/utf8.h"

namespace perfil::app {

std::string Cp1252FromUtf8(std::string_view utf8) {
  std::string out;
  out.reserve(utf8.size());
  for (std::size_t i = 0; i < utf8.size();) {
    const auto c = DecodeUtf8(utf8, i);
    if (!c) ++i;  // a byte that starts no character: one mark for it
    out.push_back(c ? static_cast<char>(EncodeCp1252(*c).value_or('?')) : '?');
  }
  return out;
}

}  // namespace perfil::app
