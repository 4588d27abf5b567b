// What `perfil --help` and `perfil --version` print. They are for a person at
// a terminal: the surveying program never passes them, so answering them must
// leave the exchange directory (dtm.esp above all) as it was.
#pragma once

#include <span>
#include <string>
#include <string_view>

namespace perfil::app {

/// A start that only prints and ends, never opening the window.
enum class PrintOnly { None, Help, Version };

/// "--help" or "-h", "--version", as the first argument (or after
/// "--dir DIR"); anything else starts the window as always.
PrintOnly PrintOnlyOf(std::span<const std::string> arguments);

/// The text `--help` prints: the ways to start the program and what it
/// leaves behind. `program` is the name the user typed it under.
std::string ProgramUsageText(std::string_view program);

/// The text of `request`: the usage or the version line.
std::string PrintOnlyText(PrintOnly request, std::string_view program);

}  // namespace perfil::app
