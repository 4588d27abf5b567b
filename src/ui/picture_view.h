// The drawing of a run on screen: the same entities as the SVG and the PNG,
// zoomed with the wheel (about the cursor), panned by dragging, fitted again
// with a double click.
#pragma once

#include <QPointF>
#include <QWidget>

#include "picture/picture.h"
#include "picture/picture_viewport.h"

namespace perfil::ui {

class PictureView final : public QWidget {
  Q_OBJECT
 public:
  explicit PictureView(QWidget* parent = nullptr);

  /// Shows `picture` fitted to the view.
  void SetPicture(Picture picture, PictureStyle style);
  const Picture& picture() const { return picture_; }
  /// Pixels per drawing unit.
  double scale() const { return viewport_.Scale(); }
  /// Fits the whole drawing into the view.
  void Fit();
  /// Zooms by `factor` keeping the drawing point under `pixel` in place.
  void ZoomAt(QPointF pixel, double factor);
  /// Moves the drawing by `pixels`.
  void Pan(QPointF pixels);
  /// Where a drawing point appears (widget pixels).
  QPointF ToPixel(double x, double y) const;

 protected:
  void paintEvent(QPaintEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;
  void wheelEvent(QWheelEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;
  void mouseMoveEvent(QMouseEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;
  void mouseDoubleClickEvent(QMouseEvent* event) override;

 private:
  Picture picture_;
  PictureStyle style_;
  PictureViewport viewport_;
  QPointF dragFrom_;
};

}  // namespace perfil::ui
