/*
 * Drives a real WindowProgram on scratch files, with its message boxes recorded in messages and
 * its pauses, by default, recorded instead of waited for. Start must come first: it creates
 * program, and every action and reader that goes through Control or the window dereferences it.
 * Each user action sends a window message synchronously and then calls Pump. Pump dispatches what
 * is waiting and keeps waiting while the model reports a run, so a test reads results only after a
 * run has ended.
 */
#include "winui_test_support.h"

#include <filesystem>

#include "support/exchange_files.h"
#include "winui/wide_text.h"

namespace perfil::winui::testing {

std::string TerrainFile(int triangles, bool withElevations) {
  // withElevations chooses elevation 100 or 0 for the shared builder.
  return perfil::testing::TerrainFile(triangles, withElevations ? 100 : 0);
}

void WindowFixture::WriteTerrain(int triangles, bool withElevations) {
  perfil::testing::WriteBytes(Exchange().TerrainFile(), TerrainFile(triangles, withElevations));
}

void WindowFixture::WriteLanguage(char index) {
  std::vector<std::string> lines(16, "x");
  lines.emplace_back(1, index);
  perfil::testing::WriteBytes(Exchange().FamilySettings(), perfil::testing::CrLf(lines));
}

WindowProgram& WindowFixture::Start(app::StartMode mode, bool realSleeper, app::HelpViewer* help) {
  PortOverrides overrides;
  overrides.messages = &messages;
  overrides.help = help;
  overrides.files = files;
  // With a null sleeper, the program's own pauses are kept. Otherwise quickSleeper records them
  // and returns at once.
  overrides.sleeper = realSleeper ? nullptr : &quickSleeper;
  // Any earlier program is replaced. The Pump after Start handles start-up's messages, including a
  // Quick run, before returning.
  program = std::make_unique<WindowProgram>(GetModuleHandleW(nullptr), Exchange(), overrides);
  program->Start(mode);
  Pump(program.get());
  return *program;
}

void PumpWaiting(WindowProgram* program) {
  MSG message{};
  while (PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE)) {
    // Dropping WM_QUIT keeps a closed window from ending the pump. A message the window's
    // PreTranslate handles is neither translated nor dispatched.
    if (message.message == WM_QUIT) continue;
    if (program != nullptr && program->Window().PreTranslate(message)) continue;
    TranslateMessage(&message);
    DispatchMessageW(&message);
  }
}

void Pump(WindowProgram* program) {
  // The first pass runs even for a null program, which then returns without waiting.
  PumpWaiting(program);
  // A run always ends with a message of its own, which ends this wait.
  while (program != nullptr && program->Model().IsRunning()) {
    WaitMessage();
    PumpWaiting(program);
  }
}

void WindowFixture::Click(app::ControlId id) {
  // BM_CLICK is handled synchronously. The Pump that follows handles what the click posted and
  // waits out any run it started.
  SendMessageW(Control(id), BM_CLICK, 0, 0);
  Pump(program.get());
}

void WindowFixture::Type(app::ControlId id, const std::string& utf8) {
  HWND control = Control(id);
  const std::wstring text = WideFromUtf8(utf8);
  if (app::Design(id).kind == app::ControlKind::Combo) {
    // The combo box tells its window of typing, not of a set text.
    SetWindowTextW(control, text.c_str());
    // The notification goes to the main window: the command id in the low word, CBN_EDITCHANGE in
    // the high word, and the combo's handle as lParam.
    SendMessageW(program->Window().Handle(), WM_COMMAND,
                 MAKEWPARAM(CommandId(id), CBN_EDITCHANGE), reinterpret_cast<LPARAM>(control));
  } else {
    // Other controls take the text directly through WM_SETTEXT.
    SendMessageW(control, WM_SETTEXT, 0, reinterpret_cast<LPARAM>(text.c_str()));
  }
  Pump(program.get());
}

void WindowFixture::Choose(app::ControlId id, int item) {
  HWND control = Control(id);
  SendMessageW(control, CB_SETCURSEL, static_cast<WPARAM>(item), 0);
  // A choice made with the mouse notifies; CB_SETCURSEL alone does not.
  SendMessageW(program->Window().Handle(), WM_COMMAND, MAKEWPARAM(CommandId(id), CBN_SELCHANGE),
               reinterpret_cast<LPARAM>(control));
  Pump(program.get());
}

void WindowFixture::CloseBox() {
  SendMessageW(program->Window().Handle(), WM_SYSCOMMAND, SC_CLOSE, 0);
  Pump(program.get());
}

std::string WindowFixture::Text(app::ControlId id) const { return WindowTextUtf8(Control(id)); }

bool WindowFixture::Visible(app::ControlId id) const {
  // Only the control's own WS_VISIBLE bit is read, so a control under a hidden parent still counts
  // as visible.
  return (GetWindowLongW(Control(id), GWL_STYLE) & WS_VISIBLE) != 0;
}

bool WindowFixture::Enabled(app::ControlId id) const { return IsWindowEnabled(Control(id)) != FALSE; }

bool WindowFixture::Checked(app::ControlId id) const {
  // An indeterminate check box reads as not checked.
  return SendMessageW(Control(id), BM_GETCHECK, 0, 0) == BST_CHECKED;
}

std::string WindowFixture::Status() const {
  const auto file = Exchange().StatusFile();
  if (!std::filesystem::exists(file)) return "<none>";
  return perfil::testing::ReadBytes(file);
}

std::filesystem::path ExampleFolder() {
  std::string text = PERFIL_EXAMPLE_LANDXML;
  // A path starting with '/' gets "Z:" in front, giving the drive-letter form the header calls
  // Wine's name. An empty text stays empty.
  if (!text.empty() && text.front() == '/') text = "Z:" + text;
  return std::filesystem::path(WideFromUtf8(text)).parent_path();
}

/// Writes the bitmap of `dc` as a 24-bit BMP file.
void WriteBmp(HDC dc, HBITMAP bitmap, int width, int height, const std::filesystem::path& file) {
  BITMAPINFO info{};
  info.bmiHeader.biSize = sizeof info.bmiHeader;
  info.bmiHeader.biWidth = width;
  // A positive height makes the rows bottom-up, the order a BMP file stores them in.
  info.bmiHeader.biHeight = height;
  info.bmiHeader.biPlanes = 1;
  info.bmiHeader.biBitCount = 24;
  info.bmiHeader.biCompression = BI_RGB;
  // Each row is padded to a multiple of four bytes. For example, width 10 needs 30 bytes and gives
  // (30 + 3) / 4 * 4 = 32.
  const int stride = (width * 3 + 3) / 4 * 4;
  std::string pixels(static_cast<std::size_t>(stride) * static_cast<std::size_t>(height), '\0');
  GetDIBits(dc, bitmap, 0, static_cast<UINT>(height), pixels.data(), &info, DIB_RGB_COLORS);
  BITMAPFILEHEADER head{};
  head.bfType = 0x4D42;  // "BM"
  // A 24-bit image has no colour table, so the pixels follow the two headers directly.
  head.bfOffBits = sizeof head + sizeof info.bmiHeader;
  head.bfSize = static_cast<DWORD>(head.bfOffBits + pixels.size());
  std::string bytes(reinterpret_cast<const char*>(&head), sizeof head);
  bytes.append(reinterpret_cast<const char*>(&info.bmiHeader), sizeof info.bmiHeader);
  bytes += pixels;
  perfil::testing::WriteBytes(file, bytes);
}

}  // namespace perfil::winui::testing
