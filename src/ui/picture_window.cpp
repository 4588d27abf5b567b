/*
 * A top-level window with a toolbar over two views of one picture: the zoomable drawing and, when
 * the sheet view is switched on, its pages on a chosen paper. Show hands the picture to the
 * drawing view; the sheet view, saving, copying and printing all read it back from there together
 * with the window's style, whose sheet words follow the current translation. Saving and printing
 * report a failure to the message port as one error text and never throw.
 */
#include "ui/picture_window.h"

#include <QAction>
#include <QApplication>
#include <QButtonGroup>
#include <QCheckBox>
#include <QClipboard>
#include <QComboBox>
#include <QFileDialog>
#include <QGuiApplication>
#include <QImage>
#include <QLabel>
#include <QMimeData>
#include <QPainter>
#include <QPrintDialog>
#include <QPrinter>
#include <QRadioButton>
#include <QScreen>
#include <QToolBar>
#include <QVBoxLayout>
#include <algorithm>
#include <memory>

#include "base/cp1252.h"
#include "base/error.h"
#include "base/native_file.h"
#include "picture/pdf_writer.h"
#include "picture/png_writer.h"
#include "picture/svg_writer.h"
#include "ui/picture_view.h"
#include "ui/qt_picture_painter.h"
#include "ui/sheet_view.h"

namespace perfil::ui {
namespace {

// A profile is long and low: a wide window shows most of it fitted.
constexpr int kStartWidth = 1000;
constexpr int kStartHeight = 560;
// On paper the look's one-pixel lines are this wide (the terrain twice).
constexpr double kPrintedLineMm = 0.18;

// Model texts and captions are UTF-8.
QString Q(const std::string& utf8) { return QString::fromStdString(utf8); }

// Maps the app's paper to Qt's page size; a value outside the switch falls back to A4.
QPageSize::PageSizeId PageSizeOf(Paper paper) {
  switch (paper) {
    case Paper::A4: return QPageSize::A4;
    case Paper::A3: return QPageSize::A3;
    case Paper::A2: return QPageSize::A2;
    case Paper::A1: return QPageSize::A1;
    case Paper::A0: return QPageSize::A0;
  }
  return QPageSize::A4;
}

// The sheets of a print on a QPrinter whose whole page is addressable.
class PrinterSheets final : public SheetSurface {
 public:
  // unitsPerMm_ is the printer's dots per inch over 25.4: at 1200 dpi one millimetre is about 47.2
  // device units.
  PrinterSheets(QPrinter& printer, QPainter& painter)
      : printer_(printer), painter_(painter), unitsPerMm_(printer.resolution() / 25.4) {}
  void NextSheet() override { printer_.newPage(); }
  void Clip(const SheetArea& a) override {
    // Sheet areas come in millimetres from the paper's corner; scaling them holds because PrintTo
    // sets the printer to full page.
    painter_.setClipRect(QRectF(a.left * unitsPerMm_, a.top * unitsPerMm_, a.width * unitsPerMm_,
                                a.height * unitsPerMm_));
  }
  void Unclip() override { painter_.setClipping(false); }
  std::unique_ptr<PicturePainter> Painter(const PictureMapping& mm) override {
    // The mapping in millimetres is rescaled to device units, and a one-pixel line of the look
    // becomes kPrintedLineMm, about 8.5 units at 1200 dpi.
    return std::make_unique<QtPicturePainter>(painter_, InSurfaceUnits(mm, unitsPerMm_),
                                              kPrintedLineMm * unitsPerMm_, 1);
  }

