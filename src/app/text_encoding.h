// Windows-1252 bytes (the core's strings and every exchange file) to and from
// the UTF-8 texts of the window model.
#pragma once

#include <string>
#include <string_view>

#include "base/cp1252.h"

namespace perfil::app {

/// Decodes Windows-1252 bytes (the core's codec): the five bytes the code page
/// leaves undefined become U+FFFD, so no byte is ever lost silently into a
/// control character.
using perfil::Utf8FromCp1252;

/// Encodes UTF-8 as Windows-1252. Characters the code page cannot hold
/// (U+FFFD included) become '?', and so does each byte of what is not
/// well-formed UTF-8 (overlong forms and surrogates included). Every defined byte
/// survives Utf8FromCp1252 then Cp1252FromUtf8 unchanged.
std::string Cp1252FromUtf8(std::string_view utf8);

}  // namespace perfil::app
