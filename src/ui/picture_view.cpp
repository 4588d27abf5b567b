#include "ui/picture_view.h"

#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QWheelEvent>
#include <algorithm>
#include <cmath>

#include "picture/layer_colours.h"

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
  painter.setRenderHint(QPainter::Antialiasing);
  QFont font(QStringLiteral("DejaVu Sans"));
  font.setPixelSize(100);  // scaled per text below
  painter.setFont(font);
  const QFontMetricsF metrics(font);

  for (const PictureLayer* layer : picture_.DrawingOrder(style_)) {
    const LayerLook look = LookOf(*layer, style_);
    const QColor colour(look.red, look.green, look.blue);
    QPen pen(colour, look.lineWidth);
    pen.setCosmetic(true);
    pen.setJoinStyle(Qt::RoundJoin);
    painter.setPen(pen);
    for (const auto& polyline : layer->polylines) {
      if (polyline.size() < 2) continue;
      QPainterPath path(ToPixel(polyline[0].x, polyline[0].y));
      for (std::size_t i = 0; i + 1 < polyline.size(); ++i) {
        const auto points = ArcPoints(polyline[i], polyline[i + 1]);
        for (std::size_t k = 1; k < points.size(); ++k) {
          path.lineTo(ToPixel(points[k].x, points[k].y));
        }
      }
      painter.drawPath(path);
    }
    for (const PictureLine& l : layer->lines) {
      painter.drawLine(ToPixel(l.x1, l.y1), ToPixel(l.x2, l.y2));
    }
    for (const PictureText& t : layer->texts) {
      const double scale = viewport_.Scale();
    const double pixels = t.height / kCapHeightPerEm * scale;
      if (pixels < 2) continue;  // too small to read
      const QString text = QString::fromUtf8(t.text.data(), static_cast<qsizetype>(t.text.size()));
      painter.save();
      painter.translate(ToPixel(t.x, t.y));
      painter.rotate(-t.rotation);
      painter.scale(pixels / 100, pixels / 100);
      double x = 0, y = 0;
      if (t.centred) {
        x = -metrics.horizontalAdvance(text) / 2;
        y = t.height * scale / 2 * 100 / pixels;  // the capitals' middle on the point
      }
      painter.drawText(QPointF(x, y), text);
      painter.restore();
    }
  }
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
