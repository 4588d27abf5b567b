// The few file operations whose form differs between Windows and POSIX. Every
// other file access goes through std::filesystem or these, so that a file
// name with accents works the same everywhere (wide-character calls on
// Windows, the bytes as given elsewhere).
#pragma once

#include <cstdio>
#include <filesystem>
#include <string>
#include <string_view>

namespace perfil {

/// Opens `file` with a C stdio mode ("rb", "wb"). nullptr and errno on failure.
std::FILE* OpenFileStream(const std::filesystem::path& file, const char* mode);

/// Creates a new, empty file beside `target` for binary writing, named
/// "." + target's name + "." + a random suffix, and never one that exists.
/// Returns nullptr with errno set on failure; `made` receives its path.
std::FILE* CreateTemporaryBeside(const std::filesystem::path& target, std::filesystem::path& made);

/// Waits until what was written through `file` is on the disk (fflush first).
/// False with errno set on failure; a file system that cannot sync is no failure.
bool SyncToDisk(std::FILE* file);

/// True when `file` exists and this process may not write it (read-only
/// attribute on Windows, no write access elsewhere).
bool IsWriteProtected(const std::filesystem::path& file);

/// Replaces `target` by `source` in one step, also when `target` exists.
bool RenameOver(const std::filesystem::path& source, const std::filesystem::path& target,
                 std::error_code& ec);

/// A path from UTF-8 text (the command line's form), and back. Plain
/// std::string conversions would use the Windows ANSI code page instead.
std::filesystem::path PathFromUtf8(std::string_view text);
std::string PathToUtf8(const std::filesystem::path& path);

}  // namespace perfil
