// The GDI painter in a window's view: long polylines drawn only where they
// reach the view, lines gathered per layer; the view's pixels are those of
// the painter that draws everything.
#include "winui/gdi_picture_painter.h"

#include <gtest/gtest.h>
#include <windows.h>

#include <cmath>
#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

namespace perfil::winui {
namespace {

// A terrain line of 4000 vertices zigzagging over 4 km, grid lines across
// it, labels between them: zoomed in, most of it lies outside the view.
Picture LongSection() {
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

constexpr int kWidth = 320, kHeight = 200;

std::vector<std::uint32_t> Painted(const Picture& picture, const PictureMapping& m,
                                   bool showOnly) {
  BITMAPINFO info{};
  info.bmiHeader.biSize = sizeof(info.bmiHeader);
  info.bmiHeader.biWidth = kWidth;
  info.bmiHeader.biHeight = -kHeight;
  info.bmiHeader.biPlanes = 1;
  info.bmiHeader.biBitCount = 32;
  info.bmiHeader.biCompression = BI_RGB;
  void* bits = nullptr;
  HDC dc = CreateCompatibleDC(nullptr);
  HBITMAP bitmap = CreateDIBSection(dc, &info, DIB_RGB_COLORS, &bits, nullptr, 0);
  HGDIOBJ old = SelectObject(dc, bitmap);
  const RECT all{0, 0, kWidth, kHeight};
  FillRect(dc, &all, static_cast<HBRUSH>(GetStockObject(WHITE_BRUSH)));
  PictureStyle style;
  style.terrainLayer = "Terreno";
  style.gridLayer = "Grade";
  {
    GdiPicturePainter drawing(dc, m);
    if (showOnly) drawing.ShowOnly({0, 0, kWidth, kHeight});
    PaintPicture(picture, style, drawing);
  }
  GdiFlush();
  std::vector<std::uint32_t> pixels(static_cast<std::size_t>(kWidth) * kHeight);
  std::memcpy(pixels.data(), bits, pixels.size() * sizeof(std::uint32_t));
  SelectObject(dc, old);
  DeleteObject(bitmap);
  DeleteDC(dc);
  return pixels;
}

TEST(GdiPicturePainterTest, AViewShowsThePixelsOfTheWholeStroke) {
  const Picture picture = LongSection();
  const struct {
    const char* what;
    PictureMapping mapping;
  } cases[] = {
      {"the whole line", {0, 110, 320.0 / 4000, {0, 0}}},
      {"zoomed on its middle", {1990, 110, 8, {0, 0}}},
      {"zoomed on a vertex at the view's edge", {2000, 60, 30, {0, 0}}},
      {"zoomed past its end", {3990, 110, 10, {0, 0}}},
  };
  for (const auto& c : cases) {
    const auto whole = Painted(picture, c.mapping, false);
    const auto shown = Painted(picture, c.mapping, true);
    EXPECT_TRUE(whole == shown) << c.what;
    std::size_t inked = 0;
    for (const std::uint32_t p : whole) inked += (p & 0xFFFFFFu) != 0xFFFFFFu;
    EXPECT_GT(inked, 100u) << c.what;
  }
}

}  // namespace
}  // namespace perfil::winui
