// F1 and the help calls reach HtmlHelpW with the family's help file and the
// window's context. HtmlHelpW is replaced at its boundary by a recorder: the
// real viewer needs wine's HTML engine, which the test environment leaves
// out (no network), and it would open a window of its own outside the test's
// control. That the real entry point is found is tested on its own.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "app/help_router.h"
#include "winui/help_viewer.h"
#include "winui/html_help.h"
#include "winui_test_support.h"

namespace perfil::winui::testing {
namespace {

using app::ControlId;

struct HelpCall {
  HWND owner;
  std::wstring file;
  UINT command;
  DWORD_PTR data;
};
std::vector<HelpCall> g_calls;

HWND WINAPI RecordHtmlHelp(HWND owner, LPCWSTR file, UINT command, DWORD_PTR data) {
  g_calls.push_back({owner, file != nullptr ? file : L"", command, data});
  return nullptr;
}

class HelpTest : public ::testing::Test {
 protected:
  void SetUp() override {
    g_calls.clear();
    f.WriteTerrain(2);
  }
  WindowFixture f;
  HtmlHelpViewer viewer{&RecordHtmlHelp};
};

TEST_F(HelpTest, F1OpensTheHelpFileAtTheWindowsContext) {
  perfil::testing::WriteBytes(f.Exchange().HelpFile(), "ITSF");
  f.Start(app::StartMode::Normal, false, &viewer);
  HWND field = f.Control(ControlId::Edit7);
  SetFocus(field);
  PostMessageW(field, WM_KEYDOWN, VK_F1, 0);
  Pump(f.program.get());
  ASSERT_EQ(g_calls.size(), 1u);
  EXPECT_EQ(g_calls[0].owner, nullptr);
  EXPECT_EQ(std::filesystem::path(g_calls[0].file), f.Exchange().HelpFile());
  EXPECT_EQ(g_calls[0].command, static_cast<UINT>(app::kHhHelpContext));
  EXPECT_EQ(g_calls[0].data, app::kMainWindowHelpContext);
  EXPECT_TRUE(f.messages.texts.empty());
}

TEST_F(HelpTest, SystemHelpRequestTakesTheSameRoute) {
  perfil::testing::WriteBytes(f.Exchange().HelpFile(), "ITSF");
  f.Start(app::StartMode::Normal, false, &viewer);
  HELPINFO info{};
  info.cbSize = sizeof info;
  SendMessageW(f.program->Window().Handle(), WM_HELP, 0, reinterpret_cast<LPARAM>(&info));
  ASSERT_EQ(g_calls.size(), 1u);
  EXPECT_EQ(g_calls[0].command, static_cast<UINT>(app::kHhHelpContext));
  EXPECT_EQ(g_calls[0].data, app::kMainWindowHelpContext);
}

TEST_F(HelpTest, MissingHelpFileIsNamedInAMessage) {
  f.Start(app::StartMode::Normal, false, &viewer);
  PostMessageW(f.Control(ControlId::Button1), WM_KEYDOWN, VK_F1, 0);
  Pump(f.program.get());
  EXPECT_TRUE(g_calls.empty());
  ASSERT_EQ(f.messages.texts.size(), 1u);
  EXPECT_NE(f.messages.texts[0].find("varelo.chm"), std::string::npos) << f.messages.texts[0];
}

TEST(HtmlHelpTest, ViewerCallsTheApiWithTheMappedCommand) {
  g_calls.clear();
  perfil::testing::ScratchDir dir;
  const auto file = dir.path() / "ajuda é.chm";
  perfil::testing::WriteBytes(file, "ITSF");
  HtmlHelpViewer viewer(&RecordHtmlHelp);
  EXPECT_TRUE(viewer.Show(reinterpret_cast<const char*>(file.u8string().c_str()), app::kHhDisplayToc, 0));
  ASSERT_EQ(g_calls.size(), 1u);
  EXPECT_EQ(g_calls[0].file, file.wstring()) << "an accented name arrives as UTF-16";
  EXPECT_EQ(g_calls[0].command, static_cast<UINT>(app::kHhDisplayToc));
}

// Our manual opens in the system's browser at the field's topic: the page
// as a file address, its blanks and marks escaped so that the browser
// reads the whole path and the topic after "#".
TEST(HtmlHelpTest, TheManualsAddressHoldsThePageAndTheTopic) {
  EXPECT_EQ(ManualAddress(L"C:\\Program Files\\Perfil\\help\\perfil-es.html", "cbb"),
            L"file:///C:/Program%20Files/Perfil/help/perfil-es.html#cbb");
  EXPECT_EQ(ManualAddress(L"D:\\obra #2\\100%\\perfil-pt.html", "Edit3"),
            L"file:///D:/obra%20%232/100%25/perfil-pt.html#Edit3");
}

TEST(HtmlHelpTest, TheSystemsViewerIsFound) {
  EXPECT_NE(LoadHtmlHelp(), nullptr) << "HtmlHelpW in hhctrl.ocx";
}

}  // namespace
}  // namespace perfil::winui::testing
