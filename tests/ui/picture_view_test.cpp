// The picture on screen: fitted, zoomed about the cursor, panned, drawn.
#include <gtest/gtest.h>

#include <QImage>

#include "ui/picture_view.h"

namespace perfil::ui {
namespace {

// Square builds a 100 by 100 unit polyline on the "Terreno" layer, with a text on another layer at
// its centre. The tests expect that centre, 500050,7500050, to land at the middle of the widget
// after fitting.
Picture Square() {
  Picture p;
  p.BeginPolyline("Terreno");
  // Survey coordinates: the view works from the picture's corner.
  for (const auto& [x, y] : {std::pair{500000.0, 7500000.0}, {500100.0, 7500000.0},
                             {500100.0, 7500100.0}, {500000.0, 7500100.0}}) {
    p.Vertex(x, y, 0);
  }
  p.EndPolyline();
  p.Text({.layer = "Moldura", .x = 500050, .y = 7500050, .height = 10, .text = "E1"});
  return p;
}

// Only the terrain layer is named, so the square's sides are drawn in the terrain colour that the
// drawing test counts.
PictureStyle TerrainStyle() {
  PictureStyle style;
  style.terrainLayer = "Terreno";
  return style;
}

TEST(PictureViewTest, FitsZoomsAboutTheCursorAndPans) {
  PictureView view;
  // The size is set before the picture, so fitting works with 400 by 300 pixels. That gives
  // 400/104 ≈ 3.85 against 300/104 ≈ 2.88 pixels per unit, and the smaller one is taken.
  view.resize(400, 300);
  view.SetPicture(Square(), TerrainStyle());
  // 104 x 104 units with the margins: the height decides.
  EXPECT_NEAR(view.scale(), 300.0 / 104, 1e-9);
  const QPointF centre = view.ToPixel(500050, 7500050);
  EXPECT_NEAR(centre.x(), 200, 1e-9);
  EXPECT_NEAR(centre.y(), 150, 1e-9);
  // North is up.
  EXPECT_LT(view.ToPixel(500050, 7500100).y(), centre.y());

  const QPointF corner = view.ToPixel(500100, 7500100);
  // Zooming by 2 about a pixel keeps the world point under that pixel fixed. So the corner's pixel
  // is unchanged while the scale doubles to 600/104.
  view.ZoomAt(corner, 2);
  EXPECT_NEAR(view.scale(), 600.0 / 104, 1e-9);
  EXPECT_NEAR(view.ToPixel(500100, 7500100).x(), corner.x(), 1e-9);
  EXPECT_NEAR(view.ToPixel(500100, 7500100).y(), corner.y(), 1e-9);

  // The pan is in pixels: the corner moves 10 to the right. The y part is not checked.
  view.Pan(QPointF(10, -5));
  EXPECT_NEAR(view.ToPixel(500100, 7500100).x(), corner.x() + 10, 1e-9);
  // Fit drops both the zoom and the pan, so the centre is back at x 200.
  view.Fit();
  EXPECT_NEAR(view.ToPixel(500050, 7500050).x(), 200, 1e-9);
}

TEST(PictureViewTest, DrawsTheTerrainInItsColourOnWhite) {
  PictureView view;
  // At 200 by 200 the scale is 200/104 ≈ 1.92, so each 100-unit side is about 192 pixels long.
  view.resize(200, 200);
  view.SetPicture(Square(), TerrainStyle());
  const QImage image = view.grab().toImage();
  int white = 0, terrain = 0;
  for (int y = 0; y < image.height(); ++y) {
    for (int x = 0; x < image.width(); ++x) {
      const QColor c = image.pixelColor(x, y);
      if (c == Qt::white) ++white;
      // A pixel counts as terrain when it is strongly red, with little green or blue.
      if (c.red() > 120 && c.green() < 80 && c.blue() < 80) ++terrain;
    }
  }
  // The background is white and the lines are thin, so most pixels stay white.
  EXPECT_GT(white, image.width() * image.height() / 2);
  EXPECT_GT(terrain, 200);  // four sides of about 190 pixels
}

}  // namespace
}  // namespace perfil::ui
