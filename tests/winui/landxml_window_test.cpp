// The Windows window on a LandXML file: opened on the bundled example, its
// question answered (and cancelled) in the native dialog, perfil.exe started
// on the file; every drawing the same bytes as perfil-batch.exe's.
#include <windows.h>

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <string>

#include "support/landxml_text.h"
#include "winui/wide_text.h"
#include "winui_test_support.h"

namespace perfil::winui::testing {
namespace {

namespace fs = std::filesystem;
using app::ControlId;
using perfil::testing::ReadBytes;
using perfil::testing::WriteBytes;

fs::path BuiltFile(const char* path) {
  std::string text = path;
  if (!text.empty() && text.front() == '/') text = "Z:" + text;
  return fs::path(WideFromUtf8(text));
}

fs::path Example() { return BuiltFile(PERFIL_EXAMPLE_LANDXML); }

/// Runs `program` with `arguments` (each quoted) and waits; the exit code.
DWORD RunProgram(const fs::path& program, const std::vector<std::wstring>& arguments) {
  std::wstring line = L"\"" + program.wstring() + L"\"";
  for (const std::wstring& a : arguments) line += L" \"" + a + L"\"";
  STARTUPINFOW startup{};
  startup.cb = sizeof startup;
  PROCESS_INFORMATION process{};
  if (!CreateProcessW(nullptr, line.data(), nullptr, nullptr, FALSE, 0, nullptr, nullptr, &startup,
                      &process)) {
    ADD_FAILURE() << "cannot start " << Utf8FromWide(line);
    return 999;
  }
  WaitForSingleObject(process.hProcess, 120000);
  DWORD code = 999;
  GetExitCodeProcess(process.hProcess, &code);
  CloseHandle(process.hThread);
  CloseHandle(process.hProcess);
  return code;
}

/// perfil-batch.exe's drawing of the same file, with `extra` arguments.
std::string BatchDrawing(const WindowFixture& f, const fs::path& xml,
                         std::vector<std::wstring> extra = {}) {
  const fs::path out = f.dir.path() / "batch.dxf";
  std::vector<std::wstring> arguments = {L"--dir", f.dir.path().wstring(), L"--landxml",
                                         xml.wstring(), L"--out", out.wstring()};
  arguments.insert(arguments.end(), extra.begin(), extra.end());
  EXPECT_EQ(RunProgram(BuiltFile(PERFIL_BATCH_PROGRAM), arguments), 0u);
  return ReadBytes(out);
}

WindowProgram& StartOn(WindowFixture& f, const fs::path& xml, app::StartMode mode) {
  PortOverrides overrides;
  overrides.messages = &f.messages;
  overrides.sleeper = &f.quickSleeper;
  // A WM_QUIT an earlier window left would end the question at once.
  PumpWaiting();
  f.program = std::make_unique<WindowProgram>(GetModuleHandleW(nullptr), f.Exchange(), overrides);
  f.program->Start(app::StartArguments{mode, xml});
  Pump(f.program.get());
  return *f.program;
}

// The native dialog is modal: its answer comes from a timer that fires in
// its own message loop.
std::function<void(HWND)> gAnswer;
void CALLBACK AnswerTheDialog(HWND, UINT, UINT_PTR timer, DWORD) {
  HWND dialog = FindWindowW(kChoiceDialogClass, nullptr);
  if (dialog == nullptr) return;  // not up yet
  KillTimer(nullptr, timer);
  gAnswer(dialog);
}
void WhenTheDialogShows(std::function<void(HWND)> answer) {
  gAnswer = std::move(answer);
  SetTimer(nullptr, 0, 10, &AnswerTheDialog);
}

std::string TwoOfEach() {
  return perfil::testing::LandXmlText(perfil::testing::RisingSquares(2, 2));
}

TEST(LandXmlWindowTest, ExampleOpensAndCalcularDrawsWhatPerfilBatchDraws) {
  for (const app::StartMode mode : {app::StartMode::Normal, app::StartMode::Sections}) {
    WindowFixture f;
    const fs::path xml = f.dir.path() / "obra" / "perfil.xml";
    fs::create_directories(xml.parent_path());
    fs::copy_file(Example(), xml);
    // The example's alignment has one grade line: the question offers it.
    int offered = -1;
    WhenTheDialogShows([&offered](HWND dialog) {
      offered = static_cast<int>(SendMessageW(GetDlgItem(dialog, kChoiceFirstList), CB_GETCURSEL, 0, 0));
      SendMessageW(GetDlgItem(dialog, IDOK), BM_CLICK, 0, 0);
    });
    StartOn(f, xml, mode);
    EXPECT_EQ(offered, 0);
    EXPECT_FALSE(f.Visible(ControlId::Edit23)) << "the file's own grade line counts";
    EXPECT_TRUE(f.messages.texts.empty()) << f.messages.texts.front();
    EXPECT_EQ(WindowTextUtf8(f.program->Window().Handle()).rfind("perfil.xml (", 0), 0u);
    EXPECT_TRUE(f.Visible(ControlId::Edit21));
    EXPECT_EQ(f.Text(ControlId::Edit21), "20");
    EXPECT_TRUE(f.Visible(ControlId::Label6));
    f.Click(ControlId::Button1);
    EXPECT_TRUE(f.Closed());
    const bool sections = mode == app::StartMode::Sections;
    const fs::path drawing = xml.parent_path() / (sections ? "perfil-secoes.dxf" : "perfil-perfil.dxf");
    ASSERT_TRUE(fs::exists(drawing));
    EXPECT_EQ(ReadBytes(drawing),
              BatchDrawing(f, xml, sections ? std::vector<std::wstring>{L"--design", L"--sections"}
                                            : std::vector<std::wstring>{L"--design"}));
    EXPECT_EQ(f.Status(), "<none>");
  }
}

TEST(LandXmlWindowTest, TheNativeDialogAsksOnceAndItsAnswerIsDrawn) {
  WindowFixture f;
  const fs::path xml = f.dir.path() / "duas.xml";
  WriteBytes(xml, TwoOfEach());
  int asked = 0;
  std::string title;
  WhenTheDialogShows([&](HWND dialog) {
    ++asked;
    title = WindowTextUtf8(dialog);
    SendMessageW(GetDlgItem(dialog, kChoiceFirstList), CB_SETCURSEL, 1, 0);
    SendMessageW(GetDlgItem(dialog, IDOK), BM_CLICK, 0, 0);
  });
  StartOn(f, xml, app::StartMode::Normal);
  EXPECT_EQ(asked, 1);
  EXPECT_EQ(title, "Arquivo LandXML");
  EXPECT_EQ(WindowTextUtf8(f.program->Window().Handle()).rfind("duas.xml (Terreno 2, Eixo 1) - ", 0),
            0u);
  f.Type(ControlId::Edit21, "5");
  f.Click(ControlId::Button1);
  EXPECT_TRUE(f.Closed());
  EXPECT_EQ(asked, 1);
  EXPECT_EQ(ReadBytes(f.dir.path() / "duas-Terreno 2-Eixo 1-perfil.dxf"),
            BatchDrawing(f, xml,
                         {L"--surface", L"Terreno 2", L"--alignment", L"Eixo 1",
                          L"--station-interval", L"5"}));
}

// The surfaces ticked in the native dialog are drawn with the ground, as
// perfil-batch's --surface draws them, in the window's language.
TEST(LandXmlWindowTest, TheNativeDialogsTickedSurfaceIsDrawnWithTheGround) {
  WindowFixture f;
  f.WriteLanguage('2');
  const fs::path xml = f.dir.path() / "duas.xml";
  WriteBytes(xml, TwoOfEach());
  std::string box;
  WhenTheDialogShows([&](HWND dialog) {
    // List 1 holds the check boxes; its second is "Terreno 2".
    HWND second = GetDlgItem(dialog, kChoiceFirstTick + kChoiceTicksPerList + 1);
    box = WindowTextUtf8(second);
    SendMessageW(second, BM_CLICK, 0, 0);
    SendMessageW(GetDlgItem(dialog, IDOK), BM_CLICK, 0, 0);
  });
  StartOn(f, xml, app::StartMode::Normal);
  EXPECT_EQ(box, "Terreno 2");
  EXPECT_EQ(WindowTextUtf8(f.program->Window().Handle())
                .rfind("duas.xml (Terreno 1 + Terreno 2, Eixo 1) - ", 0),
            0u);
  f.Click(ControlId::Button1);
  EXPECT_TRUE(f.Closed());
  const std::string drawn = ReadBytes(f.dir.path() / "duas-Terreno 1-Eixo 1-perfil.dxf");
  EXPECT_TRUE(drawn == BatchDrawing(f, xml,
                                    {L"--surface", L"Terreno 1", L"--surface", L"Terreno 2",
                                     L"--alignment", L"Eixo 1"}));
  EXPECT_NE(drawn.find("Terreno 2"), std::string::npos);
}

TEST(LandXmlWindowTest, CancelLeavesWithoutShowingTheWindow) {
  WindowFixture f;
  const fs::path xml = f.dir.path() / "duas.xml";
  WriteBytes(xml, TwoOfEach());
  WhenTheDialogShows([](HWND dialog) { SendMessageW(GetDlgItem(dialog, IDCANCEL), BM_CLICK, 0, 0); });
  StartOn(f, xml, app::StartMode::Normal);
  EXPECT_TRUE(f.program->Model().IsClosed());
  EXPECT_TRUE(f.Closed());
  EXPECT_TRUE(f.messages.texts.empty());
  EXPECT_EQ(f.Status(), "<none>");
}

// "perfil.exe obra.xml Rapido": the program's own arguments, the quick mode
// on the file, the drawing beside it, and no dtm.esp.
TEST(LandXmlWindowTest, PerfilExeStartedOnTheFile) {
  WindowFixture f;
  const fs::path xml = f.dir.path() / "obra.xml";
  fs::copy_file(Example(), xml);
  EXPECT_EQ(RunProgram(BuiltFile(PERFIL_WINUI_PROGRAM),
                       {L"--dir", f.dir.path().wstring(), xml.wstring(), L"Rapido"}),
            0u);
  EXPECT_EQ(f.Status(), "<none>");
  ASSERT_TRUE(fs::exists(f.dir.path() / "obra-perfil.dxf"));
  EXPECT_EQ(ReadBytes(f.dir.path() / "obra-perfil.dxf"),
            BatchDrawing(f, xml, {L"--set", L"interpMode=1", L"--design"}));
}

/// Runs `program` with `arguments`, its output into `out`; the exit code.
DWORD RunProgramInto(const fs::path& program, const std::vector<std::wstring>& arguments,
                     const fs::path& out) {
  SECURITY_ATTRIBUTES inherit{sizeof inherit, nullptr, TRUE};
  HANDLE file = CreateFileW(out.wstring().c_str(), GENERIC_WRITE, FILE_SHARE_READ, &inherit,
                            CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr);
  if (file == INVALID_HANDLE_VALUE) return 999;
  std::wstring line = L"\"" + program.wstring() + L"\"";
  for (const std::wstring& a : arguments) line += L" \"" + a + L"\"";
  STARTUPINFOW startup{};
  startup.cb = sizeof startup;
  startup.dwFlags = STARTF_USESTDHANDLES;
  startup.hStdOutput = file;
  startup.hStdError = file;
  PROCESS_INFORMATION process{};
  DWORD code = 999;
  if (CreateProcessW(nullptr, line.data(), nullptr, nullptr, TRUE, 0, nullptr, nullptr, &startup,
                     &process)) {
    WaitForSingleObject(process.hProcess, 60000);
    GetExitCodeProcess(process.hProcess, &code);
    CloseHandle(process.hThread);
    CloseHandle(process.hProcess);
  }
  CloseHandle(file);
  return code;
}

// "perfil.exe --help" and "--version" from a terminal: the text goes to the
// output the caller redirected, and the exchange directory (its dtm.esp
// above all) is left as it was; no window opens.
TEST(ProgramTest, HelpAndVersionPrintAndLeaveTheExchangeDirectoryAlone) {
  WindowFixture f;
  WriteBytes(f.Exchange().StatusFile(), "1");
  const fs::path out = f.dir.path() / "out.txt";
  ASSERT_EQ(RunProgramInto(BuiltFile(PERFIL_WINUI_PROGRAM), {L"--dir", f.dir.path().wstring(), L"--help"},
                           out),
            0u);
  const std::string usage = ReadBytes(out);
  EXPECT_NE(usage.find("perfil"), std::string::npos) << usage;
  EXPECT_NE(usage.find("Secoes"), std::string::npos) << usage;
  ASSERT_EQ(RunProgramInto(BuiltFile(PERFIL_WINUI_PROGRAM), {L"--version"}, out), 0u);
  EXPECT_EQ(ReadBytes(out).rfind("perfil ", 0), 0u) << ReadBytes(out);
  EXPECT_EQ(f.Status(), "1");
  EXPECT_FALSE(fs::exists(f.Exchange().SettingsFile()));
}

}  // namespace
}  // namespace perfil::winui::testing
