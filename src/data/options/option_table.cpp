#include "data/options/option_table.h"

#include <array>

namespace perfil {
namespace {

using K = OptionKind;
using R = RunOptions;

// In the order of perfil.cfg's lines (the check boxes' lines do not follow
// the order of the boxes in the window: cb1, cb2, cb3, cbsp, then cb4).
// Line 30 came later: readers of 29 lines stop before it, and a file of 29
// lines reads it as 0 (clear), so files of either length mean the same.
constexpr std::array<OptionSpec, 31> kOptions{{
    {"interpMode", 1, "0", "interp", K::Choice,
     "where the line gets elevations: 0 at its stations (or, for sections, every pointSpacing), "
     "1 also where it crosses a triangle side",
     &R::interpMode},
    {"reinterpMode", 2, "1", "rg3", K::Choice,
     "profile: 0 interpolate every point again, 1 keep the elevations the line already has",
     &R::reinterpMode},
    {"pointSpacing", 3, "5", "Edit3", K::Number,
     "sections: distance between sampled points along a cross line", &R::pointSpacing},
    {"leftWidth", 4, "50", "Edit4", K::Number, "sections: width of a cross line left of the station",
     &R::leftWidth},
    {"rightWidth", 5, "50", "Edit5", K::Number,
     "sections: width of a cross line right of the station", &R::rightWidth},
    {"hScale", 6, "500", "eh", K::Number, "horizontal scale denominator (1/hScale)", &R::hScale},
    {"vScale", 7, "50", "ev", K::Number, "vertical scale denominator (1/vScale)", &R::vScale},
    {"textSizeName", 8, "2mm", "cbb", K::Size,
     "text height on paper: 1mm, 1_5mm, 2mm, 2_5mm ... 9mm, 10mm", &R::textSizeName},
    {"profileGridElevStep", 9, "1", "Edit7", K::Number, "profile: elevation grid spacing",
     &R::profileGridElevStep},
    {"profileGridChainStep", 10, "10", "Edit8", K::Number, "profile: chainage grid spacing",
     &R::profileGridChainStep},
    {"sectionGridElevStep", 11, "1", "Edit9", K::Number, "sections: elevation grid spacing",
     &R::sectionGridElevStep},
    {"sectionGridDistStep", 12, "10", "Edit10", K::Number, "sections: offset grid spacing",
     &R::sectionGridDistStep},
    {"profileLayer", 13, "Perfil", "Edit1", K::Text, "profile: layer of the terrain line",
     &R::profileLayer},
    {"profileFrameLayer", 14, "Quadro_perfil", "Edit2", K::Text,
     "profile: layer of the frame and annotations", &R::profileFrameLayer},
    {"profileGridLayer", 15, "Grade_perfil", "Edit6", K::Text, "profile: layer of the grid",
     &R::profileGridLayer},
    {"profileColor", 16, "1", "Edit11", K::Text, "profile: colour number of the terrain line layer",
     &R::profileColor},
    {"profileFrameColor", 17, "4", "Edit12", K::Text, "profile: colour number of the frame layer",
     &R::profileFrameColor},
    {"profileGridColor", 18, "252", "Edit13", K::Text, "profile: colour number of the grid layer",
     &R::profileGridColor},
    {"sectionLayer", 19, "Secao", "Edit14", K::Text, "sections: layer of the terrain lines",
     &R::sectionLayer},
    {"sectionFrameLayer", 20, "Quadro_secao", "Edit15", K::Text,
     "sections: layer of the frames and annotations", &R::sectionFrameLayer},
    {"sectionGridLayer", 21, "Grade_secao", "Edit16", K::Text, "sections: layer of the grids",
     &R::sectionGridLayer},
    {"sectionColor", 22, "1", "Edit17", K::Text, "sections: colour number of the terrain line layer",
     &R::sectionColor},
    {"sectionFrameColor", 23, "4", "Edit18", K::Text, "sections: colour number of the frame layer",
     &R::sectionFrameColor},
    {"sectionGridColor", 24, "252", "Edit19", K::Text, "sections: colour number of the grid layer",
     &R::sectionGridColor},
    {"drawStations", 25, "1", "cb1", K::Check, "profile: write the station labels row",
     &R::drawStations},
    {"drawChainage", 26, "1", "cb2", K::Check, "profile: write the chainage row", &R::drawChainage},
    {"drawElevations", 27, "1", "cb3", K::Check, "profile: write the elevation row",
     &R::drawElevations},
    {"drawSectionsInPlan", 28, "1", "cbsp", K::Check,
     "sections: also draw each cross line in plan", &R::drawSectionsInPlan},
    {"drawStationGaps", 29, "0", "cb4", K::Check,
     "profile: write the distance between stations row", &R::drawStationGaps},
    {"writeTable", 30, "0", "cbcsv", K::Check,
     "also write the table (CSV) beside the drawing: perfil.csv or secoes.csv", &R::writeTable},
    {"startChainage", 0, "0", "Edit20", K::Number,
     "profile: chainage of the first station (not kept in perfil.cfg)", &R::startChainage},
}};

}  // namespace

std::span<const OptionSpec> OptionTable() { return kOptions; }

const OptionSpec* FindOption(std::string_view name) {
  for (const OptionSpec& o : kOptions) {
    if (o.name == name) return &o;
  }
  return nullptr;
}

const OptionSpec* FindOptionByControl(std::string_view control) {
  for (const OptionSpec& o : kOptions) {
    if (o.control == control) return &o;
  }
  return nullptr;
}

std::string OptionText(const RunOptions& options, const OptionSpec& option) {
  if (const auto* mode = std::get_if<int RunOptions::*>(&option.member)) {
    return std::to_string(options.**mode);
  }
  if (const auto* text = std::get_if<std::string RunOptions::*>(&option.member)) {
    return options.**text;
  }
  return options.*std::get<bool RunOptions::*>(option.member) ? "1" : "0";
}

}  // namespace perfil
