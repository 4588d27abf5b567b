// How the window closes -> what dtm.esp holds, through the real window in
// both modes: "1" only when a run completed its drawing in this process.
#include <gtest/gtest.h>

#include <filesystem>

#include "winui_test_support.h"

namespace perfil::winui::testing {
namespace {

using app::ControlId;
using app::StartMode;

// Good writes two triangles over stations with elevation. NoElevation writes no triangles and
// leaves both stations without elevation. Missing writes no terrain file at all.
enum class Terrain { Good, NoElevation, Missing };
// The two ThenCloseBox kinds first click Button1 and expect one message with the window still
// open, then use the close box. None makes no move and is used only by the Quick rows, which must
// close without any action.
enum class Closing { CloseBox, Sair, Calcular, BadNumberThenCloseBox, FailedRunThenCloseBox, None };

struct Row {
  const char* name;
  StartMode mode;
  Terrain terrain;
  Closing closing;
  const char* status;
  bool drawing;  ///< the mode's drawing exists afterwards
};

// Each row of kRows becomes one test, named by its name field through the lambda given to
// INSTANTIATE_TEST_SUITE_P.
class StatusFileTest : public ::testing::TestWithParam<Row> {};

TEST_P(StatusFileTest, WindowClosesWithStatus) {
  const Row& row = GetParam();
  WindowFixture f;
  // Without triangles, stations without elevation leave nothing to draw.
  if (row.terrain == Terrain::Good) f.WriteTerrain(2);
  if (row.terrain == Terrain::NoElevation) f.WriteTerrain(0, false);
  f.Start(row.mode);
  // Quick mode is not required to be open after Start, so only the other modes check that the
  // window is open and that start-up left no status file.
  if (row.mode != StartMode::Quick) {
    ASSERT_FALSE(f.Closed());
    EXPECT_EQ(f.Status(), "<none>") << "start-up deletes the status file";
  }
  switch (row.closing) {
    case Closing::CloseBox:
      f.CloseBox();
      break;
    // Button2 is the Sair button.
    case Closing::Sair:
      f.Click(ControlId::Button2);
      break;
    // Button1 is the Calcular button, which starts a run; Pump returns only after that run's
    // result has arrived.
    case Closing::Calcular:
      f.Click(ControlId::Button1);
      break;
    case Closing::BadNumberThenCloseBox:
      // The field that gets "abc" depends on the mode: Edit9 in Sections, Edit7 otherwise. The
      // refused number must give exactly one message and keep the window open.
      f.Type(row.mode == StartMode::Sections ? ControlId::Edit9 : ControlId::Edit7, "abc");
      f.Click(ControlId::Button1);
      ASSERT_FALSE(f.Closed());
      EXPECT_EQ(f.messages.texts.size(), 1u);
      f.CloseBox();
      break;
    case Closing::FailedRunThenCloseBox:
      // Paired with Terrain::Missing, the run fails on reading, gives one message and leaves the
      // window open.
      f.Click(ControlId::Button1);
      ASSERT_FALSE(f.Closed());
      EXPECT_EQ(f.messages.texts.size(), 1u);
      f.CloseBox();
      break;
    case Closing::None:
      break;
  }
  // Every row ends with the window closed, whatever way it was closed.
  EXPECT_TRUE(f.Closed());
  // Only the two RunCompletes rows and QuickRunCompletes expect "1". A run that aborts for lack of
  // elevation also gives "0".
  EXPECT_EQ(f.Status(), row.status);
  // The drawing checked follows the mode: the section drawing in Sections, the profile drawing in
  // Normal and Quick.
  const auto drawing = row.mode == StartMode::Sections ? f.Exchange().SectionDrawing()
                                                      : f.Exchange().ProfileDrawing();
  EXPECT_EQ(std::filesystem::exists(drawing), row.drawing);
}

// clang-format off
const Row kRows[] = {
    {"NormalCloseBoxAtOnce",        StartMode::Normal,   Terrain::Good,        Closing::CloseBox,              "0", false},
    {"NormalSair",                  StartMode::Normal,   Terrain::Good,        Closing::Sair,                  "0", false},
    {"NormalRunCompletes",          StartMode::Normal,   Terrain::Good,        Closing::Calcular,              "1", true},
    {"NormalRunAborts",             StartMode::Normal,   Terrain::NoElevation, Closing::Calcular,              "0", false},
    {"NormalBadNumberThenCloseBox", StartMode::Normal,   Terrain::Good,        Closing::BadNumberThenCloseBox, "0", false},
    {"NormalFailedReadThenCloseBox",StartMode::Normal,   Terrain::Missing,     Closing::FailedRunThenCloseBox, "0", false},
    {"SectionsCloseBox",            StartMode::Sections, Terrain::Good,        Closing::CloseBox,              "0", false},
    {"SectionsSair",                StartMode::Sections, Terrain::Good,        Closing::Sair,                  "0", false},
    {"SectionsRunCompletes",        StartMode::Sections, Terrain::Good,        Closing::Calcular,              "1", true},
    {"SectionsBadNumberThenCloseBox",StartMode::Sections,Terrain::Good,        Closing::BadNumberThenCloseBox, "0", false},
    {"QuickRunCompletes",           StartMode::Quick,    Terrain::Good,        Closing::None,                  "1", true},
    {"QuickRunAborts",              StartMode::Quick,    Terrain::NoElevation, Closing::None,                  "0", false},
    {"QuickWithoutTerrain",         StartMode::Quick,    Terrain::Missing,     Closing::None,                  "0", false},
};
// clang-format on

INSTANTIATE_TEST_SUITE_P(Closings, StatusFileTest, ::testing::ValuesIn(kRows),
                         [](const auto& test) { return std::string(test.param.name); });

}  // namespace
}  // namespace perfil::winui::testing
