// The surfaces drawn with the ground in the window on a LandXML file: the
// question's check boxes, the rules of the choice (the ground first, each
// surface once), and the choice drawn, previewed and printed as perfil-batch's
// --surface draws it.
#include <gtest/gtest.h>

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "app/landxml_source.h"
#include "app/start_arguments.h"
#include "model_fixture.h"
#include "run/run_calculation.h"
#include "support/landxml_text.h"

namespace perfil::app {
namespace {

namespace fs = std::filesystem;
using perfil::testing::ReadBytes;
using testing::ModelFixture;

// Lets the batch calculation run without waiting whenever it would pause.
class NoSleep final : public Sleeper {
 public:
  void SleepMs(int) override {}
};

using Names = std::vector<std::string>;

// A case lists the file's surfaces, the ground's name, one tick per surface, and the further
// surfaces expected, or nullopt for a malformed answer. For example, ground "Projeto" with ticks
// {1, 1, 0} gives only "Terreno", because the ground is dropped even when ticked. With {"T", "P",
// "P"}, ticking both P boxes gives "P" once.
TEST(FurtherSurfaces, TheTickedOnesInTheFilesOrderEachOnceNeverTheGround) {
  const Names three{"Terreno", "Projeto", "Levantamento 2"};
  const struct {
    const char* name;
    Names surfaces;
    std::string ground;
    std::vector<int> ticked;
    std::optional<Names> further;
  } cases[] = {
      {"none ticked: the ground alone", three, "Terreno", {0, 0, 0}, Names{}},
      {"one", three, "Terreno", {0, 1, 0}, Names{"Projeto"}},
      {"the file's order", three, "Terreno", {0, 1, 1}, Names{"Projeto", "Levantamento 2"}},
      {"the ground ticked too is the ground", three, "Projeto", {1, 1, 0}, Names{"Terreno"}},
      {"a name the file holds twice, once", {"T", "P", "P"}, "T", {0, 1, 1}, Names{"P"}},
      {"a box too few", three, "Terreno", {0, 1}, std::nullopt},
      {"a box too many", three, "Terreno", {0, 1, 0, 0}, std::nullopt},
      {"neither ticked nor not", three, "Terreno", {0, 2, 0}, std::nullopt},
      {"negative", three, "Terreno", {0, -1, 0}, std::nullopt},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(FurtherSurfaces(c.surfaces, c.ground, c.ticked), c.further);
  }
}

TEST(FurtherSurfaces, TheQuestionSaysWhichIsTheGroundInEachLanguage) {
  // Two surfaces and one alignment: just enough for the question to offer the boxes.
  const LandXmlContents contents{{"S", "T"}, {"A"}};
  const struct {
    Language language;
    const char* ground;
    const char* further;
  } cases[] = {
      {Language::Portuguese, "Superfície do terreno", "Desenhar também"},
      {Language::Spanish, "Superficie del terreno", "Dibujar también"},
      {Language::English, "Ground surface", "Also draw"},
  };
  for (const auto& c : cases) {
    // The first list picks the ground with no boxes. The second lists every surface with a box
    // each.
    const ChoiceQuestion q = LandXmlQuestion(contents, "obra.xml", c.language);
    ASSERT_EQ(q.lists.size(), 2u);
    EXPECT_EQ(q.lists[0].label, c.ground);
    EXPECT_FALSE(q.lists[0].ticks);
    EXPECT_EQ(q.lists[1].label, c.further);
    EXPECT_TRUE(q.lists[1].ticks);
    EXPECT_EQ(q.lists[1].items, contents.surfaces);
  }
  // One surface: no boxes, nothing asked, as always.
  EXPECT_TRUE(LandXmlQuestion({{"S"}, {"A"}}, "obra.xml", Language::English).lists.empty());
}

TEST(FurtherSurfaces, TheAnswerFillsTheSourceAndTheCaption) {
  // Three surfaces and two alignments. The third member gives grade lines per alignment: none for
  // A, "G" for B.
  const LandXmlContents contents{{"S", "T", "U"}, {"A", "B"}, {{}, {"G"}}};
  // The ground's index, a box per surface, then the alignment's index.
  const std::optional<LandXmlSource> source = SourceOf("obra.xml", contents, {2, 1, 0, 1, 1});
  ASSERT_TRUE(source);
  EXPECT_EQ(source->surface, "U");
  EXPECT_EQ(source->furtherSurfaces, (Names{"S"}));
  EXPECT_EQ(source->alignment, "B");
  // The caption is the file name, then the ground plus the further surfaces, the alignment, and
  // its grade line.
  EXPECT_EQ(SourceCaption(*source), "obra.xml (U + S, B, G)") << "B's only grade line";
  EXPECT_FALSE(SourceOf("obra.xml", contents, {2, 1, 0, 3, 1})) << "a box neither 0 nor 1";
  EXPECT_FALSE(SourceOf("obra.xml", contents, {2, 1, 0, 1})) << "the alignment's answer missing";
}

// The LandXML written here holds the surfaces "Terreno 1" and "Terreno 2" and the alignment "Eixo
// 1", as the cases below show.
struct SurfacesFixture : ModelFixture {
  fs::path xml = dir.path() / "obra.xml";

