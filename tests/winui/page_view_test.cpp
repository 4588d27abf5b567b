// The page view of the Windows picture window ("Folhas"): the sheets the
// print gets on the paper chosen, page by page, in the three languages,
// driven from the menu bar and the keys; the sheet painted white on grey
// with its drawing and title block. With PERFIL_SHEET_PICTURES naming a
// folder, each view painted (and the whole window, with its menu bar) is
// written there as a BMP file, to be looked at.
#include <gtest/gtest.h>
#include <windows.h>

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "app/page_view.h"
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

bool Enabled(HMENU menu, UINT item, UINT flag = MF_BYCOMMAND) {
  return (GetMenuState(menu, item, flag) & (MF_GRAYED | MF_DISABLED)) == 0;
}

bool Checked(HMENU menu, UINT item) {
  return (GetMenuState(menu, item, MF_BYCOMMAND) & MF_CHECKED) != 0;
}

void Command(HWND window, int command) { SendMessageW(window, WM_COMMAND, command, 0); }

/// The window's client area as it paints it, one 0xRRGGBB value a pixel,
/// rows from the top; written to `saveAs` as well where not empty.
struct Shot {
  int width = 0, height = 0;
  std::vector<std::uint32_t> pixels;
  std::uint32_t At(int x, int y) const {
    return pixels[static_cast<std::size_t>(y) * static_cast<std::size_t>(width) + static_cast<std::size_t>(x)] &
           0xFFFFFF;
  }
};
Shot Painted(HWND window, const fs::path& saveAs = {}) {
  RECT client{};
  GetClientRect(window, &client);
  Shot shot{client.right, client.bottom, {}};
  HDC screen = GetDC(window);
  HDC memory = CreateCompatibleDC(screen);
  HBITMAP bitmap = CreateCompatibleBitmap(screen, shot.width, shot.height);
  HGDIOBJ old = SelectObject(memory, bitmap);
  SendMessageW(window, WM_PRINTCLIENT, reinterpret_cast<WPARAM>(memory), PRF_CLIENT);
  SelectObject(memory, old);
  BITMAPINFO info{};
  info.bmiHeader.biSize = sizeof info.bmiHeader;
  info.bmiHeader.biWidth = shot.width;
  info.bmiHeader.biHeight = -shot.height;
  info.bmiHeader.biPlanes = 1;
  info.bmiHeader.biBitCount = 32;
  info.bmiHeader.biCompression = BI_RGB;
  shot.pixels.resize(static_cast<std::size_t>(shot.width) * static_cast<std::size_t>(shot.height));
  GetDIBits(memory, bitmap, 0, static_cast<UINT>(shot.height), shot.pixels.data(), &info,
            DIB_RGB_COLORS);
  if (!saveAs.empty()) WriteBmp(memory, bitmap, shot.width, shot.height, saveAs);
  DeleteObject(bitmap);
  DeleteDC(memory);
  ReleaseDC(window, screen);
  return shot;
}

/// The whole window as the screen shows it (its menu bar too), to be looked at.
void SaveWindow(HWND window, const fs::path& file) {
  RedrawWindow(window, nullptr, nullptr, RDW_INVALIDATE | RDW_FRAME | RDW_UPDATENOW | RDW_ALLCHILDREN);
  PumpWaiting();
  RECT box{};
  GetWindowRect(window, &box);
  const int width = box.right - box.left, height = box.bottom - box.top;
  HDC source = GetWindowDC(window);
  HDC memory = CreateCompatibleDC(source);
  HBITMAP bitmap = CreateCompatibleBitmap(source, width, height);
  HGDIOBJ old = SelectObject(memory, bitmap);
  BitBlt(memory, 0, 0, width, height, source, 0, 0, SRCCOPY);
  SelectObject(memory, old);
  WriteBmp(memory, bitmap, width, height, file);
  DeleteObject(bitmap);
  DeleteDC(memory);
  ReleaseDC(window, source);
}

/// Dark pixels inside the sheet (its margins left out), as the view places it.
int DarkOnTheSheet(const Shot& shot, const SheetSize& sheet) {
  const app::SheetPlace place = app::PlaceSheet(sheet, shot.width, shot.height);
  const double margin = 9 * place.pixelsPerMm;
  int dark = 0;
  for (int y = static_cast<int>(place.top + margin); y < shot.height - place.top - margin; ++y) {
    for (int x = static_cast<int>(place.left + margin); x < shot.width - place.left - margin; ++x) {
      const std::uint32_t p = shot.At(x, y);
      dark += ((p >> 16 & 0xFF) + (p >> 8 & 0xFF) + (p & 0xFF)) < 3 * 128 ? 1 : 0;
    }
  }
  return dark;
}

