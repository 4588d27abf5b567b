#include "app/status_file.h"

#include <charconv>
#include <fstream>
#include <system_error>

#include "run/error.h"

namespace perfil::app {

void WriteStatusFile(const std::filesystem::path& file, std::int32_t status) {
  char digits[16];
  const auto [end, ec] = std::to_chars(digits, digits + sizeof digits, status);
  std::filesystem::path temporary = file;
  temporary += ".tmp";
  {
    std::ofstream out(temporary, std::ios::binary | std::ios::trunc);
    out.write(digits, end - digits);
    out.close();
    if (ec != std::errc() || !out) {
      std::error_code ignored;
      std::filesystem::remove(temporary, ignored);
      throw PerfilError(ErrorKind::Output, "cannot write the status file", file.string());
    }
  }
  std::error_code renameError;
  std::filesystem::rename(temporary, file, renameError);
  if (renameError) {
    std::error_code ignored;
    std::filesystem::remove(temporary, ignored);
    throw PerfilError(ErrorKind::Output, "cannot write the status file: " + renameError.message(),
                      file.string());
  }
}

std::string FileVersionText() { return PERFIL_VERSION_TEXT; }

}  // namespace perfil::app
