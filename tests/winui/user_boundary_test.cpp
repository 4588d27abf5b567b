// What the user types and reads at the Windows window's edge: a refused value
// is never saved, and a status file that cannot be written does not keep the
// window from closing.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "winui_test_support.h"

namespace perfil::winui::testing {
namespace {

using app::ControlId;

TEST(UserBoundary, ARefusedScaleIsNamedAndNeverSaved) {
  WindowFixture f;
  f.WriteTerrain(2);
  f.Start();
  f.Type(ControlId::eh, "-500");
  f.Click(ControlId::Button1);
  EXPECT_FALSE(f.Closed());
  ASSERT_EQ(f.messages.texts.size(), 1u);
  // The horizontal field, not the vertical one the scale link filled after it.
  EXPECT_NE(f.messages.texts[0].find("Horizontal"), std::string::npos) << f.messages.texts[0];
  EXPECT_FALSE(std::filesystem::exists(f.Exchange().SettingsFile()));
  EXPECT_FALSE(std::filesystem::exists(f.Exchange().ProfileDrawing()));
}

// Regression: with a folder where dtm.esp goes, Sair and the close box only
// repeated the error and the window could never be closed.
TEST(UserBoundary, AStatusFileThatCannotBeWrittenIsSaidOnceThenTheWindowCloses) {
  for (const bool closeBox : {false, true}) {
    SCOPED_TRACE(closeBox ? "close box" : "Sair");
    WindowFixture f;
    f.WriteTerrain(2);
    f.WriteLanguage('2');  // English
    f.Start();
    std::filesystem::create_directory(f.Exchange().StatusFile());
    const auto close = [&] { closeBox ? f.CloseBox() : f.Click(ControlId::Button2); };
    close();
    EXPECT_FALSE(f.Closed());
    ASSERT_EQ(f.messages.texts.size(), 1u);
    EXPECT_NE(f.messages.texts[0].find("could not be written"), std::string::npos)
        << f.messages.texts[0];
    close();
    EXPECT_TRUE(f.Closed());
    EXPECT_EQ(f.messages.texts.size(), 1u);
  }
}

}  // namespace
}  // namespace perfil::winui::testing