TEST(PageViewTest, ShowsThePrintsSheetsPageByPageInEachLanguage) {
  const char* save = std::getenv("PERFIL_SHEET_PICTURES");
  const struct {
    char language;
    const char *sheets, *paper, *previous, *next, *oneSheet, *sheet, *name;
  } rows[] = {{'0', "Folhas", "Papel", "Folha anterior", "Próxima folha", "Ajustar a uma folha",
               "Folha", "pt"},
              {'1', "Hojas", "Papel", "Hoja anterior", "Hoja siguiente", "Ajustar a una hoja", "Hoja",
               "es"},
              {'2', "Sheets", "Paper", "Previous sheet", "Next sheet", "Fit to one sheet", "Sheet",
               "en"}};
  for (const StartMode mode : {StartMode::Normal, StartMode::Sections}) {
    for (const auto& row : rows) {
      const std::string name =
          std::string(mode == StartMode::Sections ? "sections" : "profile") + "-" + row.name;
      SCOPED_TRACE(name);
      WindowFixture f;
      fs::copy_file(ExampleFolder() / "dtm.tri", f.Exchange().TerrainFile());
      f.WriteLanguage(row.language);
      f.Start(mode);
      f.Click(app::ControlId::Button3);
      ASSERT_TRUE(f.messages.texts.empty()) << f.messages.texts.front();
      PictureWindow& pictures = f.program->Pictures();
      HWND window = pictures.Handle();
      HMENU bar = GetMenu(window);
      ASSERT_NE(bar, nullptr);
      // The page view's menu in the window's language, off to begin with.
      EXPECT_EQ(MenuText(bar, PictureWindow::kSheets, MF_BYCOMMAND), row.sheets);
      EXPECT_EQ(MenuText(bar, 5, MF_BYPOSITION), row.paper);
      EXPECT_EQ(MenuText(bar, PictureWindow::kPreviousSheet, MF_BYCOMMAND), row.previous);
      EXPECT_EQ(MenuText(bar, PictureWindow::kNextSheet, MF_BYCOMMAND), row.next);
      EXPECT_EQ(MenuText(bar, PictureWindow::kOneSheetPage, MF_BYCOMMAND), row.oneSheet);
      EXPECT_EQ(MenuText(bar, PictureWindow::kFirstPaper + 3, MF_BYCOMMAND), "A1");
      EXPECT_FALSE(pictures.Pages().Shown());
      EXPECT_FALSE(Enabled(bar, 5, MF_BYPOSITION));
      EXPECT_FALSE(Enabled(bar, PictureWindow::kNextSheet));
      EXPECT_EQ(MenuText(bar, PictureWindow::kSheetLabel, MF_BYCOMMAND), "");

      // On: the sheets of the print on A4, the first shown.
      Command(window, PictureWindow::kSheets);
      ASSERT_TRUE(pictures.Pages().Shown());
      EXPECT_TRUE(Checked(bar, PictureWindow::kSheets));
      EXPECT_FALSE(Enabled(bar, PictureWindow::kFit));
      EXPECT_TRUE(Checked(bar, PictureWindow::kFirstPaper));
      const SheetLayout a4 =
          app::PrintSheets(pictures.Shown(), pictures.Style(), Landscape(Paper::A4), false);
      const std::size_t count = pictures.Pages().Pages().Count();
      ASSERT_EQ(count, a4.sheets.size());
      ASSERT_GE(count, 1u);
      const std::string of = "/" + std::to_string(count);
      EXPECT_EQ(MenuText(bar, PictureWindow::kSheetLabel, MF_BYCOMMAND), row.sheet + (" 1" + of));
      EXPECT_FALSE(Enabled(bar, PictureWindow::kPreviousSheet));
      EXPECT_EQ(Enabled(bar, PictureWindow::kNextSheet), count > 1);

      if (save != nullptr) SaveWindow(window, fs::path(save) / ("window-" + name + ".bmp"));
      // Painted: grey around, the paper white, the drawing on it; every sheet.
      for (std::size_t i = 1; i <= count; ++i) {
        const fs::path file = save != nullptr
                                  ? fs::path(save) / ("pageview-" + name + "-" + std::to_string(i) + ".bmp")
                                  : fs::path();
        const Shot shot = Painted(window, file);
        EXPECT_EQ(shot.At(2, 2), 0x808080u) << "sheet " << i;
        const app::SheetPlace place = app::PlaceSheet(a4.size, shot.width, shot.height);
        EXPECT_EQ(shot.At(static_cast<int>(place.left + 2), static_cast<int>(place.top + 2)), 0xFFFFFFu)
            << "sheet " << i << ": the paper's margin";
        EXPECT_GT(DarkOnTheSheet(shot, a4.size), 500) << "sheet " << i;
        if (i < count) Command(window, PictureWindow::kNextSheet);
      }
      EXPECT_EQ(MenuText(bar, PictureWindow::kSheetLabel, MF_BYCOMMAND),
                row.sheet + (" " + std::to_string(count) + of));
      EXPECT_FALSE(Enabled(bar, PictureWindow::kNextSheet));
      // Page Up turns back; the wheel leaves the sheet whole.
      const double scale = pictures.Viewport().Scale();
      SendMessageW(window, WM_MOUSEWHEEL, MAKEWPARAM(0, WHEEL_DELTA), MAKELPARAM(10, 10));
      EXPECT_EQ(pictures.Viewport().Scale(), scale);
      if (count > 1) {
        SendMessageW(window, WM_KEYDOWN, VK_PRIOR, 0);
        EXPECT_EQ(pictures.Pages().Pages().Current(), count - 2);
        EXPECT_TRUE(Enabled(bar, PictureWindow::kNextSheet));
      }

      // Another paper and the fit: laid out again, the print on that paper.
      Command(window, PictureWindow::kFirstPaper + app::IndexOfPaper(Paper::A1));
      EXPECT_EQ(pictures.Pages().ChosenPaper(), Paper::A1);
      EXPECT_TRUE(Checked(GetSubMenu(bar, 5), PictureWindow::kFirstPaper + 3));
      EXPECT_EQ(pictures.Pages().Pages().Count(),
                app::PrintSheets(pictures.Shown(), pictures.Style(), Landscape(Paper::A1), false)
                    .sheets.size());
      if (mode == StartMode::Normal) {
        EXPECT_EQ(MenuText(bar, PictureWindow::kSheetLabel, MF_BYCOMMAND), row.sheet + std::string(" 1/1"))
            << "A1 holds the example's profile";
      }
      Command(window, PictureWindow::kFirstPaper);
      Command(window, PictureWindow::kOneSheetPage);
      EXPECT_TRUE(pictures.Pages().Fitted());
      EXPECT_TRUE(Checked(GetSubMenu(bar, 5), PictureWindow::kOneSheetPage));
      EXPECT_EQ(pictures.Pages().Pages().Count(), 1u);

      // Off: the drawing again, fitted as it was.
      Command(window, PictureWindow::kSheets);
      EXPECT_FALSE(pictures.Pages().Shown());
      EXPECT_TRUE(Enabled(bar, PictureWindow::kFit));
      EXPECT_EQ(MenuText(bar, PictureWindow::kSheetLabel, MF_BYCOMMAND), "");
      EXPECT_EQ(Painted(window).At(2, 2), 0xFFFFFFu);
      f.CloseBox();
    }
  }
}

TEST(PageViewTest, ANewPictureIsLaidOutAgainOnThePaperChosen) {
  WindowFixture f;
  f.WriteTerrain(2);
  f.Start(StartMode::Normal);
  f.Click(app::ControlId::Button3);
  PictureWindow& pictures = f.program->Pictures();
  Command(pictures.Handle(), PictureWindow::kSheets);
  Command(pictures.Handle(), PictureWindow::kFirstPaper + app::IndexOfPaper(Paper::A3));
  // "Visualizar" again: the same window, its page view still on A3.
  f.Click(app::ControlId::Button3);
  ASSERT_TRUE(f.messages.texts.empty()) << f.messages.texts.front();
  EXPECT_TRUE(pictures.Pages().Shown());
  EXPECT_EQ(pictures.Pages().ChosenPaper(), Paper::A3);
  EXPECT_EQ(pictures.Pages().Pages().Count(),
            app::PrintSheets(pictures.Shown(), pictures.Style(), Landscape(Paper::A3), false).sheets.size());
  EXPECT_EQ(pictures.Pages().Pages().Current(), 0u);
  f.CloseBox();
}

}  // namespace
}  // namespace perfil::winui::testing
