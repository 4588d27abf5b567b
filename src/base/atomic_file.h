// A file that appears under its name only once it is complete: the bytes go
// to a temporary file beside the target, which is renamed over the target
// when the writer commits. A crash, a full disk or an error on the way leaves
// the previous file as it was and no half-written one under its name.
//
// Every platform call of the scheme (unique temporary names, file modes,
// flushing to disk) is kept in atomic_file.cpp.
#pragma once

#include <cstdio>
#include <filesystem>
#include <string>
#include <string_view>
#include <system_error>

namespace perfil {

class AtomicFile {
 public:
  /// Creates the temporary file beside `target`. `what` names the file in
  /// error messages ("the drawing": "cannot write the drawing (...)").
  /// Throws PerfilError(Output) naming `target` when the temporary file
  /// cannot be made, or when `target` exists and is read-only: the rename
  /// would replace it whatever its mode, and writing it in place would fail.
  AtomicFile(std::filesystem::path target, std::string what);
  /// Without Commit, removes the temporary file; the target is untouched.
  ~AtomicFile();
  AtomicFile(const AtomicFile&) = delete;
  AtomicFile& operator=(const AtomicFile&) = delete;

  /// Appends the bytes as they are. Throws PerfilError(Output).
  void Write(std::string_view bytes);
  /// Flushes the bytes to disk, closes the file and renames it over the
  /// target. Throws PerfilError(Output); nothing can be written afterwards.
  void Commit();

  const std::filesystem::path& target() const { return target_; }
  /// False once committed.
  bool is_open() const { return file_ != nullptr; }

 private:
  [[noreturn]] void Fail(const char* verb, int error) const;
  [[noreturn]] void Fail(const char* verb, const std::error_code& error) const;
  [[noreturn]] void ThrowClosed() const;

  std::filesystem::path target_;
  std::string what_;
  std::filesystem::path temp_;
  std::FILE* file_ = nullptr;
  bool committed_ = false;
};

/// Replaces the whole content of `file` with `bytes` through an AtomicFile.
void WriteFileAtomically(const std::filesystem::path& file, std::string_view bytes,
                         std::string what);

}  // namespace perfil
