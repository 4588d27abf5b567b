// The picture window's toolbar on the Qt window: its captions in the three
// languages, the files it saves (what perfil-batch writes for the same run),
// the clipboard's forms, and a print through a PDF printer read back with
// poppler.
#include <gtest/gtest.h>

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QApplication>
#include <QClipboard>
#include <QGuiApplication>
#include <QImage>
#include <QLabel>
#include <QMimeData>
#include <QPrinter>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QTabWidget>
#include <QTest>
#include <QTimer>
#include <QToolBar>
#include <cstdio>
#include <cstdlib>
#include <regex>

#include "picture/png_writer.h"
#include "picture/svg_writer.h"
#include "ui/picture_view.h"
#include "ui/picture_window.h"
#include "ui/sheet_view.h"
#include "ui/wait_for_run.h"
#include "ui_test_support.h"

namespace perfil::ui {
namespace {

namespace fs = std::filesystem;
using perfil::testing::ReadBytes;
using perfil::testing::WriteBytes;
using testing::Find;
using testing::WindowFixture;

// Writes terrain 2, starts the window, sets the language, and presses Button3, waiting for the run
// to finish. Any message from the run fails the test and is printed. The language is set before
// the run, so the picture window is built in it.
PictureWindow& Preview(WindowFixture& fixture, Language language = Language::Portuguese) {
  WriteBytes(fixture.Exchange().TerrainFile(), testing::TerrainFile(2));
  MainWindow& window = fixture.Start();
  window.Model().SetLanguage(language);
  QTest::mouseClick(Find<QPushButton>(window, "Button3"), Qt::LeftButton);
  WaitForRun(window);
  EXPECT_TRUE(fixture.boxes.texts.isEmpty()) << fixture.boxes.texts.join(QLatin1Char('\n')).toStdString();
  return *window.Pictures();
}

// "Visualizar" of the bundled example's profile: two sheets on A4.
PictureWindow& ExamplePreview(WindowFixture& fixture) {
  // The example's files sit beside PERFIL_EXAMPLE_LANDXML. With default options, copy_file throws
  // if the target exists, so this needs a fresh fixture, before Start.
  const fs::path examples = fs::path(PERFIL_EXAMPLE_LANDXML).parent_path();
  fs::copy_file(examples / "dtm.tri", fixture.Exchange().TerrainFile());
  fs::copy_file(examples / "perfil.cfg", fixture.Exchange().SettingsFile());
  fixture.capacities = Capacities{};  // its 4000 triangles
  MainWindow& window = fixture.Start();
  QTest::mouseClick(Find<QPushButton>(window, "Button3"), Qt::LeftButton);
  WaitForRun(window);
  EXPECT_TRUE(fixture.boxes.texts.isEmpty()) << fixture.boxes.texts.join(QLatin1Char('\n')).toStdString();
  return *window.Pictures();
}

// Runs the command through the shell via popen and returns all of its standard output, read in
// chunks of 4096 bytes. It returns empty when popen fails or the command prints nothing, which is
// how "command -v pdfinfo" is used to detect a missing tool.
std::string Output(const std::string& command) {
  std::string out;
  if (FILE* pipe = popen(command.c_str(), "r")) {
    char buf[4096];
    // fread returns 0 at end of file or on error, which ends the loop.
    for (std::size_t n; (n = fread(buf, 1, sizeof buf, pipe)) > 0;) out.append(buf, n);
    pclose(pipe);
  }
  return out;
}

TEST(PictureActions, TheToolbarSpeaksTheWindowsLanguage) {
  struct Case {
    Language language;
    const char *fit, *save, *copy, *print;
  };
  // Each language gets its own fixture and preview, so the toolbar is built fresh in that
  // language.
  for (const Case& c : {Case{Language::Portuguese, "Ajustar", "Salvar como…", "Copiar", "Imprimir…"},
                        Case{Language::Spanish, "Ajustar", "Guardar como…", "Copiar", "Imprimir…"},
                        Case{Language::English, "Fit", "Save as…", "Copy", "Print…"}}) {
    WindowFixture fixture;
    PictureWindow& pictures = Preview(fixture, c.language);
    EXPECT_TRUE(pictures.ToolBar().isVisible());
    EXPECT_EQ(Find<QAction>(pictures, "fitAction")->text(), QString::fromUtf8(c.fit));
    EXPECT_EQ(Find<QAction>(pictures, "saveAction")->text(), QString::fromUtf8(c.save));
    EXPECT_EQ(Find<QAction>(pictures, "copyAction")->text(), QString::fromUtf8(c.copy));
    EXPECT_EQ(Find<QAction>(pictures, "printAction")->text(), QString::fromUtf8(c.print));
  }
}

TEST(PictureActions, FitBringsTheWholeDrawingBack) {
  WindowFixture fixture;
  PictureWindow& pictures = Preview(fixture);
  // After Preview the view is at its fitted scale. A fourfold zoom at (10,10) changes it, and Fit
  // must restore the same value.
  const double fitted = pictures.View().scale();
  pictures.View().ZoomAt({10, 10}, 4);
  EXPECT_NE(pictures.View().scale(), fitted);
  Find<QAction>(pictures, "fitAction")->trigger();
  EXPECT_DOUBLE_EQ(pictures.View().scale(), fitted);
}

TEST(PictureActions, SavedFilesAreWhatPerfilBatchWritesForTheSameRun) {
  WindowFixture fixture;
  PictureWindow& pictures = Preview(fixture);
  // The drawing file named in the style is the exchange's profile drawing path.
  EXPECT_EQ(pictures.Style().drawingFile, fixture.Exchange().ProfileDrawing().string());
  const fs::path saved = fixture.dir.path() / "saved";
  fs::create_directories(saved);
  // Each format is saved to its own file. PDF is only checked for its header, since perfil-batch
  // is not asked to write one.
  for (const char* name : {"p.svg", "p.png", "p.pdf"}) {
    ASSERT_TRUE(pictures.SaveTo(QString::fromStdString((saved / name).string()))) << name;
  }
  const std::string batch = PERFIL_BATCH_PROGRAM;
  // The paths are quoted for the shell, and output is discarded, so only the exit status of 0 is
  // checked.
  const std::string command = batch + " --dir '" + fixture.Exchange().dir.string() + "' --svg '" +
                              (saved / "b.svg").string() + "' --png '" + (saved / "b.png").string() +
                              "' --no-dxf >/dev/null 2>&1";
  ASSERT_EQ(std::system(command.c_str()), 0) << command;
  // Byte-for-byte equality means the window and perfil-batch produce identical SVG and PNG for the
  // same exchange directory.
  EXPECT_EQ(ReadBytes(saved / "p.svg"), ReadBytes(saved / "b.svg"));
  EXPECT_EQ(ReadBytes(saved / "p.png"), ReadBytes(saved / "b.png"));
  EXPECT_TRUE(ReadBytes(saved / "p.pdf").starts_with("%PDF-"));
  // Neither the saves nor the run leave the profile drawing on disk.
  EXPECT_FALSE(fs::exists(fixture.Exchange().ProfileDrawing())) << "saving writes no drawing";
}

TEST(PictureActions, CopyOffersAnImageAndTheSvg) {
  WindowFixture fixture;
  PictureWindow& pictures = Preview(fixture);
  Find<QAction>(pictures, "copyAction")->trigger();
  // The clipboard is expected to hold an image at the default PNG width, and an SVG whose bytes
  // equal SvgDocument for the view's picture and style.
  const QMimeData* mime = QGuiApplication::clipboard()->mimeData();
  ASSERT_NE(mime, nullptr);
  EXPECT_TRUE(mime->hasImage());
  const QImage image = qvariant_cast<QImage>(mime->imageData());
  EXPECT_EQ(image.width(), kDefaultPngWidth);
  const QByteArray svg = mime->data(QStringLiteral("image/svg+xml"));
  EXPECT_EQ(svg.toStdString(), SvgDocument(pictures.View().picture(), pictures.Style()));
}

TEST(PictureActions, ThePrintDialogHasOurScalePage) {
  WindowFixture fixture;
  PictureWindow& pictures = Preview(fixture, Language::English);
  QString title, atScale, oneSheet;
  bool atScaleChosen = false;
  // Runs inside the print dialog's modal loop. Widgets are looked up by object name, and one that
  // is missing leaves its string empty or false so that the expectations fail. close() dismisses
  // the dialog without printing.
  QTimer::singleShot(0, [&] {
    QWidget* dialog = QApplication::activeModalWidget();
    ASSERT_NE(dialog, nullptr);
    if (auto* page = dialog->findChild<QWidget*>(QStringLiteral("scaleTab"))) title = page->windowTitle();
    if (auto* b = dialog->findChild<QRadioButton*>(QStringLiteral("atScale"))) {
      atScale = b->text();
      atScaleChosen = b->isChecked();
    }
    if (auto* b = dialog->findChild<QRadioButton*>(QStringLiteral("oneSheet"))) oneSheet = b->text();
    dialog->close();
  });
  Find<QAction>(pictures, "printAction")->trigger();
  EXPECT_EQ(title, QStringLiteral("Scale"));
  EXPECT_EQ(atScale, QStringLiteral("At the drawing's scale (several sheets)"));
  EXPECT_EQ(oneSheet, QStringLiteral("Fit to one sheet"));
  // At scale is the default choice.
  EXPECT_TRUE(atScaleChosen) << "at the drawing's scale unless the user chooses";
}

// The texts of a dialog's buttons, labels and tabs, without their "&".
QStringList WordsOf(const QWidget& dialog) {
  QStringList words;
  for (const auto* button : dialog.findChildren<QAbstractButton*>()) words << button->text();
  for (const auto* label : dialog.findChildren<QLabel*>()) words << label->text();
  for (const auto* tabs : dialog.findChildren<QTabWidget*>()) {
    for (int i = 0; i < tabs->count(); ++i) words << tabs->tabText(i);
  }
  // Mnemonic marks are removed from every string, so "&Save" compares as "Save".
  words.replaceInStrings(QStringLiteral("&"), QString());
  return words;
}

// Qt's own save and print dialogs in the window's language (Debian's
// translations of Qt), read from their widgets; the print dialog's page
// range runs over the drawing's sheets.
TEST(PictureActions, QtsDialogsSpeakTheWindowsLanguage) {
  const struct {
    Language language;
    const char* save;      // the save dialog's button
    const char* fileName;  // and its label
    const char* copies;    // the print dialog's first tab
    const char* scale;     // our page
  } rows[] = {{Language::Portuguese, "Salvar", "Nome do arquivo:", "Cópias", "Escala"},
              {Language::Spanish, "Guardar", "Nombre de fichero:", "Copias", "Escala"},
              {Language::English, "Save", "File name:", "Copies", "Scale"}};
  for (const auto& row : rows) {
    SCOPED_TRACE(row.save);
    WindowFixture fixture;
    PictureWindow& pictures = Preview(fixture, row.language);
    QStringList saveWords;
    // The save dialog is read inside its own loop and then closed.
    QTimer::singleShot(0, [&] {
      QWidget* dialog = QApplication::activeModalWidget();
      ASSERT_NE(dialog, nullptr);
      saveWords = WordsOf(*dialog);
      dialog->close();
    });
    Find<QAction>(pictures, "saveAction")->trigger();
    EXPECT_TRUE(saveWords.contains(QString::fromUtf8(row.save))) << saveWords.join(QLatin1Char('|')).toStdString();
    EXPECT_TRUE(saveWords.contains(QString::fromUtf8(row.fileName)))
        << saveWords.join(QLatin1Char('|')).toStdString();

    QStringList printWords;
    int from = 0, to = 0, last = 0;
    // The print dialog's page range is read from the spin boxes named "from" and "to". A box that
    // is not found leaves its value at 0.
    QTimer::singleShot(0, [&] {
      QWidget* dialog = QApplication::activeModalWidget();
      ASSERT_NE(dialog, nullptr);
      printWords = WordsOf(*dialog);
      if (auto* box = dialog->findChild<QSpinBox*>(QStringLiteral("from"))) from = box->value();
      if (auto* box = dialog->findChild<QSpinBox*>(QStringLiteral("to"))) {
        to = box->value();
        last = box->maximum();
      }
      dialog->close();
    });
    Find<QAction>(pictures, "printAction")->trigger();
    EXPECT_TRUE(printWords.contains(QString::fromUtf8(row.copies))) << printWords.join(QLatin1Char('|')).toStdString();
    EXPECT_TRUE(printWords.contains(QString::fromUtf8(row.scale))) << printWords.join(QLatin1Char('|')).toStdString();
    // The expected sheet count is PrintSheets on A4 landscape at scale. The range must run from 1
    // to that count, and the "to" box's maximum must be that count too.
    const auto sheets = static_cast<int>(
        app::PrintSheets(pictures.View().picture(), pictures.Style(), Landscape(Paper::A4), false)
            .sheets.size());
    EXPECT_EQ(from, 1);
    EXPECT_EQ(to, sheets);
    EXPECT_EQ(last, sheets);
  }
}

TEST(PictureActions, PrintsEverySheetThroughAPdfPrinter) {
  // Skipped when pdfinfo is not on the path, since the PDF can then not be read back.
  if (Output("command -v pdfinfo").empty()) GTEST_SKIP() << "poppler-utils is not installed";
  WindowFixture fixture;
  PictureWindow& pictures = Preview(fixture);
  // One PDF at the drawing's scale and one fitted, each printed on A4 landscape. Each is compared
  // with PrintSheets for the same paper and choice.
  for (const bool fit : {false, true}) {
    const fs::path pdf = fixture.dir.path() / (fit ? "fit.pdf" : "scale.pdf");
    QPrinter printer(QPrinter::HighResolution);
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName(QString::fromStdString(pdf.string()));
    printer.setPageSize(QPageSize(QPageSize::A4));
    printer.setPageOrientation(QPageLayout::Landscape);
    ASSERT_TRUE(pictures.PrintTo(printer, fit));
    const SheetLayout expected = app::PrintSheets(pictures.View().picture(), pictures.Style(),
                                                  Landscape(Paper::A4), fit);
    const std::string info = Output("pdfinfo '" + pdf.string() + "'");
    // The trailing newline anchors the count, so 2 pages does not match a reported 20.
    EXPECT_TRUE(std::regex_search(info, std::regex("Pages: +" + std::to_string(expected.sheets.size()) + "\n")))
        << info;
    // A4 as the sheets lie (turned upright where that takes fewer): 297 x
    // 210 mm is 841.89 x 595.28 pt, which Qt rounds.
    const bool across = expected.size.width > expected.size.height;
    // across picks which side comes first in the reported page size.
    EXPECT_TRUE(std::regex_search(info, std::regex(across ? "Page size: +84[12][.0-9]* x 595[.0-9]* pts"
                                                          : "Page size: +595[.0-9]* x 84[12][.0-9]* pts")))
        << info;
    const std::string text = Output("pdftotext -layout '" + pdf.string() + "' -");
    const std::string count = std::to_string(expected.sheets.size());
    // The first sheet's footer reads "Folha 1/N", where N is the expected sheet count.
    EXPECT_NE(text.find("Folha 1/" + count), std::string::npos) << text;
    // At scale the run's scales; fitted, the scale that holds on the sheet.
    EXPECT_EQ(text.find("H 1:500 V 1:50") != std::string::npos, !fit) << text;
    EXPECT_NE(text.find("H 1:"), std::string::npos) << text;
    // The drawing's file (Qt sets "fi" as a ligature, which the reader keeps).
    EXPECT_NE(text.find(".DXF"), std::string::npos) << text;
  }
}

TEST(PictureActions, ThePageViewShowsTheSheetsOfThePrintPageByPage) {
  WindowFixture fixture;
  // The example gives at least two A4 sheets, so paging can be tested.
  PictureWindow& pictures = ExamplePreview(fixture);
  EXPECT_FALSE(pictures.Sheets().isVisible());
  // sheetsAction toggles between the picture view and the sheet view. The paperBox appears only
  // with the sheets.
  Find<QAction>(pictures, "sheetsAction")->trigger();
  EXPECT_TRUE(pictures.Sheets().isVisible());
  EXPECT_FALSE(pictures.View().isVisible());
  EXPECT_TRUE(Find<QComboBox>(pictures, "paperBox")->isVisible());
  const SheetLayout a4 =
      app::PrintSheets(pictures.View().picture(), pictures.Style(), Landscape(Paper::A4), false);
  ASSERT_EQ(pictures.Pages().Count(), a4.sheets.size());
  ASSERT_GE(a4.sheets.size(), 2u);
  auto* label = Find<QLabel>(pictures, "sheetLabel");
  const QString count = QString::number(a4.sheets.size());
  EXPECT_EQ(label->text(), QStringLiteral("Folha 1/") + count);
  // On the first sheet, Previous is disabled. After Next, the label reads "Folha 2/N" and Previous
  // is enabled.
  EXPECT_FALSE(Find<QAction>(pictures, "previousSheetAction")->isEnabled());
  Find<QAction>(pictures, "nextSheetAction")->trigger();
  EXPECT_EQ(label->text(), QStringLiteral("Folha 2/") + count);
  EXPECT_TRUE(Find<QAction>(pictures, "previousSheetAction")->isEnabled());

  // The sheet drawn: white paper on grey, the drawing and its title block on it.
  pictures.Sheets().resize(800, 600);
  const QImage image = pictures.Sheets().grab().toImage();
  const QPointF corner = pictures.Sheets().SheetCorner();
  const double mm = pictures.Sheets().PixelsPerMm();
  EXPECT_NE(image.pixel(2, 2), qRgb(255, 255, 255)) << "grey around the sheet";
  int dark = 0;
  // Only the area more than 9 mm inside the sheet on each side is scanned. The far bounds take the
  // corner offset from the image size, which assumes that the sheet is centred.
  for (int y = static_cast<int>(corner.y() + 9 * mm); y < image.height() - corner.y() - 9 * mm; ++y) {
    for (int x = static_cast<int>(corner.x() + 9 * mm); x < image.width() - corner.x() - 9 * mm; ++x) {
      dark += qGray(image.pixel(x, y)) < 128 ? 1 : 0;
    }
  }
  EXPECT_GT(dark, 500);

  // A1 holds the example's profile on one sheet; fitted, one sheet whatever the paper.
  auto* paper = Find<QComboBox>(pictures, "paperBox");
  // Index 3 is A1, as ChosenPaper confirms. activated is emitted by hand because setCurrentIndex
  // alone emits only currentIndexChanged.
  paper->setCurrentIndex(3);
  emit paper->activated(3);
  EXPECT_EQ(pictures.Pages().ChosenPaper(), Paper::A1);
  EXPECT_EQ(pictures.Pages().Count(), 1u);
  EXPECT_EQ(label->text(), QStringLiteral("Folha 1/1"));
  // Back to index 0. Then, with fitting on, there is one sheet whatever the paper.
  paper->setCurrentIndex(0);
  emit paper->activated(0);
  Find<QCheckBox>(pictures, "fitBox")->setChecked(true);
  EXPECT_TRUE(pictures.Pages().Fitted());
  EXPECT_EQ(pictures.Pages().Count(), 1u);

  // Triggering the action again returns to the picture view and hides the paper box.
  Find<QAction>(pictures, "sheetsAction")->trigger();
  EXPECT_TRUE(pictures.View().isVisible());
  EXPECT_FALSE(paper->isVisible());
}

// Prints a page range of 2 to 2 at scale on A4 landscape. The PDF must have one page, whose footer
// reads "Folha 2/N" and not "Folha 1/N".
TEST(PictureActions, PrintsOnlyTheSheetsOfThePageRange) {
  if (Output("command -v pdfinfo").empty()) GTEST_SKIP() << "poppler-utils is not installed";
  WindowFixture fixture;
  PictureWindow& pictures = ExamplePreview(fixture);
  const SheetLayout all =
      app::PrintSheets(pictures.View().picture(), pictures.Style(), Landscape(Paper::A4), false);
  ASSERT_GE(all.sheets.size(), 2u);
  const std::string count = std::to_string(all.sheets.size());
  const fs::path pdf = fixture.dir.path() / "second.pdf";
  QPrinter printer(QPrinter::HighResolution);
  printer.setOutputFormat(QPrinter::PdfFormat);
  printer.setOutputFileName(QString::fromStdString(pdf.string()));
  printer.setPageSize(QPageSize(QPageSize::A4));
  printer.setPageOrientation(QPageLayout::Landscape);
  printer.setPrintRange(QPrinter::PageRange);
  printer.setFromTo(2, 2);
  ASSERT_TRUE(pictures.PrintTo(printer, false));
  EXPECT_TRUE(std::regex_search(Output("pdfinfo '" + pdf.string() + "'"), std::regex("Pages: +1\n")));
  const std::string text = Output("pdftotext -layout '" + pdf.string() + "' -");
  EXPECT_NE(text.find("Folha 2/" + count), std::string::npos) << text;
  EXPECT_EQ(text.find("Folha 1/" + count), std::string::npos) << text;
}

}  // namespace
}  // namespace perfil::ui
