// Every text of the dictionary, in every language, goes through the Win32
// path the window uses (UTF-8 to UTF-16 once, into a control or a message
// box) and reads back equal to its UTF-8 source, accents and all: no text
// is decoded twice on its way to the screen.
#include <gtest/gtest.h>
#include <windows.h>

#include <string>
#include <vector>

#include "winui/message_boxes.h"
#include "winui/wide_text.h"
#include "winui_test_support.h"
#include "words/language.h"

namespace perfil::winui::testing {
namespace {

// The texts of the message boxes this thread opens, read from their static
// control (id 0xFFFF) once the box has set itself up (its WM_INITDIALOG
// returned); the box is then answered with OK. A hook on this thread alone: no other
// thread races the box, and no box is missed or read twice.
class BoxReader {
 public:
  BoxReader() {
    current_ = this;
    hook_ = SetWindowsHookExW(WH_CALLWNDPROCRET, &BoxReader::OnReturn, nullptr, GetCurrentThreadId());
  }
  ~BoxReader() {
    if (hook_ != nullptr) UnhookWindowsHookEx(hook_);
    current_ = nullptr;
  }
  BoxReader(const BoxReader&) = delete;
  BoxReader& operator=(const BoxReader&) = delete;
  bool Hooked() const { return hook_ != nullptr; }
  std::vector<std::string> shown;

 private:
  static LRESULT CALLBACK OnReturn(int code, WPARAM wParam, LPARAM lParam) {
    const auto* call = reinterpret_cast<const CWPRETSTRUCT*>(lParam);
    if (code == HC_ACTION && current_ != nullptr && call->message == WM_INITDIALOG) {
      wchar_t name[16] = {};
      GetClassNameW(call->hwnd, name, 16);
      if (std::wstring(name) == L"#32770") {
        wchar_t text[4096] = {};
        GetDlgItemTextW(call->hwnd, 0xFFFF, text, 4096);
        current_->shown.push_back(Utf8FromWide(text));
        PostMessageW(call->hwnd, WM_COMMAND, IDOK, 0);
      }
    }
    return CallNextHookEx(nullptr, code, wParam, lParam);
  }
  static inline BoxReader* current_ = nullptr;
  HHOOK hook_ = nullptr;
};

TEST(DictionaryWin32Test, EveryTextReadsBackFromAControlAsItsSource) {
  const std::vector<std::string> texts = DictionaryTexts();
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
  for (const std::string& text : DictionaryTexts()) {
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
    ASSERT_TRUE(reader.Hooked());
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
    const Language lang = LanguageOfIndex(language - '0');
    EXPECT_EQ(f.messages.texts[0],
              TranslateText("Esta versão não grava PDF: use Imprimir… com uma impressora PDF.",
                                 lang));
    f.CloseBox();
  }
}

}  // namespace
}  // namespace perfil::winui::testing
