// The option table as perfil-batch shows it: the settings part of --help and
// the listing of --list-settings. Both are UTF-8 with LF line ends.
#pragma once

#include <string>

#include "data/options/run_options.h"

namespace perfil::cli {

/// Every option as NAME=DEFAULT and its meaning, wrapped to 80 columns.
std::string OptionHelpText();

/// A header line, then one line per option in the table's order: its name,
/// its value in `options`, its default and its meaning, in aligned columns.
/// A value that is empty or holds blanks is shown in single quotes.
std::string SettingsListing(const RunOptions& options);

}  // namespace perfil::cli
