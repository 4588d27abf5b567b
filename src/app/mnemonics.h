// Keyboard mnemonics of the window's buttons (Alt and the underlined
// letter). The captions stay as the dictionary has them; the views mark the
// letter, which is the caption's first in every language (C, S, V, H in
// Portuguese and Spanish; C, E, P, H in English: no two buttons share one).
#pragma once

#include <string>
#include <string_view>

#include "app/window_controls.h"

namespace perfil::app {

/// True for the buttons that carry a mnemonic.
bool HasMnemonic(ControlId id);

/// `caption` with its first letter marked ("&Calcular"); an "&" of the
/// caption itself is doubled so that it shows.
std::string WithMnemonic(std::string_view caption);

}  // namespace perfil::app
