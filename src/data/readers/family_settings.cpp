#include "data/readers/family_settings.h"

#include <cstdio>

#include "base/native_file.h"

namespace perfil {
namespace {

int LanguageOfFirstCharacter(char c) {
  switch (c) {
    case '1':
      return kLanguageSpanish;
    case '2':
      return kLanguageEnglish;
    default:
      return kLanguagePortuguese;
  }
}

}  // namespace

int LanguageIndexFromFamilySettings(std::string_view content) {
  std::size_t start = 0;
  for (int line = 1; line < kLanguageLine; ++line) {
    const std::size_t lf = content.find('\n', start);
    if (lf == std::string_view::npos) return kLanguagePortuguese;
    start = lf + 1;
  }
  if (start >= content.size()) return kLanguagePortuguese;
  return LanguageOfFirstCharacter(content[start]);
}

int ReadLanguageIndex(const std::filesystem::path& familySettings) {
  std::FILE* in = OpenFileStream(familySettings, "rb");
  if (in == nullptr) return kLanguagePortuguese;
  // Streamed: only the character after the 16th line end is wanted, however
  // long the lines before it are.
  int linesPassed = 0;
  int c = 0;
  while (linesPassed < kLanguageLine - 1 && (c = std::getc(in)) != EOF) {
    if (c == '\n') ++linesPassed;
  }
  // Reads a character only when all 16 line ends were found; a file ending right after them gives
  // EOF, which keeps Portuguese.
  const int first = linesPassed == kLanguageLine - 1 ? std::getc(in) : EOF;
  std::fclose(in);
  if (first == EOF) return kLanguagePortuguese;
  return LanguageOfFirstCharacter(static_cast<char>(first));
}

}  // namespace perfil
