// The Windows print path's sheets, painted as a printer gets them: every
// sheet of the bundled example's profile and sections, at the drawing's
// scale on A4, in the three languages, each on a bitmap at the screen's
// resolution: the drawing in its area, the title block in its band, nothing
// in the margin. The example's file with a finished surface and a grade
// line, the surface ticked in the question: both surfaces on the sheet. With
// PERFIL_SHEET_PICTURES naming a folder, each sheet (and the question and the
// preview of that file) is also written there as a BMP file, to be looked at.
#include <gtest/gtest.h>
#include <windows.h>

#include <cstdlib>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "app/picture_actions.h"
#include "app/sheet_texts.h"
#include "app/start_arguments.h"
#include "picture/title_block.h"
#include "winui/choice_dialog.h"
#include "winui/picture_files.h"
#include "winui/wide_text.h"
#include "winui_test_support.h"

namespace perfil::winui::testing {
namespace {

namespace fs = std::filesystem;
using app::StartMode;

struct Counts {
  int drawn = 0, block = 0, margin = 0;
};

/// Sheet `index` of `layout` painted alone on a bitmap; what it holds where.
Counts PaintSheet(const Picture& picture, const PictureStyle& style, SheetLayout layout,
                  int index, const fs::path& saveAs) {
  app::KeepSheetRange(layout, index, index);
  HDC screen = GetDC(nullptr);
  HDC memory = CreateCompatibleDC(screen);
  const int dpi = GetDeviceCaps(memory, LOGPIXELSX);
  const auto mm = [dpi](double v) { return static_cast<int>(v / 25.4 * dpi); };
  const int width = mm(layout.size.width), height = mm(layout.size.height);
  HBITMAP bitmap = CreateCompatibleBitmap(screen, width, height);
  ReleaseDC(nullptr, screen);
  HGDIOBJ old = SelectObject(memory, bitmap);
  const RECT all{0, 0, width, height};
  FillRect(memory, &all, static_cast<HBRUSH>(GetStockObject(WHITE_BRUSH)));
  GdiSheets sheets(memory);
  PaintSheets(picture, style, layout, sheets);
  Counts counts;
  const int margin = mm(kSheetMarginMm);
  const int blockTop = height - mm(kSheetMarginMm + kTitleBlockMm);
  for (int y = 0; y < height; ++y) {
    for (int x = 0; x < width; ++x) {
      if ((GetPixel(memory, x, y) & 0xFFFFFF) == 0xFFFFFF) continue;
      if (x < margin - 1 || y < margin - 1 || x > width - margin + 1 || y > height - margin + 1) {
        ++counts.margin;
      } else if (y >= blockTop - 1) {
        ++counts.block;
      } else {
        ++counts.drawn;
      }
    }
  }
  SelectObject(memory, old);
  if (!saveAs.empty()) WriteBmp(memory, bitmap, width, height, saveAs);
  DeleteObject(bitmap);
  DeleteDC(memory);
  return counts;
}

TEST(PrintedSheetsTest, EverySheetHoldsItsDrawingAndTitleBlockInEachLanguage) {
  const char* save = std::getenv("PERFIL_SHEET_PICTURES");
  for (const StartMode mode : {StartMode::Normal, StartMode::Sections}) {
    for (const char language : {'0', '1', '2'}) {
      WindowFixture f;
      fs::copy_file(ExampleFolder() / "dtm.tri", f.Exchange().TerrainFile());
      f.WriteLanguage(language);
      perfil::testing::WriteBytes(app::WindowSettingsFile(f.Exchange()),
                                  "sheetTitle=Ponte S\xE3o Jo\xE3o\r\nsheetAuthor=Ana Lima\r\n"
                                  "sheetCompany=Varelo & Cia\r\n");
      f.Start(mode);
      f.Click(app::ControlId::Button3);
      ASSERT_TRUE(f.messages.texts.empty()) << f.messages.texts.front();
      PictureWindow& pictures = f.program->Pictures();
      EXPECT_EQ(pictures.Style().title, "Ponte S\xC3\xA3o Jo\xC3\xA3o");
      EXPECT_EQ(pictures.Style().company, "Varelo & Cia");
      const SheetLayout layout =
          app::PrintSheets(pictures.Shown(), pictures.Style(), Landscape(Paper::A4), false);
      const std::string name = std::string(mode == StartMode::Sections ? "sections" : "profile") +
                               "-" + language;
      ASSERT_GE(layout.sheets.size(), 1u) << name;
      for (std::size_t i = 1; i <= layout.sheets.size(); ++i) {
        const fs::path file =
            save != nullptr ? fs::path(save) / (name + "-" + std::to_string(i) + ".bmp") : fs::path();
        const Counts c =
            PaintSheet(pictures.Shown(), pictures.Style(), layout, static_cast<int>(i), file);
        EXPECT_GT(c.drawn, 1000) << name << " sheet " << i << ": the drawing in its area";
        EXPECT_GT(c.block, 500) << name << " sheet " << i << ": the title block";
        EXPECT_EQ(c.margin, 0) << name << " sheet " << i << ": nothing in the margin";
      }
      std::printf("%s: %zu sheets\n", name.c_str(), layout.sheets.size());
      f.CloseBox();
    }
  }
}

/// The window `window` as it is on the screen, written as a BMP file.
void SaveWindow(HWND window, const fs::path& file) {
  RedrawWindow(window, nullptr, nullptr, RDW_INVALIDATE | RDW_ALLCHILDREN | RDW_UPDATENOW | RDW_FRAME);
  RECT r{};
  GetWindowRect(window, &r);
  const int width = r.right - r.left, height = r.bottom - r.top;
  HDC screen = GetDC(nullptr);
  HDC memory = CreateCompatibleDC(screen);
  HBITMAP bitmap = CreateCompatibleBitmap(screen, width, height);
  HGDIOBJ old = SelectObject(memory, bitmap);
  BitBlt(memory, 0, 0, width, height, screen, r.left, r.top, SRCCOPY);
  ReleaseDC(nullptr, screen);
  SelectObject(memory, old);
  WriteBmp(memory, bitmap, width, height, file);
  DeleteObject(bitmap);
  DeleteDC(memory);
}

// The question is modal: answered from a timer that fires in its own loop.
std::function<void(HWND)> gAnswer;
void CALLBACK AnswerTheQuestion(HWND, UINT, UINT_PTR timer, DWORD) {
  HWND dialog = FindWindowW(kChoiceDialogClass, nullptr);
  if (dialog == nullptr) return;  // not up yet
  KillTimer(nullptr, timer);
  gAnswer(dialog);
}

TEST(PrintedSheetsTest, TheTickedSurfaceAndTheGradeLineOnTheSheetInEachLanguage) {
  const char* save = std::getenv("PERFIL_SHEET_PICTURES");
  for (const StartMode mode : {StartMode::Normal, StartMode::Sections}) {
    for (const char language : {'0', '1', '2'}) {
      const std::string name = std::string("surfaces-") +
                               (mode == StartMode::Sections ? "sections" : "profile") + "-" +
                               language;
      const auto saved = [&](const char* what) {
        return save != nullptr ? fs::path(save) / (name + "-" + what + ".bmp") : fs::path();
      };
      WindowFixture f;
      f.WriteLanguage(language);
      const fs::path xml = f.dir.path() / "obra.xml";
      fs::copy_file(ExampleFolder() / "obra.xml", xml);
      // "Projeto" (the second surface) ticked; the grade line as offered.
      std::string second;
      gAnswer = [&](HWND dialog) {
        HWND box = GetDlgItem(dialog, kChoiceFirstTick + kChoiceTicksPerList + 1);
        second = WindowTextUtf8(box);
        SendMessageW(box, BM_CLICK, 0, 0);
        if (save != nullptr) SaveWindow(dialog, saved("question"));
        SendMessageW(GetDlgItem(dialog, IDOK), BM_CLICK, 0, 0);
      };
      PortOverrides overrides;
      overrides.messages = &f.messages;
      overrides.sleeper = &f.quickSleeper;
      PumpWaiting();
      SetTimer(nullptr, 0, 10, &AnswerTheQuestion);
      f.program = std::make_unique<WindowProgram>(GetModuleHandleW(nullptr), f.Exchange(), overrides);
      f.program->Start(app::StartArguments{mode, xml});
      Pump(f.program.get());
      EXPECT_EQ(second, "Projeto") << name;
      f.Click(app::ControlId::Button3);
      PictureWindow& pictures = f.program->Pictures();
      bool drawsSecond = false;
      for (const PictureLayer& layer : pictures.Shown().layers()) {
        drawsSecond = drawsSecond || (layer.name.rfind("Sup_Projeto_", 0) == 0 && !layer.polylines.empty());
      }
      EXPECT_TRUE(drawsSecond) << name;
      if (save != nullptr) SaveWindow(pictures.Handle(), saved("preview"));
      const SheetLayout layout =
          app::PrintSheets(pictures.Shown(), pictures.Style(), Landscape(Paper::A4), false);
      ASSERT_GE(layout.sheets.size(), 1u) << name;
      const Counts c = PaintSheet(pictures.Shown(), pictures.Style(), layout, 1, saved("sheet-1"));
      EXPECT_GT(c.drawn, 1000) << name << ": the drawing in its area";
      EXPECT_EQ(c.margin, 0) << name << ": nothing in the margin";
      f.CloseBox();
    }
  }
}

}  // namespace
}  // namespace perfil::winui::testing
