#include <gtest/gtest.h>

#include <QProcess>
#include <QProcessEnvironment>
#include <filesystem>

#include "ui_test_support.h"

namespace perfil::ui {
namespace {

namespace fs = std::filesystem;

// The program itself, as the surveying program starts it: the quick mode
// draws and leaves the status without showing anything.
TEST(ProgramTest, QuickModeFromTheCommandLine) {
  const fs::path program = PERFIL_UI_PROGRAM;
  ASSERT_TRUE(fs::exists(program));
  perfil::testing::ScratchDir dir;
  perfil::testing::WriteBytes(dir.path() / "dtm.tri", testing::TerrainFile(1));
  perfil::testing::WriteBytes(dir.path() / "dtm.esp", "0");

  QProcess process;
  QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
  env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
  process.setProcessEnvironment(env);
  process.start(QString::fromStdString(program.string()),
                {QStringLiteral("--dir"), QString::fromStdString(dir.path().string()),
                 QStringLiteral("Rapido")});
  ASSERT_TRUE(process.waitForFinished(60000));
  EXPECT_EQ(process.exitStatus(), QProcess::NormalExit);
  EXPECT_EQ(process.exitCode(), 0);
  EXPECT_EQ(perfil::testing::ReadBytes(dir.path() / "dtm.esp"), "1");
  EXPECT_TRUE(fs::exists(dir.path() / "perfil.DXF"));
  EXPECT_FALSE(fs::exists(dir.path() / "perfil.cfg"));
}

}  // namespace
}  // namespace perfil::ui
