// Windows-1252, the code page of every exchange file and of the core's
// strings: bytes to Unicode characters and back, for every caller (files,
// the window, the terminal). The bytes 0x00..0x7F and 0xA0..0xFF are the
// characters of the same number; 0x80..0x9F hold the code page's own
// characters, except five it leaves undefined.
//
// The five undefined bytes decode to U+FFFD, the replacement character:
// they stand for no character, and a visible mark says so. Read as the
// C1 controls of the same number instead, they would vanish from a table
// or a picture and could act on a terminal (0x90 and 0x9D open control
// strings there). No character encodes back to them.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace perfil {

/// The five bytes the code page leaves undefined: 0x81, 0x8D, 0x8F, 0x90, 0x9D.
bool IsUndefinedCp1252Byte(unsigned char byte);

/// The character `byte` stands for; nullopt for the five undefined bytes,
/// which each caller maps as its medium needs.
std::optional<char32_t> DecodeCp1252(unsigned char byte);

/// The byte that stands for `c`; nullopt when the code page has no byte for
/// it (the C1 controls U+0080..U+009F included).
std::optional<unsigned char> EncodeCp1252(char32_t c);

/// Windows-1252 bytes as UTF-8, for files read by other programs (tables,
/// pictures); the five undefined bytes become U+FFFD.
std::string Utf8FromCp1252(std::string_view bytes);

/// UTF-8 as Windows-1252. Characters the code page cannot hold (U+FFFD
/// included) become '?', and so does each byte of what is not well-formed
/// UTF-8 (overlong forms and surrogates included). Every defined byte
/// survives Utf8FromCp1252 then Cp1252FromUtf8 unchanged.
std::string Cp1252FromUtf8(std::string_view utf8);

/// UTF-8 as Windows-1252 where nothing may be replaced (a value typed for
/// a setting): nullopt when the text is not well-formed UTF-8 or holds a
/// character the code page cannot hold.
std::optional<std::string> Cp1252FromUtf8Exactly(std::string_view utf8);

}  // namespace perfil
