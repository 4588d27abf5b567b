// The window of "Visualizar": the drawing of a run as a picture, beside the
// main window. Zoom with the wheel, pan by dragging, fit with a double click
// or "Ajustar"; save it as PNG, SVG or PDF, copy it, print it at the drawing's
// scale across numbered sheets or fitted to one. "Folhas" shows the sheets
// instead, page by page, on the paper chosen: those the PDF and the print
// get.
#pragma once

#include <QString>
#include <QWidget>

#include "app/page_view.h"
#include "app/picture_actions.h"
#include "app/window_ports.h"
#include "picture/picture.h"

class QAction;
class QCheckBox;
class QComboBox;
class QLabel;
class QPrinter;
class QToolBar;

namespace perfil::ui {

class PictureView;
class SheetView;

class PictureWindow final : public QWidget {
  Q_OBJECT
 public:
  /// A window of its own that stays above `owner` and closes with it; its
  /// texts through `translate` (the main window's language), its complaints
  /// through `messages`.
  PictureWindow(QWidget* owner, Translator translate, app::MessagePort& messages);

  /// Shows `picture` fitted, under `title`, and brings the window forward.
  void Show(Picture picture, PictureStyle style, const QString& title);
  PictureView& View() { return *view_; }
  QToolBar& ToolBar() { return *toolBar_; }
  const PictureStyle& Style() const { return style_; }
  SheetView& Sheets() { return *sheets_; }
  const app::SheetPages& Pages() const { return pageView_.Pages(); }
  /// The page view on or off (the "Folhas" button).
  void ShowSheets(bool on);
  /// The page view's paper (A4 .. A0) and fit; the sheets laid out anew.
  void ChoosePaper(Paper paper, bool fit);
  /// The next or the previous sheet in the page view.
  void TurnSheet(bool forward);

  /// "Salvar como…" once the file is chosen: the format by its extension.
  /// Says what went wrong through the message port and returns false.
  bool SaveTo(const QString& path);
  /// "Copiar": the image and the SVG on the clipboard.
  void CopyToClipboard();
  /// What "Imprimir…" does once the dialog is accepted: every sheet on
  /// `printer`, at the drawing's scale or fitted to one sheet.
  bool PrintTo(QPrinter& printer, bool fit);

 private:
  void SaveAs();
  void Print();
  void Retranslate();
  void ShowCurrentSheet();

  void Complain(const std::string& message, const std::string& reason);

  Translator translate_;
  app::MessagePort& messages_;
  app::PictureCaptions captions_;
  QToolBar* toolBar_;
  QAction* fitAction_;
  QAction* saveAction_;
  QAction* copyAction_;
  QAction* printAction_;
  QAction* sheetsAction_;
  QLabel* paperLabel_;
  QComboBox* paperBox_;
  QCheckBox* fitBox_;
  QAction* previousAction_;
  QAction* nextAction_;
  QLabel* sheetLabel_;
  QList<QAction*> pageActions_;  ///< shown with the page view only
  PictureView* view_;
  SheetView* sheets_;
  PictureStyle style_;
  app::PageView pageView_;
};

}  // namespace perfil::ui
