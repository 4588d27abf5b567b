/*
 * Gives the version text fixed by the PERFIL_VERSION_TEXT macro, and the line --version prints.
 */
#include "base/version.h"

namespace perfil {

std::string_view ProgramVersion() { return PERFIL_VERSION_TEXT; }

std::string VersionLine(std::string_view program) {
  std::string line(program);
  line += ' ';
  line += ProgramVersion();
  line += '\n';
  return line;
}

}  // namespace perfil
