// The drawing of a run on screen: the same entities as the SVG and the PNG,
// zoomed with the wheel (about the cursor), panned by dragging, fitted again
// with a double click. Painted through the picture's scene (only what is in
// view, what is smaller than two pixels merged), which a large picture gets
// built on a thread of its own while the view says it is preparing it.
#pragma once

#include <QPointF>
#include <QString>
#include <QWidget>
#include <memory>
#include <thread>

#include "picture/picture.h"
#include "picture/picture_scene.h"
#include "picture/picture_viewport.h"

namespace perfil::ui {

class PictureView final : public QWidget {
  Q_OBJECT
 public:
  explicit PictureView(QWidget* parent = nullptr);
  ~PictureView() override;

  /// Shows `picture` fitted to the view.
  void SetPicture(Picture picture, PictureStyle style);
  const Picture& picture() const { return *picture_; }
  /// What the view says while a large picture's scene is being built.
  void SetPreparingText(const QString& text) { preparing_ = text; }
  /// Whether the scene is ready (the picture is painted).
  bool Ready() const { return scene_ != nullptr; }
  /// Waits for the scene of a large picture (tests, the benchmark).
  void WaitUntilReady();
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
  /// Drawing units to the view's pixels, as painted now.
  PictureMapping Mapping() const { return viewport_.Mapping(); }

 protected:
  void paintEvent(QPaintEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;
  void wheelEvent(QWheelEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;
  void mouseMoveEvent(QMouseEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;
  void mouseDoubleClickEvent(QMouseEvent* event) override;

 private:
  void Adopt(std::shared_ptr<const PictureScene> scene, std::uint64_t generation);

  std::shared_ptr<const Picture> picture_ = std::make_shared<const Picture>();
  PictureStyle style_;
  std::shared_ptr<const PictureScene> scene_;
  std::thread builder_;
  std::uint64_t generation_ = 0;
  QString preparing_;
  PictureViewport viewport_;
  QPointF dragFrom_;
};

}  // namespace perfil::ui
