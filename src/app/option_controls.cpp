#include "app/option_controls.h"

#include <array>
#include <vector>

namespace perfil::app {
namespace {

using C = ControlId;

struct Labels {
  ControlId field;
  std::vector<ControlId> labels;
};

const Labels kLabels[] = {
    {C::eh, {C::Label1}},          {C::ev, {C::Label2}},
    {C::cbb, {C::Label3, C::Label13}},
    {C::Edit3, {C::gb4Label1}},    {C::Edit4, {C::gb4Label2}},    {C::Edit5, {C::gb4Label3}},
    {C::Edit7, {C::box3Label1}},   {C::Edit8, {C::box3Label2}},
    {C::Edit9, {C::box4Label1}},   {C::Edit10, {C::box4Label2}},
    {C::Edit20, {C::b5Label1, C::b5Label2}},
    {C::Edit1, {C::gb3Label1}},    {C::Edit2, {C::gb3Label2}},    {C::Edit6, {C::gb3Label3}},
    {C::Edit11, {C::gb3Cor1}},     {C::Edit12, {C::gb3Cor2}},     {C::Edit13, {C::gb3Cor3}},
    {C::Edit14, {C::b3Label1}},    {C::Edit15, {C::b3Label2}},    {C::Edit16, {C::b3Label3}},
    {C::Edit17, {C::b3Cor1}},      {C::Edit18, {C::b3Cor2}},      {C::Edit19, {C::b3Cor3}},
    {C::Edit21, {C::Label5}},      {C::Edit22, {C::Label6}},
};

}  // namespace

const std::vector<OptionControl>& OptionControls() {
  static const std::vector<OptionControl> bindings = [] {
    std::vector<OptionControl> all;
    for (const OptionSpec& option : OptionTable()) {
      if (const auto control = FindControl(option.control)) all.push_back({&option, *control});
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
  for (const Labels& l : kLabels) {
    if (l.field == field) return l.labels;
  }
  return {};
}

}  // namespace perfil::app
