// The files the program shares with the family's main program at its start
// and end: the status file, the language line of tolbec.ini, the version.
#pragma once

#include <QString>
#include <QStringList>
#include <cstdint>
#include <filesystem>

#include "ui/translator.h"

namespace perfil::ui {

/// Writes `status` as a decimal integer without line end ("1" or "0").
/// Written to a temporary file beside it and renamed over it, so the main
/// program never reads a half-written status. Throws PerfilError(Output)
/// naming the file when it cannot be written.
void WriteStatusFile(const std::filesystem::path& file, std::int32_t status);

/// The interface language chosen by the first character of line 17 of the
/// family's settings file: "1" Spanish, "2" English. Anything else (no file,
/// fewer lines, an empty line, another character) keeps Portuguese.
Language ReadLanguageSetting(const std::filesystem::path& familySettings);

/// The program's version as four numbers joined by ".", e.g. "1.0.0.0".
QString FileVersionText();

/// "Perfil Versão <version> - Sistema Varelo".
QString WindowTitleText();

/// How the program was started: the first argument only, compared exactly.
enum class StartMode { Normal, Quick, Sections };
StartMode StartModeFromArguments(const QStringList& arguments);

}  // namespace perfil::ui
