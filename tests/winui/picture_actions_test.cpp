// The picture window's menu on the Windows window: its captions in the three
// languages, the files it saves (the SVG perfil-batch writes, a PNG through
// GDI+), the clipboard's forms read back, and a print to a file where wine
// has a printer.
#include <gtest/gtest.h>
#include <windows.h>
// After windows.h, which it needs.
#include <winspool.h>

#include <cstring>
#include <filesystem>
#include <string>

#include "picture/png_writer.h"
#include "picture/svg_writer.h"
#include "winui/picture_files.h"
#include "winui/wide_text.h"
#include "winui_test_support.h"

namespace perfil::winui::testing {
namespace {

namespace fs = std::filesystem;
using app::StartMode;

std::string MenuText(HMENU menu, UINT item, UINT flag) {
  wchar_t text[200] = {};
  GetMenuStringW(menu, item, text, 200, flag);
  return Utf8FromWide(text);
}

PictureWindow& Preview(WindowFixture& f, char language) {
  f.WriteTerrain(2);
  f.WriteLanguage(language);
  f.Start(StartMode::Normal);
  f.Click(app::ControlId::Button3);
  EXPECT_TRUE(f.messages.texts.empty()) << f.messages.texts.front();
  return f.program->Pictures();
}

TEST(PictureActionsTest, TheMenuSpeaksTheWindowsLanguage) {
  const struct {
    char language;
    const char *fit, *save, *copy, *print, *atScale, *oneSheet;
  } rows[] = {{'0', "Ajustar", "Salvar como…", "Copiar", "Imprimir…",
               "Na escala do desenho (várias folhas)", "Ajustar a uma folha"},
              {'1', "Ajustar", "Guardar como…", "Copiar", "Imprimir…",
               "A la escala del dibujo (varias hojas)", "Ajustar a una hoja"},
              {'2', "Fit", "Save as…", "Copy", "Print…", "At the drawing's scale (several sheets)",
               "Fit to one sheet"}};
  for (const auto& row : rows) {
    SCOPED_TRACE(row.fit);
    WindowFixture f;
    PictureWindow& pictures = Preview(f, row.language);
    HMENU bar = GetMenu(pictures.Handle());
    ASSERT_NE(bar, nullptr);
    EXPECT_EQ(MenuText(bar, PictureWindow::kFit, MF_BYCOMMAND), row.fit);
    EXPECT_EQ(MenuText(bar, PictureWindow::kSaveAs, MF_BYCOMMAND), row.save);
    EXPECT_EQ(MenuText(bar, PictureWindow::kCopy, MF_BYCOMMAND), row.copy);
    EXPECT_EQ(MenuText(bar, 3, MF_BYPOSITION), row.print);
    EXPECT_EQ(MenuText(bar, PictureWindow::kPrintAtScale, MF_BYCOMMAND), row.atScale);
    EXPECT_EQ(MenuText(bar, PictureWindow::kPrintOneSheet, MF_BYCOMMAND), row.oneSheet);
    // This build writes no PDF, and its save dialog says so.
    EXPECT_NE(pictures.Captions().cannotSave.find("PDF"), std::string::npos);
    // "Ajustar" fits again after a zoom.
    const double fitted = pictures.Viewport().Scale();
    SendMessageW(pictures.Handle(), WM_MOUSEWHEEL, MAKEWPARAM(0, WHEEL_DELTA), MAKELPARAM(10, 10));
    SendMessageW(pictures.Handle(), WM_COMMAND, PictureWindow::kFit, 0);
    EXPECT_NEAR(pictures.Viewport().Scale(), fitted, fitted * 1e-9);
    f.CloseBox();
  }
}

TEST(PictureActionsTest, SavesTheSvgOfPerfilBatchAndAPngThroughGdiPlus) {
  WindowFixture f;
  PictureWindow& pictures = Preview(f, '0');
  EXPECT_EQ(fs::path(pictures.Style().drawingFile), f.Exchange().ProfileDrawing());
  const fs::path svg = f.dir.path() / "p.svg", png = f.dir.path() / "p.png";
  ASSERT_TRUE(pictures.SaveTo(svg.wstring()));
  ASSERT_TRUE(pictures.SaveTo(png.wstring()));
  EXPECT_EQ(perfil::testing::ReadBytes(svg), SvgDocument(pictures.Shown(), pictures.Style()));
  const std::string bytes = perfil::testing::ReadBytes(png);
  ASSERT_GT(bytes.size(), 33u);
  EXPECT_EQ(bytes.substr(0, 8), "\x89PNG\r\n\x1a\n");
  // The IHDR chunk: width and height, big-endian.
  auto word = [&](std::size_t at) {
    return (static_cast<unsigned char>(bytes[at]) << 24) | (static_cast<unsigned char>(bytes[at + 1]) << 16) |
           (static_cast<unsigned char>(bytes[at + 2]) << 8) | static_cast<unsigned char>(bytes[at + 3]);
  };
  const PngSize size = PngSizeFor(pictures.Shown(), kDefaultPngWidth);
  EXPECT_EQ(word(16), size.width);
  EXPECT_EQ(word(20), size.height);
  f.CloseBox();
}

TEST(PictureActionsTest, CopyPutsAMetafileAndABitmapOnTheClipboard) {
  WindowFixture f;
  PictureWindow& pictures = Preview(f, '0');
  ASSERT_TRUE(pictures.CopyToClipboard());
  ASSERT_TRUE(OpenClipboard(nullptr));
  EXPECT_TRUE(IsClipboardFormatAvailable(CF_ENHMETAFILE));
  EXPECT_TRUE(IsClipboardFormatAvailable(CF_BITMAP));
  auto* metafile = static_cast<HENHMETAFILE>(GetClipboardData(CF_ENHMETAFILE));
  ASSERT_NE(metafile, nullptr);
  ENHMETAHEADER header{};
  GetEnhMetaFileHeader(metafile, sizeof header, &header);
  // Vector records: a polyline or text each, far more than a bitmap's few.
  EXPECT_GT(header.nRecords, 50u);
  auto* bitmap = static_cast<HBITMAP>(GetClipboardData(CF_BITMAP));
  ASSERT_NE(bitmap, nullptr);
  BITMAP info{};
  GetObjectW(bitmap, sizeof info, &info);
  EXPECT_EQ(info.bmWidth, kDefaultPngWidth);
  CloseClipboard();
  f.CloseBox();
}

TEST(PictureActionsTest, PrintsEverySheetToAFileWhereWineHasAPrinter) {
  WindowFixture f;
  PictureWindow& pictures = Preview(f, '0');
  wchar_t name[256] = {};
  DWORD length = 256;
  if (!GetDefaultPrinterW(name, &length)) {
    // No printer (wine without CUPS): the sheet as the printer would get
    // it, through the same surface, on a bitmap of A4 at the screen's
    // resolution: the drawing within the area, the footer in its band.
    // The sheet lies the way the layout turned it, as the printer is turned.
    const SheetLayout layout = app::PrintSheets(pictures.Shown(), pictures.Style(), Landscape(Paper::A4), true);
    HDC screen = GetDC(nullptr);
    HDC memory = CreateCompatibleDC(screen);
    const int dpi = GetDeviceCaps(memory, LOGPIXELSX);
    const int width = static_cast<int>(layout.size.width / 25.4 * dpi),
              height = static_cast<int>(layout.size.height / 25.4 * dpi);
    HBITMAP bitmap = CreateCompatibleBitmap(screen, width, height);
    ReleaseDC(nullptr, screen);
    HGDIOBJ old = SelectObject(memory, bitmap);
    const RECT all{0, 0, width, height};
    FillRect(memory, &all, static_cast<HBRUSH>(GetStockObject(WHITE_BRUSH)));
    GdiSheets sheets(memory);
    PaintSheets(pictures.Shown(), pictures.Style(), layout, sheets);
    const auto mm = [dpi](double v) { return static_cast<int>(v / 25.4 * dpi); };
    int drawn = 0, foot = 0, margin = 0;
    for (int y = 0; y < height; y += 1) {
      for (int x = 0; x < width; x += 1) {
        if ((GetPixel(memory, x, y) & 0xFFFFFF) == 0xFFFFFF) continue;
        if (x < mm(kSheetMarginMm) - 1 || y < mm(kSheetMarginMm) - 1 || x > width - mm(kSheetMarginMm) + 1 ||
            y > height - mm(kSheetMarginMm) + 1) {
          ++margin;
        } else if (y > height - mm(kSheetMarginMm + kFooterBandMm)) {
          ++foot;
        } else {
          ++drawn;
        }
      }
    }
    SelectObject(memory, old);
    DeleteObject(bitmap);
    DeleteDC(memory);
    EXPECT_GT(drawn, 1000) << "the drawing in its area";
    EXPECT_GT(foot, 100) << "the footer and the label";
    EXPECT_EQ(margin, 0) << "nothing in the margin";
    f.CloseBox();
    GTEST_SKIP() << "wine has no printer here: one sheet painted on a bitmap instead";
  }
  HDC printer = CreateDCW(nullptr, name, nullptr, nullptr);
  ASSERT_NE(printer, nullptr);
  const fs::path out = f.dir.path() / "print.out";
  EXPECT_TRUE(pictures.PrintTo(printer, false, out.wstring()))
      << (f.messages.texts.empty() ? std::string() : f.messages.texts.back());
  DeleteDC(printer);
  EXPECT_GT(fs::file_size(out), 1000u);
  f.CloseBox();
}

}  // namespace
}  // namespace perfil::winui::testing
