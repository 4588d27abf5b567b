#include "base/atomic_file.h"

#include <cerrno>
#include <cstring>
#include <system_error>
#include <utility>

#include "base/error.h"
#include "base/native_file.h"

namespace perfil {

// The temporary file is a dot file beside the target (a directory listing
// hides it while it is written, and the rename stays on one file system);
// the platform's own calls for it live in native_file.

AtomicFile::AtomicFile(std::filesystem::path target, std::string what)
    : target_(std::move(target)), what_(std::move(what)) {
  if (IsWriteProtected(target_)) Fail("write", EACCES);
  file_ = CreateTemporaryBeside(target_, temp_);
  if (file_ == nullptr) Fail("create", errno);
}

AtomicFile::~AtomicFile() {
  if (file_ != nullptr) std::fclose(file_);
  if (!committed_ && !temp_.empty()) {
    std::error_code ignored;
    std::filesystem::remove(temp_, ignored);
  }
}

void AtomicFile::Fail(const char* verb, int error) const {
  throw PerfilError(ErrorKind::Output,
                    std::string("cannot ") + verb + " " + what_ + " (" + std::strerror(error) + ")",
                    PathToUtf8(target_));
}

void AtomicFile::ThrowClosed() const {
  throw PerfilError(ErrorKind::Output, what_ + " is already closed", PathToUtf8(target_));
}

void AtomicFile::Write(std::string_view bytes) {
  if (file_ == nullptr) ThrowClosed();
  if (bytes.empty()) return;
  if (std::fwrite(bytes.data(), 1, bytes.size(), file_) != bytes.size()) Fail("write", errno);
}

void AtomicFile::Commit() {
  if (file_ == nullptr) ThrowClosed();
  if (std::fflush(file_) != 0 || !SyncToDisk(file_)) Fail("write", errno);
  std::FILE* file = std::exchange(file_, nullptr);
  if (std::fclose(file) != 0) Fail("write", errno);
  std::error_code ec;
  std::filesystem::rename(temp_, target_, ec);
  if (ec) Fail("replace", ec.value());
  committed_ = true;
}

void WriteFileAtomically(const std::filesystem::path& file, std::string_view bytes,
                         std::string what) {
  AtomicFile out(file, std::move(what));
  out.Write(bytes);
  out.Commit();
}

}  // namespace perfil
