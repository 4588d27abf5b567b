// The update-history dialog: its fixed size, its texts and the document.
#include <gtest/gtest.h>

#include <string>

#include "winui/history_dialog.h"
#include "winui/history_text.h"
#include "winui/wide_text.h"
#include "winui_test_support.h"

namespace perfil::winui::testing {
namespace {

using app::ControlId;

struct Seen {
  bool open = false;
  RECT client{};
  std::string title;
  std::string text;
  RECT button{};
  std::string buttonText;
  bool ownerDisabled = false;
};
Seen g_seen;
HistoryDialog* g_dialog = nullptr;
HWND g_owner = nullptr;

BOOL CALLBACK Child(HWND child, LPARAM) {
  wchar_t name[32] = {};
  GetClassNameW(child, name, 32);
  if (std::wstring(name) == L"Edit") {
    g_seen.text = WindowTextUtf8(child);
  } else {
    GetWindowRect(child, &g_seen.button);
    g_seen.buttonText = WindowTextUtf8(child);
  }
  return TRUE;
}

void CALLBACK LookAndClose(HWND, UINT, UINT_PTR timer, DWORD) {
  HWND dialog = g_dialog->Handle();
  if (dialog == nullptr) return;
  KillTimer(nullptr, timer);
  g_seen.open = true;
  GetClientRect(dialog, &g_seen.client);
  g_seen.title = WindowTextUtf8(dialog);
  g_seen.ownerDisabled = !IsWindowEnabled(g_owner);
  EnumChildWindows(dialog, &Child, 0);
  SendMessageW(dialog, WM_COMMAND, kHistoryCloseCommand, 0);
}

TEST(HistoryDialogTest, OpensModallyAndCloses) {
  WindowFixture f;
  f.WriteTerrain(2);
  f.Start();
  g_seen = {};
  g_dialog = &f.program->History();
  g_owner = f.program->Window().Handle();
  SetTimer(nullptr, 0, 50, &LookAndClose);
  f.Click(ControlId::dxButton1);

  ASSERT_TRUE(g_seen.open);
  EXPECT_EQ(g_seen.client.right, 822);
  EXPECT_EQ(g_seen.client.bottom, 550);
  EXPECT_EQ(g_seen.title, "Histórico de Atualizações");
  EXPECT_EQ(g_seen.buttonText, "Fechar");
  EXPECT_EQ(g_seen.button.right - g_seen.button.left, 161);
  EXPECT_EQ(g_seen.button.bottom - g_seen.button.top, 25);
  EXPECT_NE(g_seen.text.find("VERSÃO \t"), std::string::npos) << g_seen.text;
  EXPECT_TRUE(g_seen.ownerDisabled);
  EXPECT_EQ(f.program->History().Handle(), nullptr);
  EXPECT_TRUE(IsWindowEnabled(f.program->Window().Handle()));
  EXPECT_FALSE(f.Closed());
}

TEST(HistoryTextTest, DocumentAsLines) {
  const struct {
    const char* html;
    const char* text;
  } rows[] = {
      {"<tr><td><b>DATA</b></td><td>13/12/2026</td></tr>", "DATA \t13/12/2026"},
      {"<table><tr><td>A</td><td>B</td></tr><tr><td>C</td><td>D</td></tr></table>",
       "A \tB\r\nC \tD"},
      {"<td>ALTERAÇÕES</td><td>\n<ul>\n<li>um</li>\n<li>dois  três</li>\n</ul>\n</td>",
       "ALTERAÇÕES \t\r\n\t\xE2\x80\xA2 um\r\n\t\xE2\x80\xA2 dois três"},
      {"<head><title>x</title></head><body>a &amp; b &lt;c&gt; &#233; &#xE9; &bogus; &</body>",
       "a & b <c> é é &bogus; &"},
      // Past the basic plane in four bytes; a surrogate, which UTF-8 cannot
      // hold, as the replacement character.
      {"&#x1F600; &#xD800;", "\xF0\x9F\x98\x80 \xEF\xBF\xBD"},
  };
  for (const auto& row : rows) {
    EXPECT_EQ(PlainTextFromHtml(row.html), row.text) << row.html;
  }
}

}  // namespace
}  // namespace perfil::winui::testing
