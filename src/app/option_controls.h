// Which control shows which run option (from the one option table), the
// labels that name a field, and what the table tells of a control: the kind
// of value it holds and whether only a window on a LandXML file shows it.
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

/// What a text control holds, from its option's kind (None for the others).
ValueKind ValueKindOf(ControlId control);

/// Controls shown only when the window works on a LandXML file (in either
/// layout): the fields of the options only a LandXML run reads, and their
/// labels.
bool LandXmlOnly(ControlId id);

}  // namespace perfil::app
