// "Folha…" on Windows: the native dialog of the title block's own texts,
// bound to the model's form; what it keeps reaches the window's settings
// file, in the window's language.
#include <windows.h>

#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "app/sheet_texts.h"
#include "winui/wide_text.h"
#include "winui_test_support.h"

namespace perfil::winui::testing {
namespace {

using app::ControlId;

// The dialog is modal: what the user does comes from a timer that fires in
// its own message loop.
std::function<void(HWND)> gAnswer;
void CALLBACK AnswerTheDialog(HWND, UINT, UINT_PTR timer, DWORD) {
  HWND dialog = FindWindowW(kSheetDialogClass, nullptr);
  if (dialog == nullptr) return;  // not up yet
  KillTimer(nullptr, timer);
  gAnswer(dialog);
}
void WhenTheDialogShows(std::function<void(HWND)> answer) {
  gAnswer = std::move(answer);
  SetTimer(nullptr, 0, 10, &AnswerTheDialog);
}

void TypeInto(HWND dialog, int field, const std::string& utf8) {
  SetWindowTextW(GetDlgItem(dialog, kSheetFirstEdit + field), WideFromUtf8(utf8).c_str());
}

TEST(SheetDialogTest, TypedTextsAreKeptAndSaved) {
  WindowFixture f;
  f.Start();
  EXPECT_TRUE(f.Visible(ControlId::Button5));
  EXPECT_EQ(f.Text(ControlId::Button5), "Folha\xE2\x80\xA6");
  std::string title, hint;
  bool okWhileRefused = true;
  WhenTheDialogShows([&](HWND dialog) {
    title = WindowTextUtf8(dialog);
    TypeInto(dialog, 0, "Obra \xE4\xB8\xAD");
    okWhileRefused = IsWindowEnabled(GetDlgItem(dialog, IDOK)) != FALSE;
    hint = WindowTextUtf8(GetDlgItem(dialog, kSheetHint));
    TypeInto(dialog, 0, "Ponte S\xC3\xA3o Jo\xC3\xA3o");
    TypeInto(dialog, 1, "Ana Lima");
    TypeInto(dialog, 2, "Varelo & Cia");
    SendMessageW(GetDlgItem(dialog, IDOK), BM_CLICK, 0, 0);
  });
  f.Click(ControlId::Button5);
  EXPECT_EQ(title, "Carimbo das folhas");
  EXPECT_FALSE(okWhileRefused);
  EXPECT_NE(hint.find("Windows-1252"), std::string::npos) << hint;
  const app::SheetTexts want{"Ponte S\xC3\xA3o Jo\xC3\xA3o", "Ana Lima", "Varelo & Cia"};
  EXPECT_EQ(f.program->Model().Sheets(), want);
  EXPECT_EQ(app::ReadSheetTexts(app::WindowSettingsFile(f.Exchange())), want);
  EXPECT_TRUE(f.messages.texts.empty());

  // Cancel keeps what was there; the dialog speaks the window's language.
  f.program->Model().SetLanguage(Language::English);
  WhenTheDialogShows([&](HWND dialog) {
    title = WindowTextUtf8(dialog);
    TypeInto(dialog, 1, "");
    SendMessageW(GetDlgItem(dialog, IDCANCEL), BM_CLICK, 0, 0);
  });
  f.Click(ControlId::Button5);
  EXPECT_EQ(title, "Title block of the sheets");
  EXPECT_EQ(f.program->Model().Sheets(), want);
}

}  // namespace
}  // namespace perfil::winui::testing
