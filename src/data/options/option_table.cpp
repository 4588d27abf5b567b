#include "data/options/option_table.h"

#include <array>

#include "data/text/number_text.h"

namespace perfil {
namespace {

using K = OptionKind;
using R = RunOptions;
using N = RunNumbers;
using U = OptionUse;
using Range = NumberRange;

// The ranges in which a run draws something sound. Scales are the
// denominators of map scales; the vertical one reaches a tenth of the
// smallest horizontal one, which the window's scale link gives it. Grid and
// point spacings below a centimetre would label or sample the same places
// twice (elevation labels carry two decimals); widths and spacings beyond
// ten and a hundred kilometres leave nothing to see in one sheet.
constexpr Range kScale{Range::Positive, 1, 1'000'000};
constexpr Range kVerticalScale{Range::Divisor, 0.1L, 1'000'000};
constexpr Range kGridStep{Range::Positive, 0.01L, 100'000};
constexpr Range kPointSpacing{Range::Positive, 0.01L, 10'000};
constexpr Range kWidth{Range::NonNegative, 0, 10'000};
constexpr Range kChainage{Range::Any, -1'000'000'000, 1'000'000'000};
// Stations of a LandXML alignment: 0 places none besides the geometry's own
// points; below a centimetre two labels would share a place. A spiral's
// chords stray at least a tenth of a millimetre (finer only adds points) and
// at most a metre (coarser no longer follows the curve).
constexpr Range kStationInterval{Range::NonNegative, 0, 100'000};
constexpr Range kSpiralTolerance{Range::Positive, 0.0001L, 1};

// In the order of perfil.cfg's lines (the check boxes' lines do not follow
// the order of the boxes in the window: cb1, cb2, cb3, cbsp, then cb4).
// Line 30 came later: readers of 29 lines stop before it, and a file of 29
// lines reads it as 0 (clear), so files of either length mean the same.
constexpr std::array<OptionSpec, 33> kOptions{{
    {"interpMode", 1, "0", K::Choice,
     "where the line gets elevations: 0 at its stations (or, for sections, every pointSpacing), "
     "1 also where it crosses a triangle side",
     &R::interpMode},
    {"reinterpMode", 2, "1", K::Choice,
     "profile: 0 interpolate every point again, 1 keep the elevations the line already has",
     &R::reinterpMode},
    {"pointSpacing", 3, "5", K::Number,
     "sections: distance between sampled points along a cross line", &R::pointSpacing, U::Sections,
     &N::pointSpacing, kPointSpacing},
    {"leftWidth", 4, "50", K::Number, "sections: width of a cross line left of the station",
     &R::leftWidth, U::Sections, &N::leftWidth, kWidth},
    {"rightWidth", 5, "50", K::Number,
     "sections: width of a cross line right of the station", &R::rightWidth, U::Sections,
     &N::rightWidth, kWidth},
    {"hScale", 6, "500", K::Number, "horizontal scale denominator (1/hScale)", &R::hScale,
     U::Both, &N::hScale, kScale},
    {"vScale", 7, "50", K::Number, "vertical scale denominator (1/vScale)", &R::vScale,
     U::Both, &N::vScale, kVerticalScale},
    {"textSizeName", 8, "2mm", K::Size,
     "text height on paper: 1mm, 1_5mm, 2mm, 2_5mm ... 9mm, 10mm", &R::textSizeName},
    {"profileGridElevStep", 9, "1", K::Number, "profile: elevation grid spacing",
     &R::profileGridElevStep, U::Profile, &N::profileGridElevStep, kGridStep},
    {"profileGridChainStep", 10, "10", K::Number, "profile: chainage grid spacing",
     &R::profileGridChainStep, U::Profile, &N::profileGridChainStep, kGridStep},
    {"sectionGridElevStep", 11, "1", K::Number, "sections: elevation grid spacing",
     &R::sectionGridElevStep, U::Sections, &N::sectionGridElevStep, kGridStep},
    {"sectionGridDistStep", 12, "10", K::Number, "sections: offset grid spacing",
     &R::sectionGridDistStep, U::Sections, &N::sectionGridDistStep, kGridStep},
    {"profileLayer", 13, "Perfil", K::Layer, "profile: layer of the terrain line",
     &R::profileLayer, U::Profile},
    {"profileFrameLayer", 14, "Quadro_perfil", K::Layer,
     "profile: layer of the frame and annotations", &R::profileFrameLayer, U::Profile},
    {"profileGridLayer", 15, "Grade_perfil", K::Layer, "profile: layer of the grid",
     &R::profileGridLayer, U::Profile},
    {"profileColor", 16, "1", K::Text, "profile: colour number of the terrain line layer",
     &R::profileColor},
    {"profileFrameColor", 17, "4", K::Text, "profile: colour number of the frame layer",
     &R::profileFrameColor},
    {"profileGridColor", 18, "252", K::Text, "profile: colour number of the grid layer",
     &R::profileGridColor},
    {"sectionLayer", 19, "Secao", K::Layer, "sections: layer of the terrain lines",
     &R::sectionLayer, U::Sections},
    {"sectionFrameLayer", 20, "Quadro_secao", K::Layer,
     "sections: layer of the frames and annotations", &R::sectionFrameLayer, U::Sections},
    {"sectionGridLayer", 21, "Grade_secao", K::Layer, "sections: layer of the grids",
     &R::sectionGridLayer, U::Sections},
    {"sectionColor", 22, "1", K::Text, "sections: colour number of the terrain line layer",
     &R::sectionColor},
    {"sectionFrameColor", 23, "4", K::Text, "sections: colour number of the frame layer",
     &R::sectionFrameColor},
    {"sectionGridColor", 24, "252", K::Text, "sections: colour number of the grid layer",
     &R::sectionGridColor},
    {"drawStations", 25, "1", K::Check, "profile: write the station labels row",
     &R::drawStations},
    {"drawChainage", 26, "1", K::Check, "profile: write the chainage row", &R::drawChainage},
    {"drawElevations", 27, "1", K::Check, "profile: write the elevation row",
     &R::drawElevations},
    {"drawSectionsInPlan", 28, "1", K::Check,
     "sections: also draw each cross line in plan", &R::drawSectionsInPlan},
    {"drawStationGaps", 29, "0", K::Check,
     "profile: write the distance between stations row", &R::drawStationGaps},
    {"writeTable", 30, "0", K::Check,
     "also write the table (CSV) beside the drawing: perfil.csv or secoes.csv", &R::writeTable},
    {"startChainage", 0, "0", K::Number,
     "profile: chainage of the first station (not kept in perfil.cfg)", &R::startChainage,
     U::Profile, &N::startChainage, kChainage},
    {"stationInterval", 0, "20", K::Number,
     "LandXML: metres of station between the stations placed along the alignment (besides "
     "every point where its geometry changes; 0: none); not kept in perfil.cfg",
     &R::stationInterval, U::LandXml, &N::stationInterval, kStationInterval},
    {"spiralTolerance", 0, "0.001", K::Number,
     "LandXML: the largest distance in metres between a spiral and the chords drawn for it; "
     "not kept in perfil.cfg",
     &R::spiralTolerance, U::LandXml, &N::spiralTolerance, kSpiralTolerance},
}};

}  // namespace

std::span<const OptionSpec> OptionTable() { return kOptions; }

const OptionSpec* FindOption(std::string_view name) {
  for (const OptionSpec& o : kOptions) {
    if (o.name == name) return &o;
  }
  return nullptr;
}

std::string OptionMeaning(const OptionSpec& option) {
  std::string meaning(option.meaning);
  if (option.kind == OptionKind::Layer) {
    meaning += "; not empty, at most " + std::to_string(kMaxLayerNameLength) +
               " characters, none of " + std::string(kLayerNameForbidden) +
               " nor control characters";
  }
  const NumberRange& range = option.range;
  if (option.kind == OptionKind::Number && range.high > range.low) {
    const bool open = range.sign == NumberRange::Positive || range.sign == NumberRange::Divisor;
    meaning += "; from " + PlainNumber(range.low) + " to " + PlainNumber(range.high);
    if (open && range.low == 0) meaning += ", above 0";
  }
  return meaning;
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
