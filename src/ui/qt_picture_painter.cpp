#include "ui/qt_picture_painter.h"

#include <QPainter>
#include <QPainterPath>
#include <vector>

namespace perfil::ui {
namespace {

// Texts are set at this pixel size and scaled: Qt's fonts step in whole pixels.
constexpr int kFontPixels = 100;

QFont PictureFont() {
  QFont font(QStringLiteral("DejaVu Sans"));
  font.setPixelSize(kFontPixels);
  return font;
}

}  // namespace

QtPicturePainter::QtPicturePainter(QPainter& painter, const PictureMapping& mapping,
                                   double widthPerPixel, double smallestText)
    : painter_(painter),
      m_(mapping),
      widthPerPixel_(widthPerPixel),
      smallestText_(smallestText),
      font_(PictureFont()),
      metrics_(font_, painter.device()) {
  painter_.setRenderHint(QPainter::Antialiasing);
  painter_.setFont(font_);
}

QPointF QtPicturePainter::At(double x, double y) const {
  const ViewPoint p = m_.ToSurface(x, y);
  return {p.x, p.y};
}

void QtPicturePainter::BeginLayer(const PictureLayer&, const LayerLook& look) {
  QPen pen(QColor(look.red, look.green, look.blue), look.lineWidth * widthPerPixel_);
  pen.setCosmetic(true);
  pen.setJoinStyle(Qt::RoundJoin);
  painter_.setPen(pen);
}

void QtPicturePainter::Polyline(const std::vector<PictureVertex>& vertices) {
  if (vertices.size() < 2) return;
  const auto points = FlatPolyline(vertices);
  QPainterPath path(At(points[0].x, points[0].y));
  for (std::size_t k = 1; k < points.size(); ++k) path.lineTo(At(points[k].x, points[k].y));
  painter_.drawPath(path);
}

void QtPicturePainter::Line(const PictureLine& l) {
  painter_.drawLine(At(l.x1, l.y1), At(l.x2, l.y2));
}

void QtPicturePainter::Dots(const std::vector<PictureVertex>& points) {
  std::vector<QPointF> at;
  at.reserve(points.size());
  for (const PictureVertex& p : points) at.push_back(At(p.x, p.y));
  // Whole pixels: blending a dot per pixel would only cost time.
  painter_.save();
  painter_.setRenderHint(QPainter::Antialiasing, false);
  painter_.drawPoints(at.data(), static_cast<int>(at.size()));
  painter_.restore();
}

void QtPicturePainter::Text(const PictureText& t) {
  const double pixels = t.height / kCapHeightPerEm * m_.scale;
  if (pixels < smallestText_) return;  // too small to read
  const QString text = QString::fromUtf8(t.text.data(), static_cast<qsizetype>(t.text.size()));
  painter_.save();
  painter_.translate(At(t.x, t.y));
  painter_.rotate(-t.rotation);
  painter_.scale(pixels / kFontPixels, pixels / kFontPixels);
  double x = 0, y = 0;
  if (t.centred) {
    x = -metrics_.horizontalAdvance(text) / 2;
    y = t.height * m_.scale / 2 * kFontPixels / pixels;  // the capitals' middle on the point
  }
  painter_.drawText(QPointF(x, y), text);
  painter_.restore();
}

}  // namespace perfil::ui
