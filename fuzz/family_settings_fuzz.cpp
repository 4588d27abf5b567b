// The language choice from tolbec.ini on arbitrary bytes: the file reader and
// the in-memory form agree, and the index is always one of the three.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "data/readers/family_settings.h"
#include "fuzz_support.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  static const std::filesystem::path file = perfil::fuzz::ScratchDir() / "tolbec.ini";
  const std::string_view bytes(reinterpret_cast<const char*>(data), size);
  const int fromBytes = perfil::LanguageIndexFromFamilySettings(bytes);
  if (fromBytes < perfil::kLanguagePortuguese || fromBytes > perfil::kLanguageEnglish) {
    perfil::fuzz::Violated("language index out of range");
  }
  perfil::fuzz::WriteInput(file, data, size);
  if (perfil::ReadLanguageIndex(file) != fromBytes) {
    perfil::fuzz::Violated("the file and its bytes choose different languages");
  }
  return 0;
}
