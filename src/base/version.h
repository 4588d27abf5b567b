// The program's version. It is set once, in the top-level CMakeLists.txt
// (project VERSION), and reaches the window's title, every --version and the
// Debian package from there.
#pragma once

#include <string>
#include <string_view>

namespace perfil {

/// Four numbers joined by ".", e.g. "1.0.0.0".
std::string_view ProgramVersion();

/// "<program> <version>" and a line end: what --version prints.
std::string VersionLine(std::string_view program);

}  // namespace perfil
