// The GDI painter in a window's view: long polylines drawn only where they
// reach the view, lines gathered per layer; the view's pixels are those of
// the painter that draws everything.
#include "winui/gdi_picture_painter.h"

#include <gtest/gtest.h>
#include <windows.h>

#include <cstdint>
#include <cstring>
#include <vector>

#include "support/long_section_picture.h"

namespace perfil::winui {
namespace {

using testing::kLongSectionHeight;
using testing::kLongSectionWidth;

std::vector<std::uint32_t> Painted(const Picture& picture, const PictureMapping& m,
                                   bool showOnly) {
  BITMAPINFO info{};
  info.bmiHeader.biSize = sizeof(info.bmiHeader);
  info.bmiHeader.biWidth = kLongSectionWidth;
  info.bmiHeader.biHeight = -kLongSectionHeight;
  info.bmiHeader.biPlanes = 1;
  info.bmiHeader.biBitCount = 32;
  info.bmiHeader.biCompression = BI_RGB;
  void* bits = nullptr;
  HDC dc = CreateCompatibleDC(nullptr);
  HBITMAP bitmap = CreateDIBSection(dc, &info, DIB_RGB_COLORS, &bits, nullptr, 0);
  HGDIOBJ old = SelectObject(dc, bitmap);
  const RECT all{0, 0, kLongSectionWidth, kLongSectionHeight};
  FillRect(dc, &all, static_cast<HBRUSH>(GetStockObject(WHITE_BRUSH)));
  {
    GdiPicturePainter drawing(dc, m);
    if (showOnly) drawing.ShowOnly({0, 0, kLongSectionWidth, kLongSectionHeight});
    PaintPicture(picture, testing::LongSectionStyle(), drawing);
  }
  GdiFlush();
  std::vector<std::uint32_t> pixels(static_cast<std::size_t>(kLongSectionWidth) *
                                    kLongSectionHeight);
  std::memcpy(pixels.data(), bits, pixels.size() * sizeof(std::uint32_t));
  SelectObject(dc, old);
  DeleteObject(bitmap);
  DeleteDC(dc);
  return pixels;
}

TEST(GdiPicturePainterTest, AViewShowsThePixelsOfTheWholeStroke) {
  const Picture picture = testing::LongSection();
  for (const auto& view : testing::kLongSectionViews) {
    const auto whole = Painted(picture, view.mapping, false);
    const auto shown = Painted(picture, view.mapping, true);
    EXPECT_TRUE(whole == shown) << view.what;
    std::size_t inked = 0;
    for (const std::uint32_t p : whole) inked += (p & 0xFFFFFFu) != 0xFFFFFFu;
    EXPECT_GT(inked, 100u) << view.what;
  }
}

}  // namespace
}  // namespace perfil::winui
