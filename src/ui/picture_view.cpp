#include "ui/picture_view.h"

#include <QMouseEvent>
#include <QPainter>
#include <QWheelEvent>
#include <algorithm>
#include <cmath>

#include "ui/qt_picture_painter.h"

namespace perfil::ui {

namespace {

// One wheel notch (120 units) zooms by this factor.
constexpr double kZoomPerNotch = 1.25;

}  // namespace

PictureView::PictureView(QWidget* parent) : QWidget(parent) {
  setObjectName(QStringLiteral("pictureView"));
  setMinimumSize(200, 150);
  setMouseTracking(false);
  setCursor(Qt::OpenHandCursor);
}

void PictureView::SetPicture(Picture picture, PictureStyle style) {
  picture_ = std::move(picture);
  style_ = std::move(style);
  viewport_.SetBox(picture_.Extents());
  Fit();
}

void PictureView::Fit() {
  viewport_.Fit(width(), height());
  update();
}

QPointF PictureView::ToPixel(double x, double y) const {
  const ViewPoint p = viewport_.ToPixel(x, y);
  return {p.x, p.y};
}

void PictureView::ZoomAt(QPointF pixel, double factor) {
  viewport_.ZoomAt({pixel.x(), pixel.y()}, factor);
  update();
}

void PictureView::Pan(QPointF pixels) {
  viewport_.Pan(pixels.x(), pixels.y());
  update();
}

void PictureView::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  painter.fillRect(rect(), Qt::white);
  QtPicturePainter drawing(painter, viewport_.Mapping());
  PaintPicture(picture_, style_, drawing);
}

void PictureView::resizeEvent(QResizeEvent*) {
  if (viewport_.Fitted()) Fit();
}

void PictureView::wheelEvent(QWheelEvent* event) {
  const double notches = event->angleDelta().y() / 120.0;
  if (notches != 0) ZoomAt(event->position(), std::pow(kZoomPerNotch, notches));
  event->accept();
}

void PictureView::mousePressEvent(QMouseEvent* event) {
  dragFrom_ = event->position();
  setCursor(Qt::ClosedHandCursor);
}

void PictureView::mouseMoveEvent(QMouseEvent* event) {
  if (!(event->buttons() & Qt::LeftButton)) return;
  Pan(event->position() - dragFrom_);
  dragFrom_ = event->position();
}

void PictureView::mouseReleaseEvent(QMouseEvent*) { setCursor(Qt::OpenHandCursor); }

void PictureView::mouseDoubleClickEvent(QMouseEvent*) { Fit(); }

}  // namespace perfil::ui