 private:
  QPrinter& printer_;
  QPainter& painter_;
  double unitsPerMm_;
};

}  // namespace

// The four main actions are made in the initialiser list, so they come first on the toolbar in
// this order; their texts are set later by Retranslate.
PictureWindow::PictureWindow(QWidget* owner, Translator translate, app::MessagePort& messages)
    : QWidget(owner, Qt::Window),
      translate_(std::move(translate)),
      messages_(messages),
      toolBar_(new QToolBar(this)),
      fitAction_(toolBar_->addAction(QString())),
      saveAction_(toolBar_->addAction(QString())),
      copyAction_(toolBar_->addAction(QString())),
      printAction_(toolBar_->addAction(QString())),
      view_(new PictureView(this)) {
  setObjectName(QStringLiteral("pictureWindow"));
  // The page view's controls, shown with it.
  toolBar_->addSeparator();
  // The sheet view's toggle stays visible; the controls added after it are the ones hidden with
  // the sheet view.
  sheetsAction_ = toolBar_->addAction(QString());
  sheetsAction_->setObjectName(QStringLiteral("sheetsAction"));
  sheetsAction_->setCheckable(true);
  paperLabel_ = new QLabel(toolBar_);
  paperBox_ = new QComboBox(toolBar_);
  paperBox_->setObjectName(QStringLiteral("paperBox"));
  // The combo's rows follow app::kPagePapers, so a row converts to a paper with app::PaperAt and
  // back with app::IndexOfPaper.
  for (const Paper paper : app::kPagePapers) paperBox_->addItem(Q(app::PaperName(paper)));
  fitBox_ = new QCheckBox(toolBar_);
  fitBox_->setObjectName(QStringLiteral("fitBox"));
  sheetLabel_ = new QLabel(toolBar_);
  sheetLabel_->setObjectName(QStringLiteral("sheetLabel"));
  sheetLabel_->setMinimumWidth(90);
  sheetLabel_->setAlignment(Qt::AlignCenter);
  // pageActions_ collects every action that ShowSheets shows and hides together.
  pageActions_ << toolBar_->addSeparator() << toolBar_->addWidget(paperLabel_)
               << toolBar_->addWidget(paperBox_) << toolBar_->addWidget(fitBox_);
  previousAction_ = toolBar_->addAction(QStringLiteral("\u25C0"));
  pageActions_ << previousAction_ << toolBar_->addWidget(sheetLabel_);
  nextAction_ = toolBar_->addAction(QStringLiteral("\u25B6"));
  pageActions_ << nextAction_;
  previousAction_->setObjectName(QStringLiteral("previousSheetAction"));
  nextAction_->setObjectName(QStringLiteral("nextSheetAction"));
  // The platform's page keys turn sheets as the two arrows do.
  previousAction_->setShortcut(QKeySequence::MoveToPreviousPage);
  nextAction_->setShortcut(QKeySequence::MoveToNextPage);
  for (QAction* action : pageActions_) action->setVisible(false);
  // The sheet view takes the same layout slot as the drawing and starts hidden.
  sheets_ = new SheetView(this);
  sheets_->hide();
  connect(sheetsAction_, &QAction::toggled, this, &PictureWindow::ShowSheets);
  // activated fires only on the user's choice, so ChoosePaper setting the index does not come back
  // here.
  connect(paperBox_, &QComboBox::activated, this, [this](int index) {
    ChoosePaper(app::PaperAt(index), fitBox_->isChecked());
  });
  // toggled also fires on programmatic changes; ChoosePaper blocks the box's signals while it sets
  // it.
  connect(fitBox_, &QCheckBox::toggled, this, [this](bool fit) {
    ChoosePaper(app::PaperAt(paperBox_->currentIndex()), fit);
  });
  connect(previousAction_, &QAction::triggered, this, [this] { TurnSheet(false); });
  connect(nextAction_, &QAction::triggered, this, [this] { TurnSheet(true); });
  toolBar_->setObjectName(QStringLiteral("pictureToolBar"));
  fitAction_->setObjectName(QStringLiteral("fitAction"));
  saveAction_->setObjectName(QStringLiteral("saveAction"));
  copyAction_->setObjectName(QStringLiteral("copyAction"));
  printAction_->setObjectName(QStringLiteral("printAction"));
  saveAction_->setShortcut(QKeySequence::Save);
  copyAction_->setShortcut(QKeySequence::Copy);
  printAction_->setShortcut(QKeySequence::Print);
  connect(fitAction_, &QAction::triggered, view_, &PictureView::Fit);
  connect(saveAction_, &QAction::triggered, this, &PictureWindow::SaveAs);
  connect(copyAction_, &QAction::triggered, this, &PictureWindow::CopyToClipboard);
  connect(printAction_, &QAction::triggered, this, &PictureWindow::Print);

  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->setSpacing(0);
  layout->addWidget(toolBar_);
  layout->addWidget(view_, 1);
  layout->addWidget(sheets_, 1);
  // Starts at 1000 by 560 but never over nine tenths of the screen's free area: a free area of 800
  // by 600 gives 720 by 540.
  QSize size(kStartWidth, kStartHeight);
  if (const QScreen* screen = QGuiApplication::primaryScreen()) {
    const QRect free = screen->availableGeometry();
    size = size.boundedTo(free.size() * 9 / 10);
    resize(size);
    // Centred after the resize, since rect() must already hold the new size.
    move(free.center() - rect().center());
  } else {
    resize(size);
  }
  Retranslate();
}

void PictureWindow::Retranslate() {
  // CaptionsOfPictures is told whether PdfBuilt, the same test SaveAs uses to offer PDF.
  captions_ = app::CaptionsOfPictures(translate_, PdfBuilt());
  // Sheet words belong to the style, so sheets painted after this use the new language.
  style_.words = captions_.sheetWords;
  fitAction_->setText(Q(captions_.fit));
  saveAction_->setText(Q(captions_.saveAs));
  copyAction_->setText(Q(captions_.copy));
  printAction_->setText(Q(captions_.print));
  sheetsAction_->setText(Q(captions_.sheetView));
  sheetsAction_->setToolTip(Q(captions_.sheetView));
  // The trailing space keeps the label off the paper combo.
  paperLabel_->setText(Q(captions_.paper) + QLatin1Char(' '));
  fitBox_->setText(Q(captions_.oneSheet));
  previousAction_->setToolTip(Q(captions_.previousSheet));
  nextAction_->setToolTip(Q(captions_.nextSheet));
  view_->SetPreparingText(Q(captions_.preparing));
}

void PictureWindow::ShowSheets(bool on) {
  if (sheetsAction_->isChecked() != on) sheetsAction_->setChecked(on);  // comes back here
  for (QAction* action : pageActions_) action->setVisible(on);
  // The drawing or its sheets in the same place.
  view_->setVisible(!on);
  sheets_->setVisible(on);
  fitAction_->setEnabled(!on);
  // The wait cursor is pushed just around pageView_'s work and restored right after, keeping the
  // pair balanced.
  QApplication::setOverrideCursor(Qt::WaitCursor);
  pageView_.Show(on, view_->picture(), style_);
  QApplication::restoreOverrideCursor();
  // Label, arrows and sheet are refreshed whether the view was turned on or off.
  ShowCurrentSheet();
}

void PictureWindow::ChoosePaper(Paper paper, bool fit) {
  // Blocking both controls keeps the changes below from reentering ChoosePaper through the lambdas
  // connected in the constructor.
  const QSignalBlocker paperQuiet(paperBox_), fitQuiet(fitBox_);
  paperBox_->setCurrentIndex(app::IndexOfPaper(paper));
  fitBox_->setChecked(fit);
  QApplication::setOverrideCursor(Qt::WaitCursor);
  pageView_.Choose(paper, fit, view_->picture(), style_);
  QApplication::restoreOverrideCursor();
  ShowCurrentSheet();
}

void PictureWindow::TurnSheet(bool forward) {
  // Turn reports whether the sheet changed; at either end nothing is redrawn.
  if (pageView_.Turn(forward)) ShowCurrentSheet();
}

void PictureWindow::ShowCurrentSheet() {
  sheetLabel_->setText(Q(pageView_.Label()));
  previousAction_->setEnabled(pageView_.CanGoBack());
  nextAction_->setEnabled(pageView_.CanGoForward());
  const app::SheetPages& pages = pageView_.Pages();
  // With no pages, the page view's refusal text takes the sheet's place.
  if (pages.Count() > 0) {
    sheets_->ShowSheet(view_->picture(), style_, pages.Layout(), pages.Current());
  } else {
    sheets_->ShowText(Q(pageView_.Refusal()));
  }
}

void PictureWindow::Show(Picture picture, PictureStyle style, const QString& title) {
  setWindowTitle(title);
  Retranslate();  // the main window's language may have changed
  style.words = captions_.sheetWords;  // the sheets in the window's language
  style_ = style;
  // Laid out before the picture is fitted to the view's size.
  if (!isVisible()) show();
  // From here on the drawing view holds the picture, and every other reader takes it back through
  // view_->picture().
  view_->SetPicture(std::move(picture), std::move(style));
  // The sheet view gets the new picture too, but is repainted only while shown.
  pageView_.Replace(view_->picture(), style_);
  if (pageView_.Shown()) ShowCurrentSheet();
  // showNormal restores a minimised window before it is raised and focused.
  showNormal();
  raise();
  activateWindow();
}

void PictureWindow::Complain(const std::string& message, const std::string& reason) {
  // QString::arg fills the lowest-numbered %n marker of message with the reason; the result goes
  // back to UTF-8 for the port.
  messages_.ShowError(Q(message).arg(QString::fromStdString(reason)).toStdString());
}

void PictureWindow::SaveAs() {
  QStringList filters{QStringLiteral("PNG (*.png)"), QStringLiteral("SVG (*.svg)")};
  if (PdfBuilt()) filters << QStringLiteral("PDF (*.pdf)");
  // The proposed path is asked for in PNG, the first filter offered.
  const std::filesystem::path proposed = app::ProposedPicturePath(style_, app::PictureFormat::Png);
  QString title = Q(captions_.saveTitle);
  // A non-empty cannotSave caption is appended to the dialog's title after a dash.
  if (!captions_.cannotSave.empty()) title += QStringLiteral(" — ") + Q(captions_.cannotSave);
  QString chosen;
  QString path = QFileDialog::getSaveFileName(this, title, Q(PathToUtf8(proposed)),
                                              filters.join(QStringLiteral(";;")), &chosen);
  // An empty path means the dialog was cancelled.
  if (path.isEmpty()) return;
  // Example: path "profile" with filter "SVG (*.svg)": indexOf("*.") is 5, mid from 6 takes four
  // characters, ".svg", giving "profile.svg".
  if (!app::FormatOfPath(PathFromUtf8(path.toStdString()))) {
    // No known extension: the chosen filter's.
    path += chosen.mid(chosen.indexOf(QLatin1String("*.")) + 1, 4);
  }
  SaveTo(path);
}

// Returns whether the file was written; failures are shown as an error, never thrown.
bool PictureWindow::SaveTo(const QString& path) {
  const std::filesystem::path file = PathFromUtf8(path.toStdString());
  // A path without a known extension is written as PNG.
  const auto format = app::FormatOfPath(file).value_or(app::PictureFormat::Png);
  try {
    app::SavePicture(view_->picture(), style_, format, file);
    return true;
  } catch (const PerfilError& e) {
    // PerfilError reasons go through Utf8FromCp1252 before they join the UTF-8 message.
    Complain(captions_.saveFailed, Utf8FromCp1252(e.reason()));
    return false;
  } catch (const std::exception& e) {
    Complain(captions_.saveFailed, e.what());
    return false;
  }
}

void PictureWindow::CopyToClipboard() {
  // The mime data stays owned here until release hands it to the clipboard, so an exception before
  // that still frees it.
  auto mime = std::make_unique<QMimeData>();
  try {
    // The image documents take, as saved; SVG for the programs that take vectors.
    const std::string png = PngImage(view_->picture(), style_, kDefaultPngWidth);
    // The PNG bytes are decoded back into a QImage, since setImageData takes an image rather than
    // a file.
    mime->setImageData(QImage::fromData(reinterpret_cast<const uchar*>(png.data()),
                                        static_cast<int>(png.size()), "PNG"));
  } catch (const PerfilError&) {
    // No cairo here: the view's own painting instead.
    mime->setImageData(view_->grab().toImage());
  }
  // SVG is set beside the image in both cases, under its MIME type.
  const std::string svg = SvgDocument(view_->picture(), style_);
  mime->setData(QStringLiteral("image/svg+xml"), QByteArray(svg.data(), static_cast<qsizetype>(svg.size())));
  QGuiApplication::clipboard()->setMimeData(mime.release());
}

void PictureWindow::Print() {
  // The paper and the fit of the page view, so that what it shows is printed.
  const Paper paper = pageView_.ChosenPaper();
  QPrinter printer(QPrinter::HighResolution);
  printer.setPageSize(QPageSize(PageSizeOf(paper)));
  // Landscape is only the proposal; PrintTo turns the paper when the layout lies the other way.
  printer.setPageOrientation(QPageLayout::Landscape);
  // Our part of the dialog: at the drawing's scale or on one sheet.
  auto* choice = new QWidget;
  choice->setObjectName(QStringLiteral("scaleTab"));
  choice->setWindowTitle(Q(captions_.scaleTab));
  // One of these two buttons is checked from pageView_.Fitted, so the dialog proposes what the
  // sheet view shows; the checked one is read after exec.
  auto* atScale = new QRadioButton(Q(captions_.atScale), choice);
  auto* oneSheet = new QRadioButton(Q(captions_.oneSheet), choice);
  atScale->setObjectName(QStringLiteral("atScale"));
  oneSheet->setObjectName(QStringLiteral("oneSheet"));
  (pageView_.Fitted() ? oneSheet : atScale)->setChecked(true);
  auto* layout = new QVBoxLayout(choice);
  layout->addWidget(atScale);
  layout->addWidget(oneSheet);
  layout->addStretch(1);
  QPrintDialog dialog(&printer, this);
  dialog.setOptionTabs({choice});
  // The page range counts the sheets of the print on the paper proposed; a
  // range past the sheets of the paper chosen is cut to them.
  const QRectF sheet = printer.pageLayout().fullRect(QPageLayout::Millimeter);
  // Counted on the proposed paper's full rectangle in millimetres, 297 by 210 for landscape A4.
  const int sheets = app::PrintSheetCount(view_->picture(), style_, {sheet.width(), sheet.height()},
                                          pageView_.Fitted());
  // A count of zero leaves the dialog's own page range untouched.
  if (sheets > 0) {
    dialog.setOption(QAbstractPrintDialog::PrintPageRange, true);
    dialog.setMinMax(1, sheets);
    printer.setFromTo(1, sheets);
  }
  // On cancel nothing is printed; otherwise printer holds the user's paper, orientation and range.
  if (dialog.exec() != QDialog::Accepted) return;
  // oneSheet is read after exec, so the user's choice on our tab decides the fit.
  PrintTo(printer, oneSheet->isChecked());
}

// Returns whether the print went through; failures are shown as an error, never thrown.
bool PictureWindow::PrintTo(QPrinter& printer, bool fit) {
  try {
    printer.setFullPage(true);  // millimetres from the paper's corner
    // The paper chosen in the dialog, which may differ from the one proposed.
    const QRectF paper = printer.pageLayout().fullRect(QPageLayout::Millimeter);
    SheetLayout layout =
        app::PrintSheets(view_->picture(), style_, {paper.width(), paper.height()}, fit);
    // The sheets may lie the other way round, where that takes fewer.
    if ((layout.size.width > layout.size.height) != (paper.width() > paper.height())) {
      // Flipping makes the paper's long side match the layout's: a layout 210 wide by 297 high on
      // landscape A4 (297 by 210) turns the printer to portrait.
      printer.setPageOrientation(printer.pageLayout().orientation() == QPageLayout::Landscape
                                     ? QPageLayout::Portrait
                                     : QPageLayout::Landscape);
    }
    // Only when the user chose a page range does KeepSheetRange get its bounds, 1-based as the
    // dialog gives them.
    if (printer.printRange() == QPrinter::PageRange) {
      app::KeepSheetRange(layout, printer.fromPage(), printer.toPage());
    }
    QPainter painter;
    // A printer that cannot be opened becomes a std::runtime_error, reported below as a print
    // failure.
    if (!painter.begin(&printer)) throw std::runtime_error("the printer could not be opened");
    PrinterSheets sheets(printer, painter);
    // PaintSheets works through PrinterSheets for each new page, clip and painter, all in the
    // printer's device units.
    PaintSheets(view_->picture(), style_, layout, sheets);
    // Ending the painter finishes the print job.
    painter.end();
    return true;
  } catch (const PerfilError& e) {
    Complain(captions_.printFailed, Utf8FromCp1252(e.reason()));
    return false;
  } catch (const std::exception& e) {
    Complain(captions_.printFailed, e.what());
    return false;
  }
}

}  // namespace perfil::ui
