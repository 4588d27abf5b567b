// The files the program shares with the family's main program at its start
// and end: the status file, and the program's version for the title.
#pragma once

#include <cstdint>
#include <filesystem>
#include <string>

namespace perfil::app {

/// Writes `status` as a decimal integer without line end ("1" or "0").
/// Written to a temporary file beside it and renamed over it, so the main
/// program never reads a half-written status. Throws PerfilError(Output)
/// naming the file when it cannot be written.
void WriteStatusFile(const std::filesystem::path& file, std::int32_t status);

/// The program's version as four numbers joined by ".", e.g. "1.0.0.0".
std::string FileVersionText();

}  // namespace perfil::app
