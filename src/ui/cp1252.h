// Windows-1252 bytes (the core's strings and every exchange file) to and from
// the window's Unicode text.
#pragma once

#include <QString>
#include <string>

namespace perfil::ui {

/// Decodes Windows-1252 bytes. The five bytes the code page leaves undefined
/// (0x81, 0x8D, 0x8F, 0x90, 0x9D) become U+FFFD, so no byte is ever lost
/// silently into a control character.
QString FromCp1252(const std::string& bytes);

/// Encodes text as Windows-1252. Characters the code page cannot hold
/// (U+FFFD included) become '?'. Every defined byte survives
/// FromCp1252 then ToCp1252 unchanged.
std::string ToCp1252(const QString& text);

}  // namespace perfil::ui
