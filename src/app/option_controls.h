// Which control shows which run option, and the labels that name a field.
#pragma once

#include <optional>
#include <span>
#include <string>
#include <string_view>

#include "app/window_controls.h"
#include "data/run_options.h"

namespace perfil::app {

/// One option shown by one control: a text (edits, combo boxes) or a check box.
/// The two radio groups (interpMode, reinterpMode) are the model's own.
struct OptionControl {
  std::string_view option;  ///< the RunOptions field's name ("hScale")
  ControlId control;
  std::string RunOptions::*text = nullptr;
  bool RunOptions::*flag = nullptr;
};

std::span<const OptionControl> OptionControls();

/// The control of an option by its name; empty for options without one.
std::optional<ControlId> ControlForOption(std::string_view option);

/// The labels that name a field, in reading order ("Tamanho", "do Texto").
std::span<const ControlId> FieldLabels(ControlId field);

}  // namespace perfil::app
