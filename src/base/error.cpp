#include "base/error.h"

namespace perfil {
namespace {
std::string Compose(const std::string& what, const std::string& file, long line) {
  std::string s;
  if (!file.empty()) {
    s += file;
    if (line > 0) s += ":" + std::to_string(line);
    s += ": ";
  }
  return s + what;
}
}  // namespace

PerfilError::PerfilError(ErrorKind kind, std::string what, std::string file, long line)
    : std::runtime_error(Compose(what, file, line)),
      kind_(kind),
      file_(std::move(file)),
      line_(line),
      reason_(std::move(what)) {}

}  // namespace perfil
