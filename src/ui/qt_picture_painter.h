// The picture painted with a QPainter: on screen, on the printer's pages and
// on the clipboard's image.
#pragma once

#include <QFont>
#include <QFontMetricsF>
#include <QLineF>
#include <QPointF>
#include <optional>
#include <vector>

#include "picture/picture_painter.h"
#include "picture/polyline_in_view.h"

class QPainter;

namespace perfil::ui {

class QtPicturePainter final : public PicturePainter {
 public:
  /// Line widths are the look's pixels times `widthPerPixel` device pixels;
  /// texts smaller than `smallestText` device pixels are left out.
  QtPicturePainter(QPainter& painter, const PictureMapping& mapping, double widthPerPixel = 1,
                   double smallestText = 2);
  ~QtPicturePainter() override;
  QtPicturePainter(const QtPicturePainter&) = delete;
  QtPicturePainter& operator=(const QtPicturePainter&) = delete;

  /// A window's view (device pixels): polylines are stroked only where they
  /// reach it, lines wholly outside it are passed over. Without it (pages,
  /// images) everything is stroked and the painter's clip does the rest.
  void ShowOnly(const SurfaceArea& view) { view_ = view; }

  void BeginLayer(const PictureLayer& layer, const LayerLook& look) override;
  void Polyline(const std::vector<PictureVertex>& vertices) override;
  void Line(const PictureLine& line) override;
  void Text(const PictureText& text) override;
  void Dots(const std::vector<PictureVertex>& points) override;
  void EndLayer() override;

 private:
  QPointF At(double x, double y) const;
  /// The layer's lines gathered so far, stroked in one call: a call per line
  /// cost more than its pixels on a grid of thousands.
  void FlushLines();
  QPainter& painter_;
  PictureMapping m_;
  double widthPerPixel_;
  double smallestText_;
  QFont font_;
  QFontMetricsF metrics_;
  std::optional<SurfaceArea> view_;
  double penReach_ = 1;  ///< half the pen's width and a pixel, device pixels
  std::vector<QLineF> lines_;
  std::vector<ViewPoint> surface_;  ///< a polyline's points, reused
  std::vector<QPointF> run_;        ///< one run of them, reused
};

}  // namespace perfil::ui
