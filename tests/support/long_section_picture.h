// A picture for the window painters' tests: a terrain line of 4000 vertices
// zigzagging over 4 km, grid lines across it and labels between them, and
// views of it from the whole line to zoomed in on a vertex at the view's
// edge, where most of the line lies outside the view.
#pragma once

#include <cmath>
#include <string>

#include "picture/picture.h"
#include "picture/picture_painter.h"

namespace perfil::testing {

inline Picture LongSection() {
  Picture p;
  p.BeginPolyline("Terreno");
  for (int k = 0; k <= 4000; ++k) p.Vertex(k, 50 + 20 * std::sin(k * 0.7), 0);
  p.EndPolyline();
  for (int k = 0; k <= 4000; k += 5) p.Line("Grade", k, 0, k, 100);
  for (int k = 0; k < 4000; k += 50) {
    p.Text({.layer = "Grade", .x = k + 2.5, .y = 10, .height = 2, .text = std::to_string(k)});
  }
  return p;
}

inline PictureStyle LongSectionStyle() {
  PictureStyle style;
  style.terrainLayer = "Terreno";
  style.gridLayer = "Grade";
  return style;
}

/// The views' size, pixels.
inline constexpr int kLongSectionWidth = 320, kLongSectionHeight = 200;

struct LongSectionView {
  const char* what;
  PictureMapping mapping;
};

inline constexpr LongSectionView kLongSectionViews[] = {
    {"the whole line", {0, 110, 320.0 / 4000, {0, 0}}},
    {"zoomed on its middle", {1990, 110, 8, {0, 0}}},
    {"zoomed on a vertex at the view's edge", {2000, 60, 30, {0, 0}}},
    {"zoomed past its end", {3990, 110, 10, {0, 0}}},
};

}  // namespace perfil::testing
