#include "picture/layer_colours.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <iterator>

#include "picture/mass_diagram.h"

namespace perfil {
namespace {

struct Rgb {
  double r, g, b;
};

// AutoCAD's colour index: 1..9 named, 10..249 by hue (24 hues 15 degrees
// apart) in five brightnesses, each full and half saturated, 250..255 greys.
Rgb IndexColour(int aci) {
  static constexpr Rgb kNamed[] = {{0, 0, 0},       {255, 0, 0},     {255, 255, 0},
                                   {0, 255, 0},     {0, 255, 255},   {0, 0, 255},
                                   {255, 0, 255},   {255, 255, 255}, {128, 128, 128},
                                   {192, 192, 192}};
  if (aci < 10) return kNamed[aci];
  if (aci >= 250) {
    const double grey = 51 + (aci - 250) * 40.8;
    return {grey, grey, grey};
  }
  const int hue = (aci - 10) / 10, shade = (aci - 10) % 10;
  static constexpr double kBrightness[] = {1, 0.8, 0.6, 0.5, 0.3};
  const double value = 255 * kBrightness[shade / 2];
  const double saturation = shade % 2 == 0 ? 1 : 0.5;
  // The hue's pure colour, then mixed towards white by the saturation.
  const double h = hue * 15.0 / 60.0;
  const double x = 1 - std::abs(std::fmod(h, 2.0) - 1);
  Rgb pure{0, 0, 0};
  switch (static_cast<int>(h)) {
    case 0: pure = {1, x, 0}; break;
    case 1: pure = {x, 1, 0}; break;
    case 2: pure = {0, 1, x}; break;
    case 3: pure = {0, x, 1}; break;
    case 4: pure = {x, 0, 1}; break;
    default: pure = {1, 0, x}; break;
  }
  auto mix = [&](double c) { return value * (1 - saturation * (1 - c)); };
  return {mix(pure.r), mix(pure.g), mix(pure.b)};
}

// Lighter than this (0 black, 1 white) a colour does not read on white.
constexpr double kDarkEnough = 0.45;
// Texts are small: they want a darker colour than lines to read as well.
constexpr double kTextDarkEnough = 0.28;

LayerLook OnPaper(Rgb c, double width, double darkEnough = kDarkEnough) {
  const double light = (0.2126 * c.r + 0.7152 * c.g + 0.0722 * c.b) / 255;
  const double k = light > darkEnough ? darkEnough / light : 1;
  auto byte = [k](double v) { return static_cast<unsigned char>(std::lround(v * k)); };
  return {byte(c.r), byte(c.g), byte(c.b), width};
}

}  // namespace

std::optional<int> ColourNumber(std::string_view field) {
  while (!field.empty() && field.front() == ' ') field.remove_prefix(1);
  while (!field.empty() && field.back() == ' ') field.remove_suffix(1);
  int n = 0;
  const auto r = std::from_chars(field.data(), field.data() + field.size(), n);
  if (field.empty() || r.ec != std::errc() || r.ptr != field.data() + field.size()) {
    return std::nullopt;
  }
  if (n < 1 || n > 255) return std::nullopt;
  return n;
}

LayerLook ColourOnPaper(int aci) { return OnPaper(IndexColour(std::clamp(aci, 1, 255)), 1); }

LayerLook LookOf(const PictureLayer& layer, const PictureStyle& style) {
  // The grade line stands apart from the terrain and the frame: blue.
  if (!style.designLayer.empty() && layer.name == style.designLayer) {
    LayerLook look = ColourOnPaper(5);
    look.lineWidth = 2;
    return look;
  }
  for (std::size_t k = 0; k < style.surfaceLayers.size(); ++k) {
    if (layer.name != style.surfaceLayers[k]) continue;
    LayerLook look = ColourOnPaper(kSurfaceColours[k % std::size(kSurfaceColours)]);
    look.lineWidth = 2;
    return look;
  }
  // The mass diagram's layers have fixed names and a look of their own,
  // also on a sheet of another drawing's PDF.
  if (layer.name == kMassLineLayer) {
    LayerLook look = ColourOnPaper(5);
    look.lineWidth = 2;
    return look;
  }
  if (layer.name == kMassGridLayer) return {0x80, 0x80, 0x80, 1};
  // Cut and fill apart at a glance, in thin lines under the surfaces'
  // lines: cut in brown, fill in green.
  if (!style.cutLayer.empty() && layer.name == style.cutLayer) return {0x99, 0x55, 0x11, 1};
  if (!style.fillLayer.empty() && layer.name == style.fillLayer) return {0x22, 0x88, 0x33, 1};
  const bool terrain = layer.name == style.terrainLayer;
  const bool grid = !terrain && layer.name == style.gridLayer;
  const std::string& field = terrain ? style.terrainColour
                             : grid  ? style.gridColour
                                     : style.frameColour;
  const double width = terrain ? 2 : 1;
  if (const auto aci = ColourNumber(field)) {
    LayerLook look = ColourOnPaper(*aci);
    look.lineWidth = width;
    return look;
  }
  if (terrain) return {0xB0, 0x10, 0x10, 2};
  if (grid) return {0x80, 0x80, 0x80, 1};
  return {0, 0, 0, 1};
}

LayerLook TextLook(const LayerLook& lines) {
  return OnPaper({double(lines.red), double(lines.green), double(lines.blue)}, lines.lineWidth,
                 kTextDarkEnough);
}

bool SameLook(const LayerLook& a, const LayerLook& b) {
  return a.red == b.red && a.green == b.green && a.blue == b.blue && a.lineWidth == b.lineWidth;
}

}  // namespace perfil
