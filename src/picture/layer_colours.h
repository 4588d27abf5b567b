// The colours and line widths of the pictures, shared by the SVG, the PNG and
// the window's preview so that all three look alike.
#pragma once

#include "picture/picture.h"

namespace perfil {

struct LayerLook {
  unsigned char red = 0, green = 0, blue = 0;
  double lineWidth = 1;  ///< pixels on screen, whatever the zoom
};

/// Terrain in dark red and twice as wide, grid in light grey, the rest black.
inline LayerLook LookOf(const PictureLayer& layer, const PictureStyle& style) {
  if (layer.name == style.terrainLayer) return {0xB0, 0x10, 0x10, 2};
  if (layer.name == style.gridLayer) return {0xB4, 0xB4, 0xB4, 1};
  return {0, 0, 0, 1};
}

}  // namespace perfil
