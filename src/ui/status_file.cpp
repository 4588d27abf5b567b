/*
 * Writes the status number through a temporary file and a rename, reads the interface language
 * from the family settings file, builds the version and title texts, and picks the start mode from
 * the first argument. The static_assert ties Language's values to the settings file's indices so
 * ReadLanguageSetting can cast directly.
 */
#include "ui/status_file.h"

#include <charconv>
#include <fstream>
#include <string>
#include <system_error>

#include "base/error.h"
#include "data/family_settings.h"

namespace perfil::ui {

// The dictionary's languages are indexed as tolbec.ini gives them.
static_assert(static_cast<int>(Language::Portuguese) == kLanguagePortuguese &&
              static_cast<int>(Language::Spanish) == kLanguageSpanish &&
              static_cast<int>(Language::English) == kLanguageEnglish);

void WriteStatusFile(const std::filesystem::path& file, std::int32_t status) {
  // An int32 takes at most 11 characters in decimal, sign included, so 16 is enough.
  char digits[16];
  const auto [end, ec] = std::to_chars(digits, digits + sizeof digits, status);
  std::filesystem::path temporary = file;
  temporary += ".tmp";
  {
    std::ofstream out(temporary, std::ios::binary | std::ios::trunc);
    out.write(digits, end - digits);
    out.close();
    // Checked after close so that a failure while flushing counts too; the partial temporary is
    // removed before throwing.
    if (ec != std::errc() || !out) {
      std::error_code ignored;
      std::filesystem::remove(temporary, ignored);
      throw PerfilError(ErrorKind::Output, "cannot write the status file", file.string());
    }
  }
  std::error_code renameError;
  // std::filesystem::rename replaces an existing status file rather than failing on it.
  std::filesystem::rename(temporary, file, renameError);
  if (renameError) {
    std::error_code ignored;
    std::filesystem::remove(temporary, ignored);
    throw PerfilError(ErrorKind::Output, "cannot write the status file: " + renameError.message(),
                      file.string());
  }
}

Language ReadLanguageSetting(const std::filesystem::path& familySettings) {
  return static_cast<Language>(ReadLanguageIndex(familySettings));
}

QString FileVersionText() { return QStringLiteral(PERFIL_VERSION_TEXT); }

QString WindowTitleText() {
  return QStringLiteral("Perfil Versão ") + FileVersionText() + QStringLiteral(" - Sistema Varelo");
}

StartMode StartModeFromArguments(const QStringList& arguments) {
  if (arguments.isEmpty()) {
    return StartMode::Normal;
  }
  // Only the first argument counts and the match is case-sensitive: "rapido", or "Rapido" given
  // second, gives Normal.
  if (arguments.front() == QStringLiteral("Rapido")) {
    return StartMode::Quick;
  }
  if (arguments.front() == QStringLiteral("Secoes")) {
    return StartMode::Sections;
  }
  return StartMode::Normal;
}

}  // namespace perfil::ui
