// Which control shows which run option (from the one option table), and the
// labels that name a field.
#pragma once

#include <optional>
#include <span>
#include <string_view>
#include <vector>

#include "app/window_controls.h"
#include "data/options/option_table.h"

namespace perfil::app {

/// One option and the control that shows it.
struct OptionControl {
  const OptionSpec* option;
  ControlId control;
};

/// Every option of the option table that the window shows, in table order.
const std::vector<OptionControl>& OptionControls();

/// The control of an option by its name; empty for options without one.
std::optional<ControlId> ControlForOption(std::string_view option);

/// The option a control shows, or nullptr.
const OptionSpec* OptionOf(ControlId control);

/// The labels that name a field, in reading order ("Tamanho", "do Texto").
std::span<const ControlId> FieldLabels(ControlId field);

}  // namespace perfil::app
