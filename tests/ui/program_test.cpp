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

// A person at a terminal asks what the program is: it answers and ends,
// leaving the status file (and everything else there) as it was.
TEST(ProgramTest, HelpAndVersionLeaveTheExchangeDirectoryAlone) {
  const fs::path program = PERFIL_UI_PROGRAM;
  for (const char* word : {"--help", "-h", "--version"}) {
    SCOPED_TRACE(word);
    perfil::testing::ScratchDir dir;
    perfil::testing::WriteBytes(dir.path() / "dtm.tri", testing::TerrainFile(1));
    perfil::testing::WriteBytes(dir.path() / "dtm.esp", "1");

    QProcess process;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    // No display at all: the answer must not need one.
    env.remove(QStringLiteral("DISPLAY"));
    env.remove(QStringLiteral("QT_QPA_PLATFORM"));
    env.insert(QStringLiteral("VARELO_DIR"), QString::fromStdString(dir.path().string()));
    process.setProcessEnvironment(env);
    process.start(QString::fromStdString(program.string()), {QString::fromLatin1(word)});
    ASSERT_TRUE(process.waitForFinished(60000));
    EXPECT_EQ(process.exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(process.exitCode(), 0);
    const QString out = QString::fromUtf8(process.readAllStandardOutput());
    EXPECT_TRUE(out.startsWith(std::string_view(word) == "--version" ? QStringLiteral("perfil ")
                                                                      : QStringLiteral("Usage: perfil")))
        << out.toStdString();
    EXPECT_EQ(perfil::testing::ReadBytes(dir.path() / "dtm.esp"), "1");
    std::size_t files = 0;
    for ([[maybe_unused]] const auto& entry : fs::directory_iterator(dir.path())) ++files;
    EXPECT_EQ(files, 2u) << "nothing written beside dtm.tri and dtm.esp";
  }
}

}  // namespace
}  // namespace perfil::ui
