/*
 * Writes the status as decimal text through WriteFileAtomically, and reports the program's version
 * as a string.
 */
#include "app/status_file.h"

#include <charconv>
#include <string_view>
#include <system_error>

#include "base/atomic_file.h"
#include "base/error.h"
#include "base/version.h"

namespace perfil::app {

void WriteStatusFile(const std::filesystem::path& file, std::int32_t status) {
  // Sixteen bytes hold any std::int32_t, whose longest form "-2147483648" takes eleven.
  char digits[16];
  const auto [end, ec] = std::to_chars(digits, digits + sizeof digits, status);
  if (ec != std::errc()) {
    throw PerfilError(ErrorKind::Output, "cannot write the status file", file.string());
  }
  WriteFileAtomically(file, std::string_view(digits, static_cast<std::size_t>(end - digits)),
                      "the status file");
}

std::string FileVersionText() { return std::string(ProgramVersion()); }

}  // namespace perfil::app
