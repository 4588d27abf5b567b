// Windows-1252 bytes (the core's strings and every exchange file) to and from
// the UTF-8 texts of the window model.
#pragma once

#include <string>
#include <string_view>

namespace perfil::app {

/// Decodes Windows-1252 bytes. The five bytes the code page leaves undefined
/// (0x81, 0x8D, 0x8F, 0x90, 0x9D) become U+FFFD, so no byte is ever lost
/// silently into a control character.
std::string Utf8FromCp1252(std::string_view bytes);

/// Encodes UTF-8 as Windows-1252. Characters the code page cannot hold
/// (U+FFFD and malformed sequences included) become '?'. Every defined byte
/// survives Utf8FromCp1252 then Cp1252FromUtf8 unchanged.
std::string Cp1252FromUtf8(std::string_view utf8);

}  // namespace perfil::app
