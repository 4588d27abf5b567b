// The Qt painter in a window's view: long polylines stroked only where they
// reach the view, lines gathered per layer; the view's pixels are those of
// the painter that strokes everything.
#include "ui/qt_picture_painter.h"

#include <gtest/gtest.h>

#include <QImage>
#include <QPainter>
#include <cmath>

namespace perfil::ui {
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

QImage Painted(const Picture& picture, const PictureMapping& m, bool showOnly) {
  QImage image(320, 200, QImage::Format_ARGB32_Premultiplied);
  image.fill(Qt::white);
  QPainter painter(&image);
  PictureStyle style;
  style.terrainLayer = "Terreno";
  style.gridLayer = "Grade";
  {
    QtPicturePainter drawing(painter, m);
    if (showOnly) drawing.ShowOnly({0, 0, 320, 200});
    PaintPicture(picture, style, drawing);
  }
  return image;
}

TEST(QtPicturePainterTest, AViewShowsThePixelsOfTheWholeStroke) {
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
    const QImage whole = Painted(picture, c.mapping, false);
    const QImage shown = Painted(picture, c.mapping, true);
    EXPECT_TRUE(whole == shown) << c.what;
    // Something of the drawing is there.
    int inked = 0;
    for (int y = 0; y < whole.height(); ++y) {
      for (int x = 0; x < whole.width(); ++x) inked += whole.pixel(x, y) != qRgb(255, 255, 255);
    }
    EXPECT_GT(inked, 100) << c.what;
  }
}

}  // namespace
}  // namespace perfil::ui
