#include "dxf/dxf_sink.h"

#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <string>

#include "base/error.h"

namespace perfil {
namespace {

/// Lines are gathered and written in pieces of this size: a profile has
/// hundreds of thousands of short lines.
constexpr std::size_t kFlushSize = std::size_t{1} << 20;

[[noreturn]] void ThrowOutput(const std::string& what, int error,
                              const std::filesystem::path& file) {
  throw PerfilError(ErrorKind::Output, what + " (" + std::strerror(error) + ")", file.string());
}

}  // namespace

AtomicFileSink::AtomicFileSink(std::filesystem::path target) : target_(std::move(target)) {
  // The temporary file sits beside the target so that the final rename stays
  // on one file system and replaces the drawing in one step.
  // The rename would replace a drawing whatever its permissions: one that is
  // read-only is refused, as writing it in place would be.
  if (::access(target_.c_str(), F_OK) == 0 && ::access(target_.c_str(), W_OK) != 0) {
    ThrowOutput("cannot write the drawing", errno, target_);
  }
  std::filesystem::path dir = target_.parent_path();
  if (dir.empty()) dir = ".";
  std::string pattern = (dir / ("." + target_.filename().string() + ".XXXXXX")).string();
  const int fd = ::mkstemp(pattern.data());
  if (fd < 0) ThrowOutput("cannot create the drawing", errno, target_);
  temp_ = pattern;
  // mkstemp makes the file private (0600); a drawing gets the usual mode.
  const mode_t mask = ::umask(0);
  ::umask(mask);
  ::fchmod(fd, static_cast<mode_t>(0666 & ~mask));
  file_ = ::fdopen(fd, "wb");
  if (file_ == nullptr) {
    const int error = errno;
    ::close(fd);
    std::filesystem::remove(temp_);
    ThrowOutput("cannot create the drawing", error, target_);
  }
  buffer_.reserve(kFlushSize + 4096);
}

AtomicFileSink::~AtomicFileSink() {
  if (file_ != nullptr) std::fclose(file_);
  if (!committed_ && !temp_.empty()) {
    std::error_code ignored;
    std::filesystem::remove(temp_, ignored);
  }
}

void AtomicFileSink::WriteLine(std::string_view line) {
  if (file_ == nullptr) {
    throw PerfilError(ErrorKind::Output, "the drawing is already closed", target_.string());
  }
  buffer_.append(line);
  buffer_.append("\r\n");
  if (buffer_.size() >= kFlushSize) Flush();
}

void AtomicFileSink::Flush() {
  if (buffer_.empty()) return;
  const std::size_t written = std::fwrite(buffer_.data(), 1, buffer_.size(), file_);
  if (written != buffer_.size()) ThrowOutput("cannot write the drawing", errno, target_);
  buffer_.clear();
}

void AtomicFileSink::Commit() {
  if (file_ == nullptr) {
    throw PerfilError(ErrorKind::Output, "the drawing is already closed", target_.string());
  }
  Flush();
  if (std::fflush(file_) != 0) ThrowOutput("cannot write the drawing", errno, target_);
  // The rename must not publish a drawing whose bytes are not yet on disk.
  // (EINVAL: the file system cannot sync, nothing to wait for.)
  if (::fsync(::fileno(file_)) != 0 && errno != EINVAL)
    ThrowOutput("cannot write the drawing", errno, target_);
  std::FILE* file = file_;
  file_ = nullptr;
  if (std::fclose(file) != 0) ThrowOutput("cannot write the drawing", errno, target_);
  if (std::rename(temp_.c_str(), target_.c_str()) != 0) {
    ThrowOutput("cannot replace the drawing", errno, target_);
  }
  committed_ = true;
}

DxfSinkFactory FileSinkFactory() {
  return [](const std::filesystem::path& path) -> std::unique_ptr<DxfSink> {
    return std::make_unique<AtomicFileSink>(path);
  };
}

}  // namespace perfil
