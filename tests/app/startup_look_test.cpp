// Start-up learns of the terrain only what the choice rules need, whether it
// has triangles, reading as far as the first one: the window shows at once
// however large the terrain, and "Calcular" reads the whole file as it then is.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "model_fixture.h"

namespace perfil::app {
namespace {

namespace fs = std::filesystem;
using perfil::testing::CrLf;
using perfil::testing::DefaultSettingsLines;
using testing::ModelFixture;
using C = ControlId;

// Two stations over one good triangle, then a fault where the second
// triangle should be.
std::string BrokenAfterTheFirstTriangle() {
  return CrLf({"0", "1000", "2000", "2", "E0", "0", "0", "0", "0", "E1", "20", "0", "101", "0",
               "2", "-5", "-5", "100", "30", "-5", "101", "0", "10", "102", "x"});
}

// The settings ask for "Lados Triangulos" and "Todos os Pontos".
void ChooseTheSides(const ModelFixture& f) {
  auto lines = DefaultSettingsLines();
  lines[0] = "1";
  lines[1] = "0";
  f.Write(f.Exchange().SettingsFile(), CrLf(lines));
}

TEST(StartUpLook, StopsAtTheFirstTriangleAndCalcularReadsTheWholeFile) {
  ModelFixture f;
  ChooseTheSides(f);
  f.Write(f.Exchange().TerrainFile(), BrokenAfterTheFirstTriangle());
  WindowModel& m = f.Start();
  EXPECT_EQ(f.ports.shown, 1);
  EXPECT_TRUE(f.ports.pauses.empty()) << "the look never reached the fault";
  EXPECT_TRUE(f.ports.messages.empty()) << f.ports.messages.front();
  EXPECT_TRUE(m.TerrainHasTriangles());
  EXPECT_EQ(m.State(C::interp).selected, 1) << "the triangles allow the sides";
  EXPECT_EQ(m.State(C::rg3).selected, 0);

  m.Calcular();
  EXPECT_EQ(f.ports.pauses.size(), 9u) << "the run reads the whole file, with its retries";
  ASSERT_EQ(f.ports.messages.size(), 1u);
  EXPECT_NE(f.ports.messages[0].find("dtm.tri"), std::string::npos) << f.ports.messages[0];
  EXPECT_FALSE(m.IsClosed());
  EXPECT_FALSE(fs::exists(f.Exchange().ProfileDrawing()));
}

// What start-up saw is not what the run uses: the file may change before
// "Calcular", and the run meets the choice rules with what it reads then.
TEST(StartUpLook, CalcularMeetsTheTerrainAsItIsThen) {
  const struct {
    const char* name;
    int trianglesAtStart;
    int trianglesAtCalcular;
    int shownInterp;  ///< after start-up
    int usedInterp;   ///< by the run
  } cases[] = {
      {"triangles gone", 1, 0, 1, 0},
      {"no change", 1, 1, 1, 1},
      {"triangles come", 0, 1, 0, 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    ModelFixture f;
    ChooseTheSides(f);
    f.Terrain(c.trianglesAtStart);
    WindowModel& m = f.Start();
    EXPECT_EQ(m.TerrainHasTriangles(), c.trianglesAtStart > 0);
    EXPECT_EQ(m.State(C::interp).selected, c.shownInterp);
    f.Terrain(c.trianglesAtCalcular);
    m.Calcular();
    EXPECT_TRUE(f.ports.messages.empty()) << f.ports.messages.front();
    ASSERT_TRUE(m.LastRunOptions());
    EXPECT_EQ(m.LastRunOptions()->interpMode, c.usedInterp);
    EXPECT_TRUE(fs::exists(f.Exchange().ProfileDrawing()));
    EXPECT_EQ(f.Status(), "1");
  }
}

}  // namespace
}  // namespace perfil::app
