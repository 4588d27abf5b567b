/*
 * Escapes text byte by byte. Bytes from 0x80 up pass unchanged, so multibyte UTF-8 survives. Every
 * byte below 0x20, tab and line feed included, becomes U+FFFD.
 */
#include "base/xml_text.h"

namespace perfil {

void AppendXmlText(std::string& out, std::string_view utf8) {
  for (const char c : utf8) {
    switch (c) {
      case '<': out += "&lt;"; break;
      case '>': out += "&gt;"; break;
      case '&': out += "&amp;"; break;
      case '"': out += "&quot;"; break;
      default:
        if (static_cast<unsigned char>(c) < 0x20) {
          out += "\xEF\xBF\xBD";  // U+FFFD
        } else {
          out += c;
        }
    }
  }
}

}  // namespace perfil
