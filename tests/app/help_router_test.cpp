/*
 * Tests TdmHTMLHelp, which takes classic help commands and hands them to a HelpViewer as HTML Help
 * calls. A recording viewer keeps every Show call, so each case checks the one file, command and
 * data that reached it. One table covers how each command is mapped, the other how the name given
 * to SetHelpFile becomes the file opened.
 */
#include "app/help_router.h"

#include <gtest/gtest.h>

#include <vector>

namespace perfil::app {
namespace {

struct Shown {
  std::string file;
  int command;
  std::uintptr_t data;
  bool operator==(const Shown&) const = default;
};

class RecordingViewer final : public HelpViewer {
 public:
  // Every call is appended in order and reported as shown, so the hook never sees a failed viewer.
  bool Show(const std::string& file, int command, std::uintptr_t data) override {
    shown.push_back({file, command, data});
    return true;
  }
  std::vector<Shown> shown;
};

// The file opened when SetHelpFile is given an empty name.
const std::string kDefault = "/x/varelo/varelo.chm";

TEST(HelpRouterTest, CommandMappingTable) {
  const struct {
    std::uint16_t classic;
    int html;
    std::uintptr_t dataPassed;
  } rows[] = {
      {kHelpContext, kHhHelpContext, 190},
      {kHelpContextPopup, kHhHelpContext, 190},
      {kHelpQuit, kHhCloseAll, 0},
      {kHelpContents, kHhDisplayToc, 0},
      {kHelpFinder, kHhDisplayTopic, 190},
      {kHelpKey, kHhDisplayIndex, 190},
      {4, kHhDisplayTopic, 0},
      {0xFFFF, kHhDisplayTopic, 0},
  };
  // As the rows show, the 190 passed along reaches the viewer only for context, popup, finder and
  // key; quit and contents get 0, and unknown commands such as 4 and 0xFFFF fall back to
  // displaying a topic with data 0.
  for (const auto& row : rows) {
    RecordingViewer viewer;
    // A fresh viewer and hook per row, so `shown` holds exactly that row's call.
    TdmHTMLHelp hook(viewer, kDefault);
    hook.SetHelpFile("c:\\varelo\\varelo.chm");
    // Handle reports true for every row, unknown commands included.
    EXPECT_TRUE(hook.Handle(row.classic, 190)) << row.classic;
    ASSERT_EQ(viewer.shown.size(), 1u);
    EXPECT_EQ(viewer.shown[0],
              (Shown{"c:\\varelo\\varelo.chm", row.html, row.dataPassed}))
        << row.classic;
  }
}

TEST(HelpRouterTest, HelpFileNames) {
  const struct {
    const char* name;
    const char* opened;
  } rows[] = {
      {"c:\\varelo\\varelo.hlp", "c:\\varelo\\varelo.chm"},
      {"c:\\varelo\\varelo.HLP", "c:\\varelo\\varelo.HLP"},  // case counts
      {"c:\\varelo\\varelo.Hlp", "c:\\varelo\\varelo.Hlp"},
      {"ajudahlp", "ajudachm"},  // the dot is not required
      {"hlp", "chm"},
      {"c:\\varelo\\outro.chm", "c:\\varelo\\outro.chm"},
      {"", "/x/varelo/varelo.chm"},
  };
  // Only a lowercase "hlp" is replaced by "chm", dot or no dot ("ajudahlp" opens "ajudachm");
  // "HLP" and "Hlp" stay, a ".chm" name is kept, and an empty name opens the default.
  for (const auto& row : rows) {
    RecordingViewer viewer;
    TdmHTMLHelp hook(viewer, kDefault);
    hook.SetHelpFile(row.name);
    hook.Handle(kHelpContext, 190);
    ASSERT_EQ(viewer.shown.size(), 1u);
    EXPECT_EQ(viewer.shown[0].file, row.opened) << row.name;
  }
}

}  // namespace
}  // namespace perfil::app
