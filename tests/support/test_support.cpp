#include "support/test_support.h"

#include <atomic>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <unistd.h>

namespace perfil::testing {

ScratchDir::ScratchDir() {
  static std::atomic<int> counter{0};
  path_ = std::filesystem::temp_directory_path() /
          ("perfil-test-" + std::to_string(::getpid()) + "-" + std::to_string(counter++));
  std::filesystem::remove_all(path_);
  std::filesystem::create_directories(path_);
}

ScratchDir::~ScratchDir() {
  std::error_code ec;
  std::filesystem::permissions(path_, std::filesystem::perms::owner_all,
                               std::filesystem::perm_options::add, ec);
  std::filesystem::remove_all(path_, ec);
}

void WriteBytes(const std::filesystem::path& file, const std::string& bytes) {
  std::ofstream out(file, std::ios::binary | std::ios::trunc);
  out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

std::string ReadBytes(const std::filesystem::path& file) {
  std::ifstream in(file, std::ios::binary);
  std::ostringstream s;
  s << in.rdbuf();
  return s.str();
}

std::string CrLf(const std::vector<std::string>& lines) {
  std::string s;
  for (const auto& l : lines) s += l + "\r\n";
  return s;
}

std::filesystem::path FixturesDir() {
  if (const char* env = std::getenv("PERFIL_FIXTURES")) return env;
  return std::filesystem::path(__FILE__).parent_path().parent_path() / "fixtures";
}

CapturedStream::CapturedStream() : file_(open_memstream(&data_, &size_)) {}

CapturedStream::~CapturedStream() {
  std::fclose(file_);
  std::free(data_);
}

std::string CapturedStream::Text() {
  std::fflush(file_);
  return std::string(data_, size_);
}

std::vector<std::pair<std::string, std::string>> Pairs(const std::vector<std::string>& lines) {
  std::vector<std::pair<std::string, std::string>> out;
  for (std::size_t i = 0; i + 1 < lines.size(); i += 2) out.emplace_back(lines[i], lines[i + 1]);
  return out;
}

}  // namespace perfil::testing

// Under LeakSanitizer: fontconfig (under cairo's text in the pictures) keeps
// its font patterns until the process ends; they are freed only by an
// explicit FcFini, which no program needs. Read by the sanitizer at start-up.
extern "C" const char* __lsan_default_suppressions() { return "leak:libfontconfig.so\n"; }
