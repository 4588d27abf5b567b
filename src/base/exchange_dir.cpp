/*
 * Picks the exchange directory: a fixed folder on Windows; elsewhere a non-empty VARELO_DIR, else
 * varelo under HOME, or under the current directory without HOME.
 */
#include "base/exchange_dir.h"

#include <cstdlib>

namespace perfil {

ExchangeDir DefaultExchangeDir() {
#ifdef _WIN32
  return {std::filesystem::path("c:\\varelo\\")};
#else
  if (const char* env = std::getenv("VARELO_DIR"); env != nullptr && *env != '\0') {
    return {std::filesystem::path(env)};
  }
  const char* home = std::getenv("HOME");
  return {std::filesystem::path(home != nullptr ? home : ".") / "varelo"};
#endif
}

}  // namespace perfil
