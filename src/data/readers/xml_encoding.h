// The character encoding of an XML file, and its text turned into UTF-8 as
// it streams, so that the parser and everything after it see one encoding
// whatever the file declares: UTF-8 (with or without a byte-order mark),
// UTF-16 in either byte order (with or without one), ISO-8859-1 and
// Windows-1252.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace perfil {

enum class XmlEncoding { Utf8, Utf16LE, Utf16BE, Latin1, Windows1252 };

/// What the first bytes of a file say of its encoding.
struct XmlEncodingFound {
  XmlEncoding encoding = XmlEncoding::Utf8;
  /// Empty when the encoding is one of the above; else why not: the name the
  /// declaration gives, or the conflict between the bytes and the declaration.
  std::string unsupported;
};

/// Decides from `head`, the first bytes of the file (a few hundred suffice):
/// a byte-order mark first; else the shape of "<?" in UTF-16; else the
/// declaration's encoding name (case-insensitive); else UTF-8.
XmlEncodingFound FindXmlEncoding(std::string_view head);

/// The encodings read, as a message lists them.
inline constexpr const char* kXmlEncodingsRead = "UTF-8, UTF-16, ISO-8859-1 or Windows-1252";

/// Turns the file's bytes into UTF-8, in pieces of any size: a character cut
/// by the end of a piece waits for the next. A UTF-16 surrogate without its
/// pair becomes U+FFFD; the five bytes Windows-1252 leaves undefined do too.
/// UTF-8 passes unchanged.
class XmlDecoder {
 public:
  explicit XmlDecoder(XmlEncoding encoding) : encoding_(encoding) {}

  /// Appends the UTF-8 of `bytes` (and of what the last piece left) to `out`.
  void Decode(std::string_view bytes, std::string& out);
  /// Bytes held back, waiting for the rest of their character.
  std::size_t pending() const { return pending_.size(); }

  /// How many bytes of the file `utf8`, text this decoder produced, came
  /// from. Counted per character, so the counts of consecutive pieces add up
  /// even where a piece ends inside a character.
  std::size_t SourceBytes(std::string_view utf8) const;

  XmlEncoding encoding() const { return encoding_; }

 private:
  XmlEncoding encoding_;
  std::string pending_;
  char32_t highSurrogate_ = 0;
};

}  // namespace perfil
