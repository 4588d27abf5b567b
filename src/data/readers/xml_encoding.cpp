/*
 * Works out which encoding an XML file uses and turns its bytes into UTF-8. FindXmlEncoding checks
 * the first bytes in a fixed order: UTF-32 marks, then UTF-16 marks or the zero-byte shape of
 * "<?", then a UTF-8 mark or the declared name matched case-insensitively against known aliases.
 * An XmlDecoder built with the chosen encoding is then fed the file piece by piece through Decode.
 * Between calls it keeps an odd trailing UTF-16 byte in pending_ and an unpaired high surrogate in
 * highSurrogate_. SourceBytes maps decoded text back to a count of file bytes.
 */
#include "data/readers/xml_encoding.h"

#include <algorithm>
#include <cctype>

#include "base/cp1252.h"
#include "base/utf8.h"

namespace perfil {
namespace {

std::string Upper(std::string_view s) {
  std::string out(s);
  for (char& c : out) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  return out;
}

/// The value of encoding="..." in an ASCII-shaped declaration; empty
/// without one.
std::string DeclaredEncoding(std::string_view head) {
  // The mark is skipped so that a declaration following it is still found.
  if (head.starts_with("\xEF\xBB\xBF")) head.remove_prefix(3);
  if (!head.starts_with("<?xml")) return {};
  // Without "?>", find gives npos and substr keeps the whole head, so a cut-off declaration is
  // still searched.
  const std::size_t end = head.find("?>");
  const std::string_view decl = head.substr(0, end);
  std::size_t at = decl.find("encoding");
  if (at == std::string_view::npos) return {};
  at = decl.find('=', at);
  if (at == std::string_view::npos) return {};
  // Blanks between '=' and the quote are allowed; either quote opens the value and the same one
  // must close it, so encoding = 'latin1' gives "latin1".
  at = decl.find_first_not_of(" \t\r\n", at + 1);
  if (at == std::string_view::npos || (decl[at] != '"' && decl[at] != '\'')) return {};
  const std::size_t close = decl.find(decl[at], at + 1);
  if (close == std::string_view::npos) return {};
  return std::string(decl.substr(at + 1, close - at - 1));
}

bool IsUtf16Name(const std::string& upper) {
  return upper == "UTF-16" || upper == "UTF-16LE" || upper == "UTF-16BE" || upper == "UCS-2" ||
         upper == "ISO-10646-UCS-2" || upper == "UNICODE";
}

}  // namespace

XmlEncodingFound FindXmlEncoding(std::string_view head) {
  XmlEncodingFound found;
  const auto starts = [&](std::string_view bytes) { return head.starts_with(bytes); };
  using namespace std::string_view_literals;
  // UTF-32's marks begin like UTF-16's: asked first.
  if (starts("\0\0\xFE\xFF"sv) || starts("\xFF\xFE\0\0"sv) || starts("\0\0\0<"sv) ||
      starts("<\0\0\0"sv)) {
    found.unsupported = "UTF-32";
    return found;
  }
  // UTF-16: a byte-order mark, or "<?" with a zero byte beside each ASCII one.
  if (starts("\xFF\xFE"sv) || starts("<\0?\0"sv)) {
    found.encoding = XmlEncoding::Utf16LE;
    return found;
  }
  if (starts("\xFE\xFF"sv) || starts("\0<\0?"sv)) {
    found.encoding = XmlEncoding::Utf16BE;
    return found;
  }
  const bool utf8Mark = starts("\xEF\xBB\xBF");
  const std::string declared = DeclaredEncoding(head);
  const std::string name = Upper(declared);
  // An empty name means there was no declaration, no encoding attribute, or no matching closing
  // quote; all of these fall back to UTF-8.
  if (utf8Mark || name.empty() || name == "UTF-8" || name == "UTF8" || name == "US-ASCII" ||
      name == "ASCII") {
    // The mark wins over the declaration, as every parser reads it.
    found.encoding = XmlEncoding::Utf8;
  } else if (name == "ISO-8859-1" || name == "ISO_8859-1" || name == "ISO8859-1" ||
             name == "LATIN1" || name == "LATIN-1" || name == "L1" || name == "ISO-IR-100" ||
             name == "CP819" || name == "IBM819") {
    found.encoding = XmlEncoding::Latin1;
  } else if (name == "WINDOWS-1252" || name == "CP1252" || name == "X-CP1252") {
    found.encoding = XmlEncoding::Windows1252;
  } else if (IsUtf16Name(name)) {
    // A UTF-16 name reaches this point only when the bytes had neither a UTF-16 mark nor UTF-16's
    // shape of "<?".
    found.unsupported = "'" + declared + "' declared, but the file's bytes are not UTF-16";
  } else {
    found.unsupported = "'" + declared + "'";
  }
  return found;
}

void XmlDecoder::Decode(std::string_view bytes, std::string& out) {
  switch (encoding_) {
    case XmlEncoding::Utf8:
      out.append(bytes);
      return;
    case XmlEncoding::Latin1:
      // A Latin-1 byte's value is its code point, so 0xE9 becomes U+00E9.
      for (const char c : bytes) AppendUtf8(out, static_cast<unsigned char>(c));
      return;
    case XmlEncoding::Windows1252:
      out += Utf8FromCp1252(bytes);
      return;
    case XmlEncoding::Utf16LE:
    case XmlEncoding::Utf16BE:
      break;
  }
  const bool little = encoding_ == XmlEncoding::Utf16LE;
  std::string joined;
  if (!pending_.empty()) {
    // The odd byte left over from the previous piece goes in front, so byte pairs stay aligned
    // across pieces.
    joined = pending_ + std::string(bytes);
    bytes = joined;
  }
  std::size_t i = 0;
  for (; i + 1 < bytes.size(); i += 2) {
    const auto lo = static_cast<unsigned char>(bytes[i + (little ? 0 : 1)]);
    const auto hi = static_cast<unsigned char>(bytes[i + (little ? 1 : 0)]);
    // Little-endian bytes 0x41 0x00 give lo 0x41, hi 0x00, and so unit 0x0041.
    const char32_t unit = static_cast<char32_t>(hi) << 8 | lo;
    if (unit >= 0xD800 && unit <= 0xDBFF) {
      // A second high surrogate in a row means the earlier one lost its pair.
      if (highSurrogate_ != 0) AppendUtf8(out, 0xFFFD);
      highSurrogate_ = unit;
      continue;
    }
    if (unit >= 0xDC00 && unit <= 0xDFFF) {
      if (highSurrogate_ == 0) {
        AppendUtf8(out, 0xFFFD);
      } else {
        // D83D followed by DE00 gives 0x10000 + (0x3D << 10) + 0x200 = 0x1F600.
        AppendUtf8(out, 0x10000 + ((highSurrogate_ - 0xD800) << 10) + (unit - 0xDC00));
        highSurrogate_ = 0;
      }
      continue;
    }
    // A high surrogate followed by a unit that is not a surrogate is emitted as U+FFFD before that
    // unit.
    if (highSurrogate_ != 0) {
      AppendUtf8(out, 0xFFFD);
      highSurrogate_ = 0;
    }
    AppendUtf8(out, unit);
  }
  // i stops short only when one byte is left over; it waits in pending_. highSurrogate_ also
  // survives the call, so a pair split between pieces still joins.
  pending_.assign(bytes.substr(i));
}

std::size_t XmlDecoder::SourceBytes(std::string_view utf8) const {
  if (encoding_ == XmlEncoding::Utf8) return utf8.size();
  std::size_t n = 0;
  for (const char ch : utf8) {
    const auto c = static_cast<unsigned char>(ch);
    if ((c & 0xC0) == 0x80) continue;  // continuation byte: counted with its lead
    // Every character of a single-byte encoding came from one byte, including a U+FFFD made from
    // an undefined Windows-1252 byte.
    if (encoding_ == XmlEncoding::Latin1 || encoding_ == XmlEncoding::Windows1252) {
      ++n;
    } else {
      // A lead byte of 0xF0 or above starts a code point above U+FFFF, which only a surrogate pair
      // of four bytes produces.
      n += c >= 0xF0 ? 4 : 2;  // a surrogate pair, else one 16-bit unit
    }
  }
  return n;
}

}  // namespace perfil
