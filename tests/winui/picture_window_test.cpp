// "Visualizar" and "Tabela (CSV)" on the Windows window: the button opens the
// picture window, painted from the run's drawing; the box writes the table.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include "winui/wide_text.h"
#include "winui_test_support.h"

namespace perfil::winui::testing {
namespace {

namespace fs = std::filesystem;
using app::ControlId;
using app::StartMode;

/// Pixels of the window's client area that are not white, as the window
/// paints it.
int DrawnPixels(HWND window) {
  RECT client{};
  GetClientRect(window, &client);
  HDC screen = GetDC(window);
  HDC memory = CreateCompatibleDC(screen);
  HBITMAP bitmap = CreateCompatibleBitmap(screen, client.right, client.bottom);
  HGDIOBJ old = SelectObject(memory, bitmap);
  // WM_PRINTCLIENT asks the window to paint its client area into the memory DC, so the count does
  // not depend on what covers the window on the screen.
  SendMessageW(window, WM_PRINTCLIENT, reinterpret_cast<WPARAM>(memory), PRF_CLIENT);
  // The bitmap is selected out again first, because GetDIBits requires that it not be selected
  // into a device context while it is read.
  SelectObject(memory, old);
  BITMAPINFO info{};
  info.bmiHeader.biSize = sizeof info.bmiHeader;
  info.bmiHeader.biWidth = client.right;
  // A negative height asks for a top-down DIB, so the first row in `pixels` is the top row of the
  // client area.
  info.bmiHeader.biHeight = -client.bottom;
  info.bmiHeader.biPlanes = 1;
  // At 32 bits each pixel fills exactly one uint32 with no row padding. Colour sits in the low 24
  // bits, which is why the count masks with 0xFFFFFF.
  info.bmiHeader.biBitCount = 32;
  info.bmiHeader.biCompression = BI_RGB;
  std::vector<std::uint32_t> pixels(static_cast<std::size_t>(client.right) *
                                    static_cast<std::size_t>(client.bottom));
  GetDIBits(memory, bitmap, 0, static_cast<UINT>(client.bottom), pixels.data(), &info, DIB_RGB_COLORS);
  DeleteObject(bitmap);
  DeleteDC(memory);
  ReleaseDC(window, screen);
  // Only the colour bits are compared, so 0xFFFFFFFF and 0x00FFFFFF both count as white.
  return static_cast<int>(
      std::count_if(pixels.begin(), pixels.end(), [](std::uint32_t p) { return (p & 0xFFFFFF) != 0xFFFFFF; }));
}

TEST(PictureWindowTest, VisualizarOpensThePictureWindowWithItsTitle) {
  const struct {
    StartMode mode;
    char language;
    const char* title;
  } rows[] = {{StartMode::Normal, '0', "Visualização do Perfil"},
              {StartMode::Sections, '2', "Sections Preview"}};
  for (const auto& row : rows) {
    SCOPED_TRACE(row.title);
    WindowFixture f;
    f.WriteTerrain(2);
    f.WriteLanguage(row.language);
    f.Start(row.mode);
    ASSERT_FALSE(f.Closed());
    EXPECT_TRUE(f.Visible(ControlId::Button3));
    // Before the click no picture window exists yet, so its handle is null.
    EXPECT_EQ(f.program->Pictures().Handle(), nullptr);
    f.Click(ControlId::Button3);
    EXPECT_TRUE(f.messages.texts.empty()) << f.messages.texts.front();
    HWND pictures = f.program->Pictures().Handle();
    ASSERT_NE(pictures, nullptr);
    EXPECT_TRUE(IsWindowVisible(pictures));
    EXPECT_EQ(WindowTextUtf8(pictures), row.title);
    // The main window owns the picture window, which is why closing the main window takes it along
    // below.
    EXPECT_EQ(GetWindow(pictures, GW_OWNER), f.program->Window().Handle());
    EXPECT_FALSE(f.program->Pictures().Shown().empty());
    EXPECT_GT(DrawnPixels(pictures), 300) << "the drawing is painted";

    // The wheel zooms about the cursor; a double click fits again.
    const double fitted = f.program->Pictures().Viewport().Scale();
    RECT client{};
    GetClientRect(pictures, &client);
    POINT middle{client.right / 2, client.bottom / 2};
    // WM_MOUSEWHEEL carries screen coordinates, so the client-area middle is converted before it
    // is sent.
    ClientToScreen(pictures, &middle);
    SendMessageW(pictures, WM_MOUSEWHEEL, MAKEWPARAM(0, WHEEL_DELTA), MAKELPARAM(middle.x, middle.y));
    // One notch (WHEEL_DELTA) multiplies the scale by 1.25; for example, a fitted 2.0 becomes 2.5.
    // The tolerance is relative to the fitted scale.
    EXPECT_NEAR(f.program->Pictures().Viewport().Scale(), fitted * 1.25, fitted * 1e-9);
    SendMessageW(pictures, WM_LBUTTONDBLCLK, 0, MAKELPARAM(5, 5));
    EXPECT_NEAR(f.program->Pictures().Viewport().Scale(), fitted, fitted * 1e-9);

    // Nothing written; the main window stays open.
    EXPECT_FALSE(f.Closed());
    EXPECT_FALSE(fs::exists(f.Exchange().SettingsFile()));
    EXPECT_FALSE(fs::exists(f.Exchange().ProfileDrawing()));
    EXPECT_FALSE(fs::exists(f.Exchange().SectionDrawing()));
    EXPECT_EQ(f.Status(), "<none>");

    // The picture window goes with the main window.
    f.CloseBox();
    EXPECT_TRUE(f.Closed());
    // After the close, the picture window's handle is null again.
    EXPECT_EQ(f.program->Pictures().Handle(), nullptr);
  }
}

TEST(PictureWindowTest, TableBoxWritesTheTableBesideTheDrawing) {
  WindowFixture f;
  f.WriteTerrain(2);
  f.Start(StartMode::Sections);
  // The table box starts unticked; one click ticks it.
  ASSERT_FALSE(f.Checked(ControlId::cbcsv));
  f.Click(ControlId::cbcsv);
  EXPECT_TRUE(f.Checked(ControlId::cbcsv));
  f.Click(ControlId::Button1);
  EXPECT_TRUE(f.messages.texts.empty()) << f.messages.texts.front();
  EXPECT_TRUE(f.Closed());
  // After the run the main window closes by itself, and the status file reads "1".
  EXPECT_EQ(f.Status(), "1");
  ASSERT_TRUE(fs::exists(f.Exchange().SectionTable()));
  // The table is semicolon-separated, and its header holds these two column names side by side.
  EXPECT_NE(perfil::testing::ReadBytes(f.Exchange().SectionTable()).find("estaca;afastamento"),
            std::string::npos);
}

}  // namespace
}  // namespace perfil::winui::testing
