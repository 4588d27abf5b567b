#include "dxf/dxf_sink.h"

#include <cerrno>
#include <cstring>
#include <string>

#include "base/error.h"
#include "base/native_file.h"

namespace perfil {
namespace {

/// Lines are gathered and written in pieces of this size: a profile has
/// hundreds of thousands of short lines.
constexpr std::size_t kFlushSize = std::size_t{1} << 20;

[[noreturn]] void ThrowOutput(const std::string& what, int error,
                              const std::filesystem::path& file) {
  throw PerfilError(ErrorKind::Output, what + " (" + std::strerror(error) + ")", PathToUtf8(file));
}

}  // namespace

AtomicFileSink::AtomicFileSink(std::filesystem::path target) : target_(std::move(target)) {
  // The temporary file sits beside the target so that the final rename stays
  // on one file system and replaces the drawing in one step.
  // The rename would replace a drawing whatever its permissions: one that is
  // read-only is refused, as writing it in place would be.
  if (IsWriteProtected(target_)) ThrowOutput("cannot write the drawing", EACCES, target_);
  file_ = CreateTemporaryBeside(target_, temp_);
  if (file_ == nullptr) ThrowOutput("cannot create the drawing", errno, target_);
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
    throw PerfilError(ErrorKind::Output, "the drawing is already closed", PathToUtf8(target_));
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
    throw PerfilError(ErrorKind::Output, "the drawing is already closed", PathToUtf8(target_));
  }
  Flush();
  // The rename must not publish a drawing whose bytes are not yet on disk.
  if (!SyncToDisk(file_)) ThrowOutput("cannot write the drawing", errno, target_);
  std::FILE* file = file_;
  file_ = nullptr;
  if (std::fclose(file) != 0) ThrowOutput("cannot write the drawing", errno, target_);
  std::error_code ec;
  if (!RenameOver(temp_, target_, ec)) ThrowOutput("cannot replace the drawing", ec.value(), target_);
  committed_ = true;
}

DxfSinkFactory FileSinkFactory() {
  return [](const std::filesystem::path& path) -> std::unique_ptr<DxfSink> {
    return std::make_unique<AtomicFileSink>(path);
  };
}

}  // namespace perfil
