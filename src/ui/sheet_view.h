// The page view of the picture window: one sheet as the PDF and the print
// have it, the paper white on grey, fitted to the view.
#pragma once

#include <QString>
#include <QWidget>

#include "picture/page_layout.h"
#include "picture/picture.h"

namespace perfil::ui {

class SheetView final : public QWidget {
  Q_OBJECT
 public:
  explicit SheetView(QWidget* parent = nullptr);

  /// Shows sheet `index` of `layout`, painted from `picture` in `style`;
  /// all three are the window's and outlive what the view shows.
  void ShowSheet(const Picture& picture, const PictureStyle& style, const SheetLayout& layout,
                 std::size_t index);
  /// Shows `text` instead of a sheet (why there is none).
  void ShowText(const QString& text);
  /// Millimetres of the sheet to the view's pixels, and the sheet's corner.
  double PixelsPerMm() const;
  QPointF SheetCorner() const;

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  const Picture* picture_ = nullptr;
  const PictureStyle* style_ = nullptr;
  const SheetLayout* layout_ = nullptr;
  std::size_t index_ = 0;
  QString text_;
};

}  // namespace perfil::ui
