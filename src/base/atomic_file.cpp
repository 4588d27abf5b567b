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
  Fail(verb, std::error_code(error, std::generic_category()));
}

void AtomicFile::Fail(const char* verb, const std::error_code& error) const {
  ErrorFacts facts;
  facts.fault = Fault::CannotWrite;
  facts.system = SystemReasonOf(error);
  // A file in the place of the target's folder, or the folder gone.
  if (facts.system == SystemReason::Other && error == std::errc::not_a_directory) {
    facts.system = SystemReason::NoDirectory;
  }
  std::error_code ignored;
  if (facts.system == SystemReason::Permission && std::filesystem::is_directory(target_, ignored)) {
    facts.system = SystemReason::IsDirectory;
  }
#ifdef _WIN32
  // Windows refuses to replace a file another program holds open with
  // "access denied"; a read-only target was refused before anything was made.
  if (facts.system == SystemReason::Permission && std::string_view(verb) == "replace" &&
      std::filesystem::exists(target_, ignored)) {
    facts.system = SystemReason::HeldOpen;
  }
#endif
  facts.detail = error.message();
  std::string message = std::string("cannot ") + verb + " " + what_ + " (" + facts.detail + ")";
  throw PerfilError(ErrorKind::Output, std::move(message), PathToUtf8(target_), 0,
                    std::move(facts));
}

void AtomicFile::ThrowClosed() const {
  throw PerfilError(ErrorKind::Output, what_ + " is already closed", PathToUtf8(target_), 0,
                    FileFacts(Fault::CannotWrite, SystemReason::Other));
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
  if (ec) Fail("replace", ec);
  committed_ = true;
}

void WriteFileAtomically(const std::filesystem::path& file, std::string_view bytes,
                         std::string what) {
  AtomicFile out(file, std::move(what));
  out.Write(bytes);
  out.Commit();
}

}  // namespace perfil
