/*
 * Paints one sheet of a SheetLayout on a widget, with the paper fitted by app::PlaceSheet into the
 * widget's current size on a grey ground, or a word-wrapped text when no sheet is set. ShowSheet
 * and ShowText only store pointers or text and ask for a repaint. paintEvent works out the scale
 * and corner, whitens the paper and hands a ViewSheet to PaintSheet. ViewSheet turns the
 * millimetres PaintSheet works in into pixels for clipping and for the picture painter.
 */
#include "ui/sheet_view.h"

#include <QPainter>
#include <algorithm>
#include <memory>

#include "app/page_view.h"
#include "ui/qt_picture_painter.h"

namespace perfil::ui {
namespace {

// On paper the look's one-pixel lines are 0.18 mm wide, as printed; on
// screen never thinner than a pixel.
constexpr double kPrintedLineMm = 0.18;

// A sheet on the view: millimetres from the sheet's corner, which the
// painter has been moved to.
class ViewSheet final : public SheetSurface {
 public:
  ViewSheet(QPainter& painter, double pixelsPerMm) : painter_(painter), pixelsPerMm_(pixelsPerMm) {}
  void NextSheet() override {}
  // Areas are in millimetres from the sheet's corner; the painter is already translated there, so
  // scaling is enough, e.g. at 3 px/mm a left of 10 mm becomes x = 30 px.
  void Clip(const SheetArea& a) override {
    painter_.setClipRect(QRectF(a.left * pixelsPerMm_, a.top * pixelsPerMm_,
                                a.width * pixelsPerMm_, a.height * pixelsPerMm_));
  }
  void Unclip() override { painter_.setClipping(false); }
  std::unique_ptr<PicturePainter> Painter(const PictureMapping& mm) override {
    // The line width is 0.18 mm times the scale, at least 1 px: at 4 px/mm the 0.72 px becomes 1
    // px, while at 10 px/mm it stays 1.8 px.
    return std::make_unique<QtPicturePainter>(painter_, InSurfaceUnits(mm, pixelsPerMm_),
                                              std::max(1.0, kPrintedLineMm * pixelsPerMm_), 1);
  }

 private:
  QPainter& painter_;
  double pixelsPerMm_;
};

}  // namespace

SheetView::SheetView(QWidget* parent) : QWidget(parent) {
  setObjectName(QStringLiteral("sheetView"));
  setMinimumSize(200, 150);
}

void SheetView::ShowSheet(const Picture& picture, const PictureStyle& style,
                          const SheetLayout& layout, std::size_t index) {
  // Only pointers are kept, so the caller must keep all three alive while the sheet is shown.
  picture_ = &picture;
  style_ = &style;
  layout_ = &layout;
  index_ = index;
  text_.clear();
  update();
}

void SheetView::ShowText(const QString& text) {
  // Clearing layout_ alone is what switches paintEvent to the text; the other pointers stay set
  // but go unused.
  layout_ = nullptr;
  text_ = text;
  update();
}

double SheetView::PixelsPerMm() const {
  // With no layout the scale is 0 and the corner the origin.
  if (layout_ == nullptr) return 0;
  return app::PlaceSheet(layout_->size, width(), height()).pixelsPerMm;
}

QPointF SheetView::SheetCorner() const {
  if (layout_ == nullptr) return {};
  const app::SheetPlace place = app::PlaceSheet(layout_->size, width(), height());
  return {place.left, place.top};
}

void SheetView::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  painter.fillRect(rect(), QColor(128, 128, 128));
  // An index past the last sheet also falls back to the text, which ShowSheet has emptied, so then
  // only grey shows.
  if (layout_ == nullptr || index_ >= layout_->sheets.size()) {
    painter.setPen(Qt::white);
    painter.drawText(rect().adjusted(20, 20, -20, -20), Qt::AlignCenter | Qt::TextWordWrap, text_);
    return;
  }
  const double scale = PixelsPerMm();
  const QPointF corner = SheetCorner();
  painter.fillRect(QRectF(corner, QSizeF(layout_->size.width * scale, layout_->size.height * scale)),
                   Qt::white);
  // After this the sheet's corner is the origin; PixelsPerMm and SheetCorner each recompute
  // PlaceSheet from the current widget size.
  painter.translate(corner);
  ViewSheet sheet(painter, scale);
  PaintSheet(*picture_, *style_, *layout_, index_, sheet);
}

}  // namespace perfil::ui
