/*
 * Binds the run options that the window shows to their controls and labels, and answers lookups in
 * either direction. A fixed private table pairs option names with a control and its labels.
 * OptionControls joins that table once with the option table, in the option table's order, into
 * the list the other lookups scan. Facts about an option, such as its kind and use, come from the
 * option table; labels come only from the private table. Every lookup is a linear scan over a few
 * dozen entries.
 */
#include "app/option_controls.h"

#include <vector>

namespace perfil::app {
namespace {

using C = ControlId;

// The window's side of each option: the control that shows it and the
// labels that name it in messages, in reading order. Everything else about
// an option (its kind, default, range, which runs read it) is the option
// table's.
struct Binding {
  // Matched by exact name against OptionSpec::name; a name the option table lacks leaves this
  // binding out of OptionControls.
  std::string_view option;
  ControlId control;
  // Empty where the control has no separate label; FieldLabels then returns an empty span.
  std::vector<ControlId> labels;
};

// No control and no option name appears twice, so each lookup by control or by name finds at most
// one binding.
const Binding kBindings[] = {
    {"interpMode", C::interp, {}},
    {"reinterpMode", C::rg3, {}},
    {"pointSpacing", C::Edit3, {C::gb4Label1}},
    {"leftWidth", C::Edit4, {C::gb4Label2}},
    {"rightWidth", C::Edit5, {C::gb4Label3}},
    {"hScale", C::eh, {C::Label1}},
    {"vScale", C::ev, {C::Label2}},
    {"textSizeName", C::cbb, {C::Label3, C::Label13}},
    {"profileGridElevStep", C::Edit7, {C::box3Label1}},
    {"profileGridChainStep", C::Edit8, {C::box3Label2}},
    {"sectionGridElevStep", C::Edit9, {C::box4Label1}},
    {"sectionGridDistStep", C::Edit10, {C::box4Label2}},
    {"profileLayer", C::Edit1, {C::gb3Label1}},
    {"profileFrameLayer", C::Edit2, {C::gb3Label2}},
    {"profileGridLayer", C::Edit6, {C::gb3Label3}},
    {"profileColor", C::Edit11, {C::gb3Cor1}},
    {"profileFrameColor", C::Edit12, {C::gb3Cor2}},
    {"profileGridColor", C::Edit13, {C::gb3Cor3}},
    {"sectionLayer", C::Edit14, {C::b3Label1}},
    {"sectionFrameLayer", C::Edit15, {C::b3Label2}},
    {"sectionGridLayer", C::Edit16, {C::b3Label3}},
    {"sectionColor", C::Edit17, {C::b3Cor1}},
    {"sectionFrameColor", C::Edit18, {C::b3Cor2}},
    {"sectionGridColor", C::Edit19, {C::b3Cor3}},
    {"drawStations", C::cb1, {}},
    {"drawChainage", C::cb2, {}},
    {"drawElevations", C::cb3, {}},
    {"drawSectionsInPlan", C::cbsp, {}},
    {"drawStationGaps", C::cb4, {}},
    {"writeTable", C::cbcsv, {}},
    {"startChainage", C::Edit20, {C::b5Label1, C::b5Label2}},
    {"stationInterval", C::Edit21, {C::Label5}},
    {"spiralTolerance", C::Edit22, {C::Label6}},
};

const Binding* BindingOf(ControlId control) {
  for (const Binding& b : kBindings) {
    if (b.control == control) return &b;
  }
  return nullptr;
}

}  // namespace

const std::vector<OptionControl>& OptionControls() {
  // Built on the first call as a static local; the outer loop over the option table gives table
  // order, and an option that no binding names is left out.
  static const std::vector<OptionControl> bindings = [] {
    std::vector<OptionControl> all;
    for (const OptionSpec& option : OptionTable()) {
      for (const Binding& b : kBindings) {
        if (b.option == option.name) all.push_back({&option, b.control});
      }
    }
    return all;
  }();
  return bindings;
}

std::optional<ControlId> ControlForOption(std::string_view option) {
  for (const OptionControl& b : OptionControls()) {
    if (b.option->name == option) return b.control;
  }
  return std::nullopt;
}

const OptionSpec* OptionOf(ControlId control) {
  for (const OptionControl& b : OptionControls()) {
    if (b.control == control) return b.option;
  }
  return nullptr;
}

std::span<const ControlId> FieldLabels(ControlId field) {
  const Binding* b = BindingOf(field);
  // The span views a vector inside the static table, so it stays valid for the program's life.
  return b != nullptr ? std::span<const ControlId>(b->labels) : std::span<const ControlId>();
}

ValueKind ValueKindOf(ControlId control) {
  const OptionSpec* option = OptionOf(control);
  if (option == nullptr) return ValueKind::None;
  // Layer and Size options hold text, and Number options hold numbers; choices and checks are not
  // text fields, so they fall through to None.
  switch (option->kind) {
    case OptionKind::Number:
      return ValueKind::Number;
    case OptionKind::Text:  // the colour numbers
      return ValueKind::Whole;
    case OptionKind::Layer:
    case OptionKind::Size:
      return ValueKind::Text;
    case OptionKind::Choice:
    case OptionKind::Check:
      break;
  }
  return ValueKind::None;
}

// True both for the field of an option only a LandXML run reads and for each of its labels, so
// they hide together; a control bound to no option is false.
bool LandXmlOnly(ControlId id) {
  for (const OptionControl& b : OptionControls()) {
    if (b.option->use != OptionUse::LandXml) continue;
    if (b.control == id) return true;
    for (ControlId label : FieldLabels(b.control)) {
      if (label == id) return true;
    }
  }
  return false;
}

}  // namespace perfil::app
