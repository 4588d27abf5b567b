// Closing alone: the status the surveying program reads, a status file that
// cannot be written told once (the next close goes through), and a window on
// a LandXML file that leaves dtm.esp alone.
#include "app/window_closing.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "support/test_support.h"

namespace perfil::app {
namespace {

namespace fs = std::filesystem;

TEST(WindowClosing, TheStatusSaysWhetherADrawingWasCompleted) {
  const struct {
    bool drawingDone;
    const char* status;
  } cases[] = {{false, "0"}, {true, "1"}};
  for (const auto& c : cases) {
    perfil::testing::ScratchDir dir;
    WindowClosing closing(dir.path() / "dtm.esp");
    closing.RunEnded(!c.drawingDone);
    closing.RunEnded(c.drawingDone);  // the last run counts
    const WindowClosing::Verdict verdict = closing.MayClose(false, Language::Portuguese);
    EXPECT_TRUE(verdict.mayClose);
    EXPECT_FALSE(verdict.message);
    EXPECT_EQ(perfil::testing::ReadBytes(dir.path() / "dtm.esp"), c.status);
    EXPECT_FALSE(closing.IsClosed()) << "the model closes";
  }
}

TEST(WindowClosing, AStatusThatCannotBeWrittenIsToldOnce) {
  const struct {
    bool always;
    bool firstMayClose;
    bool asksAgain;  ///< the message asks to close once more
  } cases[] = {{false, false, true}, {true, true, false}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.always ? "always" : "asked");
    perfil::testing::ScratchDir dir;
    WindowClosing closing(dir.path() / "missing" / "dtm.esp");
    const WindowClosing::Verdict first = closing.MayClose(c.always, Language::English);
    EXPECT_EQ(first.mayClose, c.firstMayClose);
    ASSERT_TRUE(first.message);
    EXPECT_NE(first.message->find("dtm.esp"), std::string::npos) << *first.message;
    EXPECT_EQ(first.message->find("close the window again") != std::string::npos, c.asksAgain)
        << *first.message;
    const WindowClosing::Verdict second = closing.MayClose(false, Language::English);
    EXPECT_TRUE(second.mayClose) << "a window that cannot close keeps its caller waiting";
    EXPECT_FALSE(second.message);
  }
}

TEST(WindowClosing, AWindowOnALandXmlFileLeavesTheStatusAlone) {
  perfil::testing::ScratchDir dir;
  WindowClosing closing(dir.path() / "dtm.esp");
  closing.LeaveStatusAlone();
  closing.RunEnded(true);
  EXPECT_TRUE(closing.MayClose(false, Language::Portuguese).mayClose);
  EXPECT_FALSE(fs::exists(dir.path() / "dtm.esp"));
}

}  // namespace
}  // namespace perfil::app
