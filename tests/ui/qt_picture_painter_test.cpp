// The Qt painter in a window's view: long polylines stroked only where they
// reach the view, lines gathered per layer; the view's pixels are those of
// the painter that strokes everything.
#include "ui/qt_picture_painter.h"

#include <gtest/gtest.h>

#include <QImage>
#include <QPainter>

#include "support/long_section_picture.h"

namespace perfil::ui {
namespace {

using testing::kLongSectionHeight;
using testing::kLongSectionWidth;

QImage Painted(const Picture& picture, const PictureMapping& m, bool showOnly) {
  QImage image(kLongSectionWidth, kLongSectionHeight, QImage::Format_ARGB32_Premultiplied);
  image.fill(Qt::white);
  QPainter painter(&image);
  {
    QtPicturePainter drawing(painter, m);
    if (showOnly) drawing.ShowOnly({0, 0, kLongSectionWidth, kLongSectionHeight});
    PaintPicture(picture, testing::LongSectionStyle(), drawing);
  }
  return image;
}

TEST(QtPicturePainterTest, AViewShowsThePixelsOfTheWholeStroke) {
  const Picture picture = testing::LongSection();
  for (const auto& view : testing::kLongSectionViews) {
    const QImage whole = Painted(picture, view.mapping, false);
    const QImage shown = Painted(picture, view.mapping, true);
    EXPECT_TRUE(whole == shown) << view.what;
    // Something of the drawing is there.
    int inked = 0;
    for (int y = 0; y < whole.height(); ++y) {
      for (int x = 0; x < whole.width(); ++x) inked += whole.pixel(x, y) != qRgb(255, 255, 255);
    }
    EXPECT_GT(inked, 100) << view.what;
  }
}

}  // namespace
}  // namespace perfil::ui
