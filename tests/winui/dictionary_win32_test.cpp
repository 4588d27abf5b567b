// Every text of the dictionary, in every language, goes through the Win32
// path the window uses (UTF-8 to UTF-16 once, into a control or a message
// box) and reads back equal to its UTF-8 source, accents and all: no text
// is decoded twice on its way to the screen.
#include <gtest/gtest.h>
#include <windows.h>

#include <atomic>
#include <string>
#include <thread>
#include <vector>

#include "app/language.h"
#include "winui/message_boxes.h"
#include "winui/wide_text.h"
#include "winui_test_support.h"

namespace perfil::winui::testing {
namespace {

// The message box of this process on screen, else null.
HWND OpenMessageBox() {
  struct Search {
    DWORD process;
    HWND found = nullptr;
  } search{GetCurrentProcessId()};
  EnumWindows(
      [](HWND window, LPARAM data) -> BOOL {
        auto* s = reinterpret_cast<Search*>(data);
        DWORD process = 0;
        GetWindowThreadProcessId(window, &process);
        wchar_t name[16] = {};
        GetClassNameW(window, name, 16);
        if (process == s->process && std::wstring(name) == L"#32770" && IsWindowVisible(window)) {
          s->found = window;
          return FALSE;
        }
        return TRUE;
      },
      reinterpret_cast<LPARAM>(&search));
  return search.found;
}

// The texts the boxes showed, read from their static control (id 0xFFFF)
// by a second thread that then presses OK.
class BoxReader {
 public:
  BoxReader()
      : thread_([this] {
          while (!stop_) {
            if (HWND box = OpenMessageBox()) {
              wchar_t text[4096] = {};
              GetDlgItemTextW(box, 0xFFFF, text, 4096);
              shown.push_back(Utf8FromWide(text));
              PostMessageW(box, WM_COMMAND, IDOK, 0);
              while (IsWindow(box) && !stop_) Sleep(1);
            } else {
              Sleep(1);
            }
          }
        }) {}
  ~BoxReader() {
    stop_ = true;
    thread_.join();
  }
  std::vector<std::string> shown;

 private:
  std::atomic<bool> stop_{false};
  std::thread thread_;
};

TEST(DictionaryWin32Test, EveryTextReadsBackFromAControlAsItsSource) {
  const std::vector<std::string> texts = app::DictionaryTexts();
  ASSERT_GT(texts.size(), 300u);
  HWND label = CreateWindowExW(0, L"STATIC", L"", WS_POPUP, 0, 0, 400, 40, nullptr, nullptr,
                               GetModuleHandleW(nullptr), nullptr);
  ASSERT_NE(label, nullptr);
  int accented = 0;
  for (const std::string& text : texts) {
    SetWindowTextW(label, WideFromUtf8(text).c_str());
    EXPECT_EQ(WindowTextUtf8(label), text);
    for (const char c : text) {
      if (static_cast<unsigned char>(c) >= 0x80) {
        ++accented;
        break;
      }
    }
  }
  EXPECT_GT(accented, 100) << "the accents are what a double decoding garbles";
  DestroyWindow(label);
}

TEST(DictionaryWin32Test, EveryMessageReadsBackFromTheMessageBox) {
  // The messages: the dictionary's sentences (those with a placeholder or a
  // full stop), as the window's boxes show them.
  std::vector<std::string> messages;
  for (const std::string& text : app::DictionaryTexts()) {
    if (text.find('%') != std::string::npos || text.find(". ") != std::string::npos ||
        text.ends_with(".")) {
      messages.push_back(text);
    }
  }
  ASSERT_GT(messages.size(), 100u);
  MessageBoxes boxes;
  std::vector<std::string> shown;
  {
    BoxReader reader;
    for (const std::string& message : messages) boxes.ShowError(message);
    shown = reader.shown;
  }
  ASSERT_EQ(shown.size(), messages.size());
  for (std::size_t i = 0; i < messages.size(); ++i) EXPECT_EQ(shown[i], messages[i]);
}

// This build writes no PDF: asked for one, it says so in a box of its own,
// in the window's language and with its accents, and writes nothing.
TEST(DictionaryWin32Test, TheNoPdfNoticeIsAMessageInTheWindowsLanguage) {
  for (const char language : {'0', '1', '2'}) {
    SCOPED_TRACE(language);
    WindowFixture f;
    f.WriteTerrain(2);
    f.WriteLanguage(language);
    f.Start(app::StartMode::Normal);
    f.Click(app::ControlId::Button3);
    ASSERT_TRUE(f.messages.texts.empty());
    PictureWindow& pictures = f.program->Pictures();
    const std::filesystem::path pdf = f.dir.path() / "p.pdf";
    EXPECT_FALSE(pictures.SaveTo(pdf.wstring()));
    EXPECT_FALSE(std::filesystem::exists(pdf));
    ASSERT_EQ(f.messages.texts.size(), 1u);
    const app::Language lang = app::LanguageOfIndex(language - '0');
    EXPECT_EQ(f.messages.texts[0],
              app::TranslateText("Esta versão não grava PDF: use Imprimir… com uma impressora PDF.",
                                 lang));
    f.CloseBox();
  }
}

}  // namespace
}  // namespace perfil::winui::testing
