#include "base/native_file.h"

#include <fcntl.h>
#include <sys/stat.h>

#include <cerrno>
#include <random>

#ifdef _WIN32
#include <io.h>
#include <share.h>
#include <windows.h>
#else
#include <unistd.h>
#endif

namespace perfil {
namespace {

/// Opens a new file for binary writing, failing with EEXIST when it exists.
std::FILE* CreateExclusive(const std::filesystem::path& file) {
#ifdef _WIN32
  int fd = -1;
  const errno_t error = ::_wsopen_s(&fd, file.c_str(), _O_CREAT | _O_EXCL | _O_WRONLY | _O_BINARY,
                                    _SH_DENYNO, _S_IREAD | _S_IWRITE);
  if (error != 0) {
    errno = error;
    return nullptr;
  }
  std::FILE* stream = ::_fdopen(fd, "wb");
  if (stream == nullptr) ::_close(fd);
#else
  // 0666 less the umask: the mode any file the user makes gets.
  const int fd = ::open(file.c_str(), O_CREAT | O_EXCL | O_WRONLY | O_CLOEXEC, 0666);
  if (fd < 0) return nullptr;
  std::FILE* stream = ::fdopen(fd, "wb");
  if (stream == nullptr) ::close(fd);
#endif
  return stream;
}

}  // namespace

std::FILE* OpenFileStream(const std::filesystem::path& file, const char* mode) {
#ifdef _WIN32
  const std::wstring wideMode(mode, mode + std::char_traits<char>::length(mode));
  return ::_wfopen(file.c_str(), wideMode.c_str());
#else
  return std::fopen(file.c_str(), mode);
#endif
}

std::FILE* CreateTemporaryBeside(const std::filesystem::path& target, std::filesystem::path& made) {
  // Beside the target, so that the final rename stays on one file system.
  std::filesystem::path stem = target.parent_path();
  if (stem.empty()) stem = ".";
  stem /= ".";
  stem += target.filename().native();
  stem += ".";
  static constexpr char kLetters[] = "abcdefghijklmnopqrstuvwxyz0123456789";
  std::random_device seed;
  std::minstd_rand random(seed());
  for (int attempt = 0; attempt < 100; ++attempt) {
    std::string suffix(6, 'a');
    for (char& c : suffix) c = kLetters[random() % (sizeof kLetters - 1)];
    std::filesystem::path candidate = stem;
    candidate += suffix;
    if (std::FILE* file = CreateExclusive(candidate)) {
      made = std::move(candidate);
      return file;
    }
    if (errno != EEXIST) return nullptr;
  }
  return nullptr;
}

bool SyncToDisk(std::FILE* file) {
  if (std::fflush(file) != 0) return false;
#ifdef _WIN32
  return ::_commit(::_fileno(file)) == 0;
#else
  // EINVAL: the file system cannot sync, there is nothing to wait for.
  return ::fsync(::fileno(file)) == 0 || errno == EINVAL;
#endif
}

bool IsWriteProtected(const std::filesystem::path& file) {
#ifdef _WIN32
  const DWORD attributes = ::GetFileAttributesW(file.c_str());
  return attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_READONLY) != 0;
#else
  return ::access(file.c_str(), F_OK) == 0 && ::access(file.c_str(), W_OK) != 0;
#endif
}

bool RenameOver(const std::filesystem::path& source, const std::filesystem::path& target,
                 std::error_code& ec) {
  // std::filesystem::rename replaces an existing target on Windows too, where
  // the C library's rename refuses to.
  std::filesystem::rename(source, target, ec);
  return !ec;
}

std::filesystem::path PathFromUtf8(std::string_view text) {
  return std::filesystem::path(std::u8string(text.begin(), text.end()));
}

std::string PathToUtf8(const std::filesystem::path& path) {
  const std::u8string text = path.u8string();
  return std::string(text.begin(), text.end());
}

}  // namespace perfil
