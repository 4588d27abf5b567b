// The grade line in the Windows window: the "..." button asks the file port
// and its pick fills the table's field, "Calcular" draws it and keeps it in
// perfil-janela.cfg; the native question preselects the item the model
// offers; the Open dialog's filter list.
#include <windows.h>

#include <gtest/gtest.h>

#include <filesystem>
#include <optional>
#include <string>

#include "base/native_file.h"
#include "winui/choice_dialog.h"
#include "winui/open_file_dialog.h"
#include "winui_test_support.h"

namespace perfil::winui::testing {
namespace {

namespace fs = std::filesystem;
using app::ControlId;
using perfil::testing::ReadBytes;
using perfil::testing::WriteBytes;

struct Picker final : app::FilePort {
  std::optional<std::string> picked;
  std::string title;
  int asked = 0;
  std::optional<std::string> OpenFile(const std::string& dialogTitle, const std::string&,
                                      const std::string&) override {
    ++asked;
    title = dialogTitle;
    return picked;
  }
};

TEST(DesignWindowTest, TheButtonsPickFillsTheFieldAndCalcularDrawsIt) {
  WindowFixture f;
  f.WriteTerrain(2);
  const fs::path table = f.dir.path() / "greide.csv";
  WriteBytes(table, "0;100,5\r\n20;101,5\r\n");
  Picker picker;
  picker.picked = PathToUtf8(table);
  f.files = &picker;
  f.Start();
  EXPECT_TRUE(f.Visible(ControlId::Label7));
  EXPECT_TRUE(f.Visible(ControlId::Edit23));
  EXPECT_TRUE(f.Visible(ControlId::Button4));
  EXPECT_EQ(f.Text(ControlId::Label7), "Greide (PIVs)");
  f.Click(ControlId::Button4);
  EXPECT_EQ(picker.asked, 1);
  EXPECT_EQ(picker.title, "Tabela de PIVs do greide");
  EXPECT_EQ(f.Text(ControlId::Edit23), PathToUtf8(table));
  f.Click(ControlId::Button1);
  EXPECT_TRUE(f.messages.texts.empty()) << f.messages.texts.front();
  EXPECT_TRUE(f.Closed());
  EXPECT_NE(ReadBytes(f.Exchange().ProfileDrawing()).find("Greide_perfil"), std::string::npos);
  EXPECT_EQ(ReadBytes(f.Exchange().WindowExtrasFile()),
            "designPvi=" + PathToUtf8(table) + "\r\n");
}

TEST(DesignWindowTest, TypedInTheLanguagesFieldAndCancelledPickLeavesIt) {
  WindowFixture f;
  f.WriteTerrain(2);
  f.WriteLanguage('2');
  Picker picker;  // cancels
  f.files = &picker;
  f.Start();
  EXPECT_EQ(f.Text(ControlId::Label7), "Grade line (PVIs)");
  f.Type(ControlId::Edit23, "C:\\obras\\greide.csv");
  f.Click(ControlId::Button4);
  EXPECT_EQ(picker.title, "Grade line's PVI table");
  EXPECT_EQ(f.Text(ControlId::Edit23), "C:\\obras\\greide.csv");
}

TEST(DesignWindowTest, TheOpenDialogsFilterList) {
  const std::wstring list = OpenFilterList("Tabelas de PIVs (*.csv *.txt)");
  EXPECT_EQ(list, std::wstring(L"Tabelas de PIVs (*.csv *.txt)\0*.csv;*.txt\0*.*\0*.*\0\0", 51));
  const std::wstring plain = OpenFilterList("Tables");
  EXPECT_EQ(plain, std::wstring(L"Tables\0*.*\0*.*\0*.*\0\0", 20));
}

// The native dialog is modal: its lists are read from a timer that fires in
// its own message loop.
int gShown[2] = {-1, -1};
void CALLBACK ReadTheDialog(HWND, UINT, UINT_PTR timer, DWORD) {
  HWND dialog = FindWindowW(kChoiceDialogClass, nullptr);
  if (dialog == nullptr) return;
  KillTimer(nullptr, timer);
  for (int i = 0; i < 2; ++i) {
    gShown[i] = static_cast<int>(SendMessageW(GetDlgItem(dialog, kChoiceFirstList + i), CB_GETCURSEL, 0, 0));
  }
  SendMessageW(GetDlgItem(dialog, IDOK), BM_CLICK, 0, 0);
}

TEST(DesignWindowTest, TheNativeQuestionShowsThePreselectedItem) {
  ChoiceDialog dialog(GetModuleHandleW(nullptr));
  app::ChoiceQuestion question;
  question.title = "Arquivo LandXML";
  question.ok = "OK";
  question.cancel = "Cancelar";
  question.lists.push_back({"Greide", {"G", "H", "(nenhum)"}, 2});
  question.lists.push_back({"Superfície", {"S", "T"}});
  // A WM_QUIT an earlier test's window left would end the dialog at once.
  PumpWaiting();
  SetTimer(nullptr, 0, 10, &ReadTheDialog);
  const std::optional<std::vector<int>> answer = dialog.Choose(question);
  EXPECT_EQ(gShown[0], 2);
  EXPECT_EQ(gShown[1], 0);
  ASSERT_TRUE(answer);
  EXPECT_EQ(*answer, (std::vector<int>{2, 0}));
}

}  // namespace
}  // namespace perfil::winui::testing
