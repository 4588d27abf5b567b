// `perfil.exe --help` and `--version` from a terminal. perfil.exe is a
// window program: Windows gives it no console of its own, so the text goes
// to the output the caller redirected, else to the caller's console, else
// (started from Explorer) to a message box.
#pragma once

#include <string_view>

namespace perfil::winui {

/// Shows `text` (UTF-8) where the user asked for it; false when it could not
/// be shown anywhere.
bool PrintForUser(std::string_view text);

}  // namespace perfil::winui
