// The version a program file carries in its version resource, as the window's
// title shows it.
#pragma once

#include <filesystem>
#include <string>

namespace perfil::winui {

/// The file version of the program file at `path` as four decimal numbers
/// joined by "." (major, minor, release, build: the high then low word of the
/// fixed version information's most significant half, then of its least
/// significant half), e.g. "1.0.0.0". Empty when the file has no version
/// information or cannot be read.
std::string FileVersionText(const std::filesystem::path& path);

/// The path of the running program file.
std::filesystem::path RunningProgramPath();

}  // namespace perfil::winui
