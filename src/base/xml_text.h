// Text inside XML (the SVG pictures, the LandXML output): UTF-8 with the
// markup characters escaped.
#pragma once

#include <string>
#include <string_view>

namespace perfil {

/// Appends `utf8` as character data or a double-quoted attribute value:
/// < > & " escaped, and the control characters XML cannot hold written as
/// U+FFFD.
void AppendXmlText(std::string& out, std::string_view utf8);

}  // namespace perfil
