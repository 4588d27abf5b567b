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

/// Encodes UTF-8 as Windows-1252 (the core's codec): what the code page cannot
/// hold, and each byte of what is not well-formed UTF-8, becomes '?'.
using perfil::Cp1252FromUtf8;

}  // namespace perfil::app
