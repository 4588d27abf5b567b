#include "base/atomic_file.h"

#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <system_error>
#include <utility>

#include "base/error.h"

namespace perfil {
namespace {

bool ExistsReadOnly(const std::filesystem::path& file) {
  return ::access(file.c_str(), F_OK) == 0 && ::access(file.c_str(), W_OK) != 0;
}

/// Opens a new file of a unique name beside `target` (a dot file, so that a
/// directory listing hides it while it is written). Returns null and leaves
/// errno set on failure.
std::FILE* OpenUniqueTemp(const std::filesystem::path& target, std::filesystem::path& temp) {
  std::filesystem::path dir = target.parent_path();
  if (dir.empty()) dir = ".";
  std::string pattern = (dir / ("." + target.filename().string() + ".XXXXXX")).string();
  const int fd = ::mkstemp(pattern.data());
  if (fd < 0) return nullptr;
  temp = pattern;
  // mkstemp makes the file private (0600); the result gets the usual mode.
  const mode_t mask = ::umask(0);
  ::umask(mask);
  ::fchmod(fd, static_cast<mode_t>(0666 & ~mask));
  std::FILE* file = ::fdopen(fd, "wb");
  if (file == nullptr) {
    const int error = errno;
    ::close(fd);
    std::error_code ignored;
    std::filesystem::remove(temp, ignored);
    temp.clear();
    errno = error;
  }
  return file;
}

/// The rename must not publish bytes that are not yet on disk. A file
/// system that cannot sync (EINVAL) has nothing to wait for.
bool SyncToDisk(std::FILE* file) {
  return ::fsync(::fileno(file)) == 0 || errno == EINVAL;
}

}  // namespace

AtomicFile::AtomicFile(std::filesystem::path target, std::string what)
    : target_(std::move(target)), what_(std::move(what)) {
  if (ExistsReadOnly(target_)) Fail("write", errno);
  file_ = OpenUniqueTemp(target_, temp_);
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
                    target_.string());
}

void AtomicFile::ThrowClosed() const {
  throw PerfilError(ErrorKind::Output, what_ + " is already closed", target_.string());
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
