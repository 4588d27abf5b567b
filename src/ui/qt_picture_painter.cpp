#include "ui/qt_picture_painter.h"

#include <QPainter>
#include <algorithm>
#include <vector>

namespace perfil::ui {
namespace {

// Texts are set at this pixel size and scaled: Qt's fonts step in whole pixels.
constexpr int kFontPixels = 100;
// From this pen width on (device pixels) a round join shows against a bevel.
constexpr double kRoundJoinPixels = 3;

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

QtPicturePainter::~QtPicturePainter() { FlushLines(); }

QPointF QtPicturePainter::At(double x, double y) const {
  const ViewPoint p = m_.ToSurface(x, y);
  return {p.x, p.y};
}

void QtPicturePainter::BeginLayer(const PictureLayer&, const LayerLook& look) {
  FlushLines();
  QPen pen(QColor(look.red, look.green, look.blue), look.lineWidth * widthPerPixel_);
  pen.setCosmetic(true);
  // Round joins cost most of a repaint on a screen of long terrain lines
  // (an arc at every vertex); on a pen under 3 pixels a bevel looks the same.
  pen.setJoinStyle(pen.widthF() < kRoundJoinPixels ? Qt::BevelJoin : Qt::RoundJoin);
  painter_.setPen(pen);
  penReach_ = std::max(1.0, look.lineWidth * widthPerPixel_) / 2 + 1;
}

void QtPicturePainter::EndLayer() { FlushLines(); }

void QtPicturePainter::FlushLines() {
  if (lines_.empty()) return;
  painter_.drawLines(lines_.data(), static_cast<int>(lines_.size()));
  lines_.clear();
}

void QtPicturePainter::Polyline(const std::vector<PictureVertex>& vertices) {
  if (vertices.size() < 2) return;
  FlushLines();
  const auto points = FlatPolyline(vertices);
  surface_.clear();
  for (const PictureVertex& p : points) surface_.push_back(m_.ToSurface(p.x, p.y));
  const std::vector<PointRun> runs =
      view_ ? RunsInArea(surface_, *view_, penReach_)
            : std::vector<PointRun>{{0, surface_.size() - 1}};
  for (const PointRun& r : runs) {
    run_.clear();
    for (std::size_t k = r.first; k <= r.last; ++k) run_.emplace_back(surface_[k].x, surface_[k].y);
    painter_.drawPolyline(run_.data(), static_cast<int>(run_.size()));
  }
}

void QtPicturePainter::Line(const PictureLine& l) {
  const QLineF line(At(l.x1, l.y1), At(l.x2, l.y2));
  if (view_ && !(std::max(line.x1(), line.x2()) >= view_->left - penReach_ &&
                 std::min(line.x1(), line.x2()) <= view_->right + penReach_ &&
                 std::max(line.y1(), line.y2()) >= view_->top - penReach_ &&
                 std::min(line.y1(), line.y2()) <= view_->bottom + penReach_)) {
    return;  // wholly outside the view
  }
  lines_.push_back(line);
}

void QtPicturePainter::Dots(const std::vector<PictureVertex>& points) {
  FlushLines();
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
  FlushLines();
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
