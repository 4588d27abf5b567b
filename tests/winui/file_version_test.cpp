// The version resource of our executables, read back as the title shows it.
#include <gtest/gtest.h>

#include <string>

#include "base/version.h"
#include "winui/file_version.h"
#include "winui/program.h"
#include "winui/wide_text.h"
#include "winui_test_support.h"

namespace perfil::winui::testing {
namespace {

// A build path as the program under test sees it: wine shows the build
// machine's root as drive Z:.
std::filesystem::path BuiltFile(const char* path) {
  std::string text = path;
  if (!text.empty() && text.front() == '/') text = "Z:" + text;
  return std::filesystem::path(WideFromUtf8(text));
}

TEST(FileVersionTest, ExecutablesCarryTheBuildsVersion) {
  EXPECT_EQ(FileVersionText(RunningProgramPath()), std::string(ProgramVersion()));
  EXPECT_EQ(FileVersionText(BuiltFile(PERFIL_WINUI_PROGRAM)), std::string(ProgramVersion()));
  EXPECT_EQ(ProgramVersionText(), std::string(ProgramVersion()));
}

// Four different numbers show that each word lands in its place.
TEST(FileVersionTest, WordsInOrderMajorMinorReleaseBuild) {
  EXPECT_EQ(FileVersionText(BuiltFile(PERFIL_VERSION_PROBE)), "2.7.13.40");
}

TEST(FileVersionTest, FileWithoutVersionGivesEmptyText) {
  perfil::testing::ScratchDir dir;
  perfil::testing::WriteBytes(dir.path() / "plain.exe", "MZ not really");
  EXPECT_EQ(FileVersionText(dir.path() / "plain.exe"), "");
  EXPECT_EQ(FileVersionText(dir.path() / "missing.exe"), "");
}

TEST(FileVersionTest, TitleShowsTheVersion) {
  WindowFixture f;
  f.WriteTerrain(2);
  f.Start();
  EXPECT_EQ(WindowTextUtf8(f.program->Window().Handle()),
            std::string("Perfil Versão ") + std::string(ProgramVersion()) + " - Sistema Varelo");
}

}  // namespace
}  // namespace perfil::winui::testing