  SurfacesFixture() {
    Write(xml, perfil::testing::LandXmlText(perfil::testing::RisingSquares(2, 1)));
  }
  // Starting on the LandXML file asks the question through the ports, which answer with the preset
  // answer.
  WindowModel& Open(StartMode mode) {
    model->Start(StartArguments{mode, xml});
    return *model;
  }
  /// What a run of perfil-batch --landxml --surface ground --surface further draws.
  std::string BatchDrawing(RunMode mode, const Names& surfaces) const {
    // The request is built directly: the first name is the ground and the rest are further
    // surfaces, the station interval is 20, and the drawing goes to batch.dxf. The bytes are read
    // back after the run.
    RunRequest request;
    request.mode = mode;
    request.exchange = Exchange();
    request.terrain.landxml = xml;
    request.terrain.surface = surfaces.front();
    request.terrain.furtherSurfaces.assign(surfaces.begin() + 1, surfaces.end());
    request.options.stationInterval = "20";
    request.drawing = dir.path() / "batch.dxf";
    NoSleep sleeper;
    RunEnvironment env;
    env.sleeper = &sleeper;
    env.capacities = capacities;
    RunCalculation(request, env);
    return ReadBytes(request.drawing);
  }
};

/// Whether `picture` draws a line on the layer of "Terreno 2" (a further
/// surface's, named after it: "Sup_Terreno_2_perfil", "Sup_Terreno_2_secao").
bool DrawsSecondSurface(const Picture& picture) {
  // A rfind at position 0 tests for the prefix. A layer counts only if it has at least one
  // polyline.
  for (const PictureLayer& layer : picture.layers()) {
    if (layer.name.rfind("Sup_Terreno_2_", 0) == 0 && !layer.polylines.empty()) return true;
  }
  return false;
}

TEST(FurtherSurfacesInTheWindow, TheTickedSurfaceIsPreviewedAndDrawnAsPerfilBatchDrawsIt) {
  const struct {
    const char* name;
    StartMode start;
    RunMode mode;
    const char* drawing;
  } cases[] = {
      {"profile", StartMode::Normal, RunMode::Profile, "obra-Terreno 1-perfil.dxf"},
      {"sections", StartMode::Sections, RunMode::Sections, "obra-Terreno 1-secoes.dxf"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    SurfacesFixture f;
    // Ground "Terreno 1", "Terreno 2" ticked.
    f.ports.answer = std::vector<int>{0, 0, 1};
    WindowModel& m = f.Open(c.start);
    ASSERT_EQ(f.ports.questions.size(), 1u);
    // The title begins with the source's caption.
    EXPECT_EQ(m.Title().rfind("obra.xml (Terreno 1 + Terreno 2, Eixo 1) - ", 0), 0u) << m.Title();
    m.Visualizar();
    ASSERT_EQ(f.ports.pictures.size(), 1u);
    EXPECT_TRUE(DrawsSecondSurface(f.ports.pictures[0].picture));
    // Calcular writes "obra-<ground>-<perfil|secoes>.dxf" beside the LandXML file and closes the
    // window.
    m.Calcular();
    EXPECT_TRUE(m.IsClosed());
    const std::string drawn = ReadBytes(f.dir.path() / c.drawing);
    // The drawing equals the batch run over both surfaces and differs from the ground alone, so
    // the further surface reached the file.
    EXPECT_EQ(drawn, f.BatchDrawing(c.mode, {"Terreno 1", "Terreno 2"}));
    EXPECT_NE(drawn, f.BatchDrawing(c.mode, {"Terreno 1"}));
  }
}

// Nothing ticked: the drawing is the one surface's, byte for byte.
TEST(FurtherSurfacesInTheWindow, NothingTickedDrawsTheGroundAlone) {
  SurfacesFixture f;
  // Ground index 1 is "Terreno 2", and both boxes are left empty.
  f.ports.answer = std::vector<int>{1, 0, 0};
  WindowModel& m = f.Open(StartMode::Normal);
  m.Visualizar();
  ASSERT_EQ(f.ports.pictures.size(), 1u);
  EXPECT_FALSE(DrawsSecondSurface(f.ports.pictures[0].picture));
  m.Calcular();
  // The drawing is named after the chosen ground, "Terreno 2".
  EXPECT_EQ(ReadBytes(f.dir.path() / "obra-Terreno 2-perfil.dxf"),
            f.BatchDrawing(RunMode::Profile, {"Terreno 2"}));
}

}  // namespace
}  // namespace perfil::app
