// The window of "Visualizar": the drawing of a run as a picture, beside the
// main window. Zoom with the wheel, pan by dragging, fit with a double click.
#pragma once

#include <QWidget>

#include "picture/picture.h"

namespace perfil::ui {

class PictureView;

class PictureWindow final : public QWidget {
  Q_OBJECT
 public:
  /// A window of its own that stays above `owner` and closes with it.
  explicit PictureWindow(QWidget* owner);

  /// Shows `picture` fitted, under `title`, and brings the window forward.
  void Show(Picture picture, PictureStyle style, const QString& title);
  PictureView& View() { return *view_; }

 private:
  PictureView* view_;
};

}  // namespace perfil::ui
