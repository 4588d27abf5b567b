// What each field of the window means, with its unit: the tooltip a user
// reads on pointing at it. Portuguese, the dictionary's key; the window
// shows it in its language.
#pragma once

#include <string_view>

#include "app/window_controls.h"

namespace perfil::app {

/// The meaning of the field `id` (with its unit where it has one), or empty
/// for a control that is no field (labels, groups, buttons).
std::string_view FieldMeaning(ControlId id);

}  // namespace perfil::app
