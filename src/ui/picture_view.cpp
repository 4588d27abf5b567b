/*
 * Keeps the shown picture, its style and a scene built from them, and paints through that scene as
 * the viewport maps it; wheel and mouse events change the viewport. SetPicture builds the scene
 * inline or on a builder thread, which hands it back through a queued call, and a generation
 * counter drops scenes of pictures already replaced.
 */
#include "ui/picture_view.h"

#include <QCoreApplication>
#include <QMetaObject>
#include <QMouseEvent>
#include <QPainter>
#include <QPointer>
#include <QWheelEvent>
#include <algorithm>
#include <cmath>

#include "ui/qt_picture_painter.h"

namespace perfil::ui {

PictureView::PictureView(QWidget* parent) : QWidget(parent) {
  setObjectName(QStringLiteral("pictureView"));
  setMinimumSize(200, 150);
  setMouseTracking(false);
  setCursor(Qt::OpenHandCursor);
}

PictureView::~PictureView() {
  // Joining here keeps the builder thread from outliving the view.
  if (builder_.joinable()) builder_.join();
}

void PictureView::SetPicture(Picture picture, PictureStyle style) {
  // Only one builder runs at a time: the previous one is joined before its thread object is
  // reused.
  if (builder_.joinable()) builder_.join();
  auto shown = std::make_shared<const Picture>(std::move(picture));
  picture_ = shown;
  style_ = std::move(style);
  scene_.reset();
  // Each picture gets a new number, and Adopt discards any scene carrying an older one.
  const std::uint64_t generation = ++generation_;
  // When BuildSceneAside is false the scene is built here, before SetPicture returns.
  if (!BuildSceneAside(*shown)) {
    scene_ = std::make_shared<const PictureScene>(*shown, style_);
  } else {
    setCursor(Qt::BusyCursor);
    // The scene keeps its picture alive; the view takes it on its own thread.
    builder_ = std::thread([this, shown, style = style_, generation] {
      auto built = std::shared_ptr<const PictureScene>(
          new PictureScene(*shown, style), [shown](const PictureScene* s) { delete s; });
      // Queued, so Adopt runs on the view's thread, never on the builder's.
      QMetaObject::invokeMethod(
          this, [this, built, generation] { Adopt(built, generation); }, Qt::QueuedConnection);
    });
  }
  viewport_.SetBox(shown->Extents());
  Fit();
}

void PictureView::Adopt(std::shared_ptr<const PictureScene> scene, std::uint64_t generation) {
  if (generation != generation_) return;  // a later picture came meanwhile
  scene_ = std::move(scene);
  setCursor(Qt::OpenHandCursor);
  update();
}

void PictureView::WaitUntilReady() {
  // Pumps events so the queued Adopt can run; it stops once a scene arrives or when no builder
  // exists.
  while (scene_ == nullptr && builder_.joinable()) {
    QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents, 50);
  }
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
  if (scene_ == nullptr) {
    painter.setPen(Qt::darkGray);
    painter.drawText(rect(), Qt::AlignCenter, preparing_);
    return;
  }
  QtPicturePainter drawing(painter, viewport_.Mapping());
  drawing.ShowOnly({0, 0, static_cast<double>(width()), static_cast<double>(height())});
  scene_->Paint(viewport_.Mapping(), width(), height(), drawing);
}

void PictureView::resizeEvent(QResizeEvent*) {
  // Refits only while the viewport reports Fitted, so a view the user has zoomed or panned keeps
  // its mapping.
  if (viewport_.Fitted()) Fit();
}

void PictureView::wheelEvent(QWheelEvent* event) {
  // angleDelta is in eighths of a degree, 120 per wheel notch: a delta of 240 gives 2 notches,
  // -120 gives -1.
  const double notches = event->angleDelta().y() / 120.0;
  if (notches != 0) {
    viewport_.ZoomByWheel({event->position().x(), event->position().y()}, notches);
    update();
  }
  event->accept();
}

void PictureView::mousePressEvent(QMouseEvent* event) {
  dragFrom_ = event->position();
  setCursor(Qt::ClosedHandCursor);
}

void PictureView::mouseMoveEvent(QMouseEvent* event) {
  if (!(event->buttons() & Qt::LeftButton)) return;
  // Moves by the distance since the last event, then that point becomes the new start.
  Pan(event->position() - dragFrom_);
  dragFrom_ = event->position();
}

void PictureView::mouseReleaseEvent(QMouseEvent*) { setCursor(Qt::OpenHandCursor); }

void PictureView::mouseDoubleClickEvent(QMouseEvent*) { Fit(); }

}  // namespace perfil::ui
