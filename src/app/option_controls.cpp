#include "app/option_controls.h"

#include <array>
#include <vector>

namespace perfil::app {
namespace {

using C = ControlId;
using O = RunOptions;

const OptionControl kBindings[] = {
    {"pointSpacing", C::Edit3, &O::pointSpacing},
    {"leftWidth", C::Edit4, &O::leftWidth},
    {"rightWidth", C::Edit5, &O::rightWidth},
    {"hScale", C::eh, &O::hScale},
    {"vScale", C::ev, &O::vScale},
    {"textSizeName", C::cbb, &O::textSizeName},
    {"profileGridElevStep", C::Edit7, &O::profileGridElevStep},
    {"profileGridChainStep", C::Edit8, &O::profileGridChainStep},
    {"sectionGridElevStep", C::Edit9, &O::sectionGridElevStep},
    {"sectionGridDistStep", C::Edit10, &O::sectionGridDistStep},
    {"profileLayer", C::Edit1, &O::profileLayer},
    {"profileFrameLayer", C::Edit2, &O::profileFrameLayer},
    {"profileGridLayer", C::Edit6, &O::profileGridLayer},
    {"profileColor", C::Edit11, &O::profileColor},
    {"profileFrameColor", C::Edit12, &O::profileFrameColor},
    {"profileGridColor", C::Edit13, &O::profileGridColor},
    {"sectionLayer", C::Edit14, &O::sectionLayer},
    {"sectionFrameLayer", C::Edit15, &O::sectionFrameLayer},
    {"sectionGridLayer", C::Edit16, &O::sectionGridLayer},
    {"sectionColor", C::Edit17, &O::sectionColor},
    {"sectionFrameColor", C::Edit18, &O::sectionFrameColor},
    {"sectionGridColor", C::Edit19, &O::sectionGridColor},
    {"startChainage", C::Edit20, &O::startChainage},
    {"drawStations", C::cb1, nullptr, &O::drawStations},
    {"drawStationGaps", C::cb4, nullptr, &O::drawStationGaps},
    {"drawChainage", C::cb2, nullptr, &O::drawChainage},
    {"drawElevations", C::cb3, nullptr, &O::drawElevations},
    {"drawSectionsInPlan", C::cbsp, nullptr, &O::drawSectionsInPlan},
};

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
};

}  // namespace

std::span<const OptionControl> OptionControls() { return kBindings; }

std::optional<ControlId> ControlForOption(std::string_view option) {
  for (const OptionControl& b : kBindings) {
    if (b.option == option) return b.control;
  }
  return std::nullopt;
}

std::span<const ControlId> FieldLabels(ControlId field) {
  for (const Labels& l : kLabels) {
    if (l.field == field) return l.labels;
  }
  return {};
}

}  // namespace perfil::app
