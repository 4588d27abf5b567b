// The picture painted with a QPainter: on screen, on the printer's pages and
// on the clipboard's image.
#pragma once

#include <QFont>
#include <QFontMetricsF>

#include "picture/picture_painter.h"

class QPainter;

namespace perfil::ui {

class QtPicturePainter final : public PicturePainter {
 public:
  /// Line widths are the look's pixels times `widthPerPixel` device pixels;
  /// texts smaller than `smallestText` device pixels are left out.
  QtPicturePainter(QPainter& painter, const PictureMapping& mapping, double widthPerPixel = 1,
                   double smallestText = 2);

  void BeginLayer(const PictureLayer& layer, const LayerLook& look) override;
  void Polyline(const std::vector<PictureVertex>& vertices) override;
  void Line(const PictureLine& line) override;
  void Text(const PictureText& text) override;
  void Dots(const std::vector<PictureVertex>& points) override;

 private:
  QPointF At(double x, double y) const;
  QPainter& painter_;
  PictureMapping m_;
  double widthPerPixel_;
  double smallestText_;
  QFont font_;
  QFontMetricsF metrics_;
};

}  // namespace perfil::ui
