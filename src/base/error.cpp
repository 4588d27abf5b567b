/*
 * Builds PerfilError's printed message and translates system error codes into the SystemReason a
 * user can act on. The Windows codes reported by std::filesystem are mapped before falling back to
 * the errno mapping. FileFacts and OptionFault fill ErrorFacts for the two common shapes of error.
 */
#include "base/error.h"

#include <cerrno>
#include <utility>

namespace perfil {
namespace {

std::string Compose(const std::string& what, const std::string& file, long line,
                    const std::string& option) {
  std::string s;
  if (!file.empty()) {
    s += file;
    if (line > 0) s += ":" + std::to_string(line);
    s += ": ";
  } else if (!option.empty()) {
    s += option + ": ";
  }
  return s + what;
}

#ifdef _WIN32
// The Windows codes a file system call gives where the C library would give
// errno values (std::filesystem reports these under the system category).
constexpr int kWinAccessDenied = 5;
constexpr int kWinSharingViolation = 32;
constexpr int kWinLockViolation = 33;
constexpr int kWinFileNotFound = 2;
constexpr int kWinPathNotFound = 3;
constexpr int kWinDiskFull = 112;
constexpr int kWinHandleDiskFull = 39;
constexpr int kWinWriteProtect = 19;
#endif

}  // namespace

// Only the listed codes map to a reason: 0 is None and anything unlisted is Other.
SystemReason SystemReasonOfErrno(int error) {
  switch (error) {
    case 0:
      return SystemReason::None;
    case EACCES:
    case EPERM:
    case EROFS:
      return SystemReason::Permission;
    case ENOSPC:
#ifdef EDQUOT
    case EDQUOT:
#endif
      return SystemReason::DiskFull;
    case EBUSY:
#ifdef ETXTBSY
    case ETXTBSY:
#endif
      return SystemReason::HeldOpen;
    case ENOENT:
    case ENOTDIR:
      return SystemReason::NoDirectory;
    case EISDIR:
      return SystemReason::IsDirectory;
    default:
      return SystemReason::Other;
  }
}

SystemReason SystemReasonOf(const std::error_code& error) {
  // An empty code means success and is None before any category is looked at.
  if (!error) return SystemReason::None;
#ifdef _WIN32
  // Windows codes under the system category would be misread as errno values, so they are matched
  // here. Generic-category codes fall through.
  if (error.category() == std::system_category()) {
    switch (error.value()) {
      case kWinAccessDenied:
      case kWinWriteProtect:
        return SystemReason::Permission;
      case kWinSharingViolation:
      case kWinLockViolation:
        return SystemReason::HeldOpen;
      case kWinDiskFull:
      case kWinHandleDiskFull:
        return SystemReason::DiskFull;
      case kWinFileNotFound:
      case kWinPathNotFound:
        return SystemReason::NoDirectory;
      default:
        return SystemReason::Other;
    }
  }
#endif
  // Outside Windows, both the generic and the system category carry errno values.
  return SystemReasonOfErrno(error.value());
}

// The base class is built first, so facts.option is read by Compose before facts_ takes facts by
// move. reason_ keeps the bare English text.
PerfilError::PerfilError(ErrorKind kind, std::string what, std::string file, long line,
                         ErrorFacts facts)
    : std::runtime_error(Compose(what, file, line, facts.option)),
      kind_(kind),
      file_(std::move(file)),
      line_(line),
      reason_(std::move(what)),
      facts_(std::move(facts)) {}

ErrorFacts FileFacts(Fault fault, SystemReason system, std::string detail) {
  ErrorFacts facts;
  facts.fault = fault;
  facts.system = system;
  facts.detail = std::move(detail);
  return facts;
}

// Fields the caller set in more are kept, but fault, option and value are overwritten. With no
// file, what() becomes "<option>: <reason>".
PerfilError OptionFault(std::string option, std::string value, Fault fault, std::string reason,
                        ErrorFacts more) {
  more.fault = fault;
  more.option = std::move(option);
  more.value = std::move(value);
  return PerfilError(ErrorKind::Options, std::move(reason), {}, 0, std::move(more));
}

}  // namespace perfil
