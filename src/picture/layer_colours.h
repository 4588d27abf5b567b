// The colours and line widths of the pictures, shared by the SVG, the PNG,
// the PDF and the windows' preview so that all of them look alike.
#pragma once

#include <optional>
#include <string_view>

#include "picture/picture.h"

namespace perfil {

struct LayerLook {
  unsigned char red = 0, green = 0, blue = 0;
  double lineWidth = 1;  ///< pixels on screen, whatever the zoom
};

/// An AutoCAD colour number (1..255) as the colour field holds it ("1",
/// " 252 "); nothing for anything else (empty, a name, 0, 256, "1.5").
std::optional<int> ColourNumber(std::string_view field);

/// The colour of AutoCAD colour number `aci` (1..255) on paper: white (7)
/// and every light colour darkened until it reads on white.
LayerLook ColourOnPaper(int aci);

/// The further surfaces' colours, by AutoCAD colour number (as ColourOnPaper
/// shows them): magenta, cyan, violet, amber, pink; apart from the
/// terrain's dark red, the grade line's blue and the cut's brown and the
/// fill's green.
inline constexpr int kSurfaceColours[] = {6, 4, 200, 40, 220};

/// Each layer in its colour field's colour (ColourOnPaper), the terrain
/// twice as wide; where the field holds no colour number: terrain in dark
/// red, grid in grey, the rest black. The grade line's layer is blue, as
/// wide as the terrain; each further surface's is as wide, in the colours
/// of kSurfaceColours in turn. A section's cut is brown, its fill green.
LayerLook LookOf(const PictureLayer& layer, const PictureStyle& style);

/// How a layer's texts look: its lines' colour, darkened where it is not
/// dark, since a label in a light colour (the grid's grey, a pale colour
/// field) is hard to read on paper. Dark colours are kept as they are.
LayerLook TextLook(const LayerLook& lines);

/// Whether two looks paint alike (colour and width).
bool SameLook(const LayerLook& a, const LayerLook& b);

}  // namespace perfil
