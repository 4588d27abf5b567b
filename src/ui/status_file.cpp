#include "ui/status_file.h"

#include <charconv>
#include <fstream>
#include <string>
#include <system_error>

#include "run/error.h"

namespace perfil::ui {
namespace {

// Line 17 of tolbec.ini carries the language; lines end in CR LF (a bare LF
// is accepted as well).
constexpr int kLanguageLine = 17;

}  // namespace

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

Language ReadLanguageSetting(const std::filesystem::path& familySettings) {
  std::ifstream in(familySettings, std::ios::binary);
  if (!in) {
    return Language::Portuguese;
  }
  std::string line;
  for (int i = 0; i < kLanguageLine; ++i) {
    if (!std::getline(in, line)) {
      return Language::Portuguese;
    }
  }
  if (line.empty()) {
    return Language::Portuguese;
  }
  switch (line.front()) {
    case '1':
      return Language::Spanish;
    case '2':
      return Language::English;
    default:
      return Language::Portuguese;
  }
}

QString FileVersionText() { return QStringLiteral(PERFIL_VERSION_TEXT); }

QString WindowTitleText() {
  return QStringLiteral("Perfil Versão ") + FileVersionText() + QStringLiteral(" - Sistema Varelo");
}

StartMode StartModeFromArguments(const QStringList& arguments) {
  if (arguments.isEmpty()) {
    return StartMode::Normal;
  }
  if (arguments.front() == QStringLiteral("Rapido")) {
    return StartMode::Quick;
  }
  if (arguments.front() == QStringLiteral("Secoes")) {
    return StartMode::Sections;
  }
  return StartMode::Normal;
}

}  // namespace perfil::ui
