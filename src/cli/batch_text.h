// Text conversions between the terminal (UTF-8) and the data (Windows-1252 bytes).
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace perfil::cli {

/// Windows-1252 bytes to UTF-8. The five bytes the code page leaves undefined
/// (0x81, 0x8D, 0x8F, 0x90, 0x9D) map to the C1 controls of the same number.
std::string Cp1252ToUtf8(std::string_view text);

/// UTF-8 to Windows-1252 bytes; nullopt when the text is not valid UTF-8 or
/// holds a character the code page cannot represent.
std::optional<std::string> Utf8ToCp1252(std::string_view text);

}  // namespace perfil::cli
