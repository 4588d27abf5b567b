// A long run on the Windows window: the window moves, takes typing and
// paints while the run goes on its thread; the close box stops the run and
// the window closes with "0" once it has stopped.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>

#include "support/exchange_files.h"
#include "winui_test_support.h"

namespace perfil::winui::testing {
namespace {

namespace fs = std::filesystem;
using app::ControlId;

TEST(RunOnWorkerTest, TheWindowStaysFreeDuringALongRunAndItsCloseBoxStopsIt) {
  WindowFixture f;
  perfil::testing::WriteBytes(f.Exchange().TerrainFile(), perfil::testing::LargeTerrainFile(400));
  f.Start();
  app::WindowModel& model = f.program->Model();
  HWND window = f.program->Window().Handle();
  SendMessageW(f.Control(ControlId::Button1), BM_CLICK, 0, 0);
  PumpWaiting(f.program.get());
  ASSERT_TRUE(model.IsRunning());
  EXPECT_FALSE(f.Visible(ControlId::Button1)) << "behind the bar";
  EXPECT_FALSE(f.Visible(ControlId::Button3));
  EXPECT_TRUE(f.Visible(ControlId::pb1));

  // Moved, typed into and painted while the run goes.
  RECT before{};
  GetWindowRect(window, &before);
  SetWindowPos(window, nullptr, before.left + 40, before.top + 30, 0, 0,
               SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
  PumpWaiting(f.program.get());
  RECT after{};
  GetWindowRect(window, &after);
  EXPECT_EQ(after.left, before.left + 40);
  EXPECT_EQ(after.top, before.top + 30);
  HWND layer = f.Control(ControlId::Edit1);
  const auto end = static_cast<WPARAM>(GetWindowTextLengthW(layer));
  SendMessageW(layer, EM_SETSEL, end, static_cast<LPARAM>(end));
  SendMessageW(layer, WM_CHAR, L'X', 0);
  PumpWaiting(f.program.get());
  EXPECT_EQ(model.Text(ControlId::Edit1), "PerfilX");
  EXPECT_TRUE(RedrawWindow(window, nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW | RDW_ALLCHILDREN));
  model.Calcular();  // one run at a time
  ASSERT_TRUE(model.IsRunning()) << "the run outlasted the user's actions";

  SendMessageW(window, WM_SYSCOMMAND, SC_CLOSE, 0);  // the close box
  PumpWaiting(f.program.get());
  EXPECT_FALSE(f.Closed()) << "the window waits for the run to stop";
  Pump(f.program.get());
  EXPECT_TRUE(f.Closed());
  EXPECT_EQ(f.Status(), "0");
  EXPECT_FALSE(fs::exists(f.Exchange().ProfileDrawing())) << "no drawing left";
  EXPECT_FALSE(fs::exists(f.Exchange().ProfileTable()));
  EXPECT_TRUE(f.messages.texts.empty()) << f.messages.texts.front();
}

// A developer's probe, not a check: with PERFIL_PAINT_GAP_DIR naming an
// exchange directory (its dtm.tri a large terrain, e.g. from
// perfil-make-terrain --triangles 5000000), runs "Calcular" while the
// progress bar is asked to repaint every 5 ms, and prints the longest time
// between two of its paints during the run.
WNDPROC g_barProc = nullptr;
LARGE_INTEGER g_frequency{};
LONGLONG g_lastPaint = -1;
LONGLONG g_longestGap = 0;
LONGLONG g_longestGapEnd = 0;
long g_paints = 0;

LRESULT CALLBACK TimedBar(HWND bar, UINT message, WPARAM wParam, LPARAM lParam) {
  if (message == WM_PAINT) {
    LARGE_INTEGER now{};
    QueryPerformanceCounter(&now);
    if (g_lastPaint >= 0 && now.QuadPart - g_lastPaint > g_longestGap) {
      g_longestGap = now.QuadPart - g_lastPaint;
      g_longestGapEnd = now.QuadPart;
    }
    g_lastPaint = now.QuadPart;
    ++g_paints;
  }
  return CallWindowProcW(g_barProc, bar, message, wParam, lParam);
}

HWND g_probedBar = nullptr;
void CALLBACK AskForPaint(HWND, UINT, UINT_PTR, DWORD) { InvalidateRect(g_probedBar, nullptr, FALSE); }

TEST(RunOnWorkerTest, PaintGapProbe) {
  const char* dir = std::getenv("PERFIL_PAINT_GAP_DIR");
  if (dir == nullptr) GTEST_SKIP() << "set PERFIL_PAINT_GAP_DIR to measure";
  CollectingMessages messages;
  PortOverrides overrides;
  overrides.messages = &messages;
  WindowProgram program(GetModuleHandleW(nullptr), ExchangeDir{fs::path(dir)}, overrides);
  program.Start(app::StartMode::Normal);
  PumpWaiting(&program);
  g_probedBar = program.Window().Control(ControlId::pb1);
  g_barProc = reinterpret_cast<WNDPROC>(
      SetWindowLongPtrW(g_probedBar, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(&TimedBar)));
  QueryPerformanceFrequency(&g_frequency);
  const UINT_PTR timer = SetTimer(nullptr, 0, 5, &AskForPaint);
  const ULONGLONG started = GetTickCount64();
  LARGE_INTEGER clicked{};
  QueryPerformanceCounter(&clicked);
  SendMessageW(program.Window().Control(ControlId::Button1), BM_CLICK, 0, 0);
  Pump(&program);
  const ULONGLONG took = GetTickCount64() - started;
  KillTimer(nullptr, timer);
  const auto ms = [](LONGLONG ticks) {
    return 1000.0 * static_cast<double>(ticks) / static_cast<double>(g_frequency.QuadPart);
  };
  std::printf("run %llu ms, %ld paints of the bar, longest gap between paints %.1f ms (ending "
              "%.0f ms after the click), closed %d\n",
              took, g_paints, ms(g_longestGap), ms(g_longestGapEnd - clicked.QuadPart),
              program.Window().IsClosed() ? 1 : 0);
}

}  // namespace
}  // namespace perfil::winui::testing
