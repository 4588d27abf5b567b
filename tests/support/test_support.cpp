/*
 * Test plumbing: scratch directories that remove themselves, raw file reading and writing, CR LF
 * joining, and locating the fixtures. It also captures a FILE* stream in a temporary file and
 * pairs DXF lines.
 */
#include "support/test_support.h"

#include <atomic>
#include <chrono>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <stdexcept>

namespace perfil::testing {

ScratchDir::ScratchDir() {
  static std::atomic<int> counter{0};
  // Distinct for concurrent test processes (ctest -j) and for each directory of one.
  static const auto process = std::chrono::steady_clock::now().time_since_epoch().count();
  path_ = std::filesystem::temp_directory_path() /
          ("perfil-test-" + std::to_string(process) + "-" + std::to_string(counter++));
  // Clears anything left under the same name before creating the directory afresh.
  std::filesystem::remove_all(path_);
  std::filesystem::create_directories(path_);
}

ScratchDir::~ScratchDir() {
  // Tests make files and folders read-only; Windows refuses to delete a
  // read-only file, so write permission is given back to everything first.
  std::error_code ec;
  // Every call takes an error_code, so a failure leaves files behind instead of throwing from the
  // destructor.
  std::filesystem::permissions(path_, std::filesystem::perms::owner_all,
                               std::filesystem::perm_options::add, ec);
  for (auto it = std::filesystem::recursive_directory_iterator(path_, ec);
       !ec && it != std::filesystem::recursive_directory_iterator(); it.increment(ec)) {
    std::error_code ignored;
    std::filesystem::permissions(it->path(), std::filesystem::perms::owner_all,
                                 std::filesystem::perm_options::add, ignored);
  }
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
  // Empty input gives an empty string.
  for (const auto& l : lines) s += l + "\r\n";
  return s;
}

std::filesystem::path FixturesDir() {
  // PERFIL_FIXTURES wins when set; otherwise the path comes from this source file's location, two
  // levels up.
  if (const char* env = std::getenv("PERFIL_FIXTURES")) return env;
  return std::filesystem::path(__FILE__).parent_path().parent_path() / "fixtures";
}

// An anonymous temporary file: open_memstream exists on POSIX systems only.
CapturedStream::CapturedStream() : file_(std::tmpfile()) {
  if (file_ == nullptr) throw std::runtime_error("cannot create a temporary file");
}

CapturedStream::~CapturedStream() { std::fclose(file_); }

std::string CapturedStream::Text() {
  std::fflush(file_);
  // ftell gives the text's length because Text seeks back to the end after reading, so later
  // writes keep appending.
  const long end = std::ftell(file_);
  std::string text(static_cast<std::size_t>(end > 0 ? end : 0), '\0');
  std::rewind(file_);
  // The string is cut to the count fread actually returned.
  text.resize(std::fread(text.data(), 1, text.size(), file_));
  std::fseek(file_, 0, SEEK_END);
  return text;
}

std::vector<std::pair<std::string, std::string>> Pairs(const std::vector<std::string>& lines) {
  std::vector<std::pair<std::string, std::string>> out;
  // A trailing unpaired line is dropped.
  for (std::size_t i = 0; i + 1 < lines.size(); i += 2) out.emplace_back(lines[i], lines[i + 1]);
  return out;
}

}  // namespace perfil::testing
