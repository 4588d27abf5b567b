// Our own manual, for where the family's help file is not there (Linux, or a
// Windows machine without the suite): one HTML page per language, installed
// with the program, opened by F1 at the topic of the field the user is in.
#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "app/window_controls.h"
#include "words/language.h"

namespace perfil::app {

/// The page's name: "perfil-pt.html", "perfil-es.html", "perfil-en.html".
std::string ManualFileName(Language language);

/// The anchor of the topic of `id` in the page ("eh", "Edit3", "layers");
/// "janela" (the window) for a control without a topic of its own.
std::string_view HelpTopic(ControlId id);

/// Where the pages are looked for, beside the program at `programDir`: the
/// installed share/perfil/help (Linux), help\ beside perfil.exe (Windows),
/// and the source tree's packaging/help for a program run where it was built.
std::vector<std::filesystem::path> ManualFolders(const std::filesystem::path& programDir);

/// The page of `language` in the first of `folders` that holds it.
std::optional<std::filesystem::path> FindManual(Language language,
                                                const std::vector<std::filesystem::path>& folders);

}  // namespace perfil::app
