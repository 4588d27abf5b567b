// How the window closes -> what dtm.esp holds, in every mode. "1" tells the
// calling program that the drawing is ready: only a run that completed its
// drawing in this process may leave it.
#include <gtest/gtest.h>

#include "model_fixture.h"

namespace perfil::app {
namespace {

using testing::ModelFixture;

// The terrain each case sets up before start; Missing writes no terrain file at all.
enum class Terrain { WithTriangles, Missing, NoElevation };
// How a case ends the window. CloseBox is CloseRequested, and Sair and Calcular are the model's
// own calls. The Then forms run Calcular first and expect the window to stay open. None leaves
// closing to the quick mode's start.
enum class Close { CloseBox, Sair, Calcular, CalcularThenCloseBox, CalcularThenSair, None };

struct StatusCase {
  const char* name;
  StartMode mode;
  Terrain terrain;
  bool badNumber;  ///< a grid step (or, in the quick mode, the scale) that is no number
  Close close;
  const char* status;
  bool closedByModel;  ///< the model closed the window itself (not the close box)
};

// Each row expecting "1" is a run on a terrain with triangles and no bad number. Read failures, a
// missing elevation and bad numbers all end in "0", as do closes before any run.
const StatusCase kCases[] = {
    {"NormalCloseBoxBeforeAnyRun", StartMode::Normal, Terrain::WithTriangles, false, Close::CloseBox, "0", false},
    {"NormalSair", StartMode::Normal, Terrain::WithTriangles, false, Close::Sair, "0", true},
    {"NormalDrawingDone", StartMode::Normal, Terrain::WithTriangles, false, Close::Calcular, "1", true},
    {"NormalAbortNoElevation", StartMode::Normal, Terrain::NoElevation, false, Close::Calcular, "0", true},
    {"NormalCloseBoxAfterReadFailure", StartMode::Normal, Terrain::Missing, false, Close::CalcularThenCloseBox, "0", false},
    {"NormalCloseBoxAfterBadNumber", StartMode::Normal, Terrain::WithTriangles, true, Close::CalcularThenCloseBox, "0", false},
    {"NormalSairAfterReadFailure", StartMode::Normal, Terrain::Missing, false, Close::CalcularThenSair, "0", true},
    {"SectionsCloseBox", StartMode::Sections, Terrain::WithTriangles, false, Close::CloseBox, "0", false},
    {"SectionsSair", StartMode::Sections, Terrain::WithTriangles, false, Close::Sair, "0", true},
    {"SectionsDrawingDone", StartMode::Sections, Terrain::WithTriangles, false, Close::Calcular, "1", true},
    {"SectionsCloseBoxAfterReadFailure", StartMode::Sections, Terrain::Missing, false, Close::CalcularThenCloseBox, "0", false},
    {"SectionsCloseBoxAfterBadNumber", StartMode::Sections, Terrain::WithTriangles, true, Close::CalcularThenCloseBox, "0", false},
    {"QuickDrawingDone", StartMode::Quick, Terrain::WithTriangles, false, Close::None, "1", true},
    {"QuickAbortNoElevation", StartMode::Quick, Terrain::NoElevation, false, Close::None, "0", true},
    {"QuickReadFailure", StartMode::Quick, Terrain::Missing, false, Close::None, "0", true},
    {"QuickBadScale", StartMode::Quick, Terrain::WithTriangles, true, Close::None, "0", true},
};

class StatusTable : public ::testing::TestWithParam<StatusCase> {};

TEST_P(StatusTable, HowTheWindowClosesDecidesTheStatus) {
  const StatusCase& c = GetParam();
  ModelFixture f;
  switch (c.terrain) {
    case Terrain::WithTriangles:
      f.Terrain(1);
      break;
    case Terrain::NoElevation:
      f.Terrain(0, 0);
      break;
    case Terrain::Missing:
      break;
  }
  // The quick mode runs inside Start, so its bad scale must already be in the settings file. The
  // other modes type their bad grid step after start.
  if (c.badNumber && c.mode == StartMode::Quick) {
    auto lines = perfil::testing::DefaultSettingsLines();
    lines[5] = "x";  // hScale
    f.Write(f.Exchange().SettingsFile(), perfil::testing::CrLf(lines));
  }
  WindowModel& model = f.Start(c.mode);
  // Only the quick mode has a status right after Start, because its run happens there; the other
  // modes have no file yet.
  EXPECT_EQ(f.Status(), c.mode == StartMode::Quick ? c.status : "<none>");
  if (c.badNumber && c.mode != StartMode::Quick) {
    model.TextEdited(c.mode == StartMode::Sections ? ControlId::Edit9 : ControlId::Edit7, "abc");
  }
  switch (c.close) {
    case Close::CloseBox:
      EXPECT_TRUE(model.CloseRequested());
      break;
    case Close::Sair:
      model.Sair();
      break;
    case Close::Calcular:
      model.Calcular();
      break;
    // A failed Calcular keeps the window open and writes nothing, so the close box that follows is
    // what writes "0".
    case Close::CalcularThenCloseBox:
      model.Calcular();
      EXPECT_FALSE(model.IsClosed());
      EXPECT_EQ(f.Status(), "<none>");
      EXPECT_TRUE(model.CloseRequested());
      break;
    case Close::CalcularThenSair:
      model.Calcular();
      EXPECT_FALSE(model.IsClosed());
      model.Sair();
      break;
    case Close::None:
      break;
  }
  EXPECT_TRUE(model.IsClosed());
  EXPECT_EQ(f.Status(), c.status);
  // closes counts only the closes the model made itself; per closedByModel, a close-box close
  // leaves it at 0.
  EXPECT_EQ(f.ports.closes, c.closedByModel ? 1 : 0);
  // StatusToWrite is the digit of the expected text, e.g. "1"[0] - '0' gives 1.
  EXPECT_EQ(model.StatusToWrite(), c.status[0] - '0');
  if (c.mode == StartMode::Quick) {
    EXPECT_EQ(f.ports.minimised, 1);
    EXPECT_EQ(f.ports.shown, 0);
  }
  const bool failed = c.terrain != Terrain::WithTriangles || c.badNumber;
  // Exactly one message is expected when something failed and a run was attempted. The CloseBox
  // and Sair rows never run, so they expect none.
  EXPECT_EQ(f.ports.messages.size(), failed && c.close != Close::CloseBox && c.close != Close::Sair ? 1u : 0u);
}

// Each instance is named after its row's name, so a failing case shows in the test name.
INSTANTIATE_TEST_SUITE_P(EveryWayOfClosing, StatusTable, ::testing::ValuesIn(kCases),
                         [](const auto& row) { return std::string(row.param.name); });

TEST(StatusFile, CannotBeWrittenKeepsTheWindowOpen) {
  ModelFixture f;
  WindowModel& model = f.Start();
  // A directory at the status file's path makes writing fail. The close is refused and one message
  // naming dtm.esp is shown. Once the directory is removed, the next close writes "0".
  std::filesystem::create_directory(f.Exchange().StatusFile());  // nothing can replace it
  EXPECT_FALSE(model.CloseRequested());
  EXPECT_FALSE(model.IsClosed());
  ASSERT_EQ(f.ports.messages.size(), 1u);
  EXPECT_NE(f.ports.messages[0].find("dtm.esp"), std::string::npos);
  std::filesystem::remove(f.Exchange().StatusFile());
  EXPECT_TRUE(model.CloseRequested());
  EXPECT_EQ(f.Status(), "0");
}

TEST(StatusFile, DeletedAtStart) {
  ModelFixture f;
  // A status left from an earlier process is deleted by Start, so a stale "1" cannot be taken for
  // this run's result.
  f.Write(f.Exchange().StatusFile(), "1");
  f.Start();
  EXPECT_EQ(f.Status(), "<none>");
}

}  // namespace
}  // namespace perfil::app
