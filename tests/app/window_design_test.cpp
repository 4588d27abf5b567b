// The grade line in the window: on a LandXML file the question offers the
// alignment's ProfAligns (one preselected, several left to the user, none
// not asked); on the exchange directory a field names a table of PVIs, its
// "..." button picks it, perfil-janela.cfg keeps it; the runs of
// "Calcular", "Visualizar" and the quick mode draw what perfil-batch draws
// with --design and --design-pvi.
#include <gtest/gtest.h>

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "app/landxml_source.h"
#include "app/start_arguments.h"
#include "app/window_extras.h"
#include "app/window_landxml.h"
#include "base/native_file.h"
#include "model_fixture.h"
#include "run/run_calculation.h"
#include "support/landxml_text.h"

namespace perfil::app {
namespace {

namespace fs = std::filesystem;
using perfil::testing::ReadBytes;
using testing::ModelFixture;
using C = ControlId;

/// Whether `picture` draws on the grade line's layer.
bool DrawsGradeLine(const Picture& picture) {
  for (const PictureLayer& layer : picture.layers()) {
    if (layer.name == "Greide_perfil") return true;
  }
  return false;
}

class NoSleep final : public Sleeper {
 public:
  void SleepMs(int) override {}
};

// --- the question

TEST(DesignQuestion, TheAlignmentsGradeLinesJoinTheQuestion) {
  const struct {
    const char* name;
    LandXmlContents contents;
    bool askDesign;
    std::size_t lists;          // lists asked
    std::vector<std::string> items;  // the last list's items (when a grade line is asked)
    int preselected;
    const char* prompt;  // the start of the prompt
  } cases[] = {
      {"no grade line: nothing to ask", {{"S"}, {"A"}, {{}}}, true, 0, {}, 0, ""},
      {"one grade line: offered", {{"S"}, {"A"}, {{"G"}}}, true, 1, {"G", "(none)"}, 0,
       "Choose what to use from the file obra.xml"},
      {"several: the user picks", {{"S"}, {"A"}, {{"G", "H"}}}, true, 1, {"G", "H", "(none)"}, 2,
       "Choose what to use"},
      {"two surfaces and a grade line", {{"S", "T"}, {"A"}, {{"G"}}}, true, 3, {"G", "(none)"}, 0,
       "Choose what to use"},
      {"two alignments: asked once one is chosen", {{"S"}, {"A", "B"}, {{"G"}, {}}}, true, 1, {}, 0,
       "The file obra.xml holds more than one"},
      {"the quick mode asks nothing of it", {{"S"}, {"A"}, {{"G"}}}, false, 0, {}, 0, ""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const ChoiceQuestion q = LandXmlQuestion(c.contents, "/x/obra.xml", Language::English, c.askDesign);
    ASSERT_EQ(q.lists.size(), c.lists);
    if (!c.items.empty()) {
      EXPECT_EQ(q.lists.back().label, "Grade line");
      EXPECT_EQ(q.lists.back().items, c.items);
      EXPECT_EQ(q.lists.back().preselected, c.preselected);
    }
    if (c.lists > 0) {
      EXPECT_EQ(q.prompt.rfind(c.prompt, 0), 0u) << q.prompt;
    }
  }
  // The words in the other languages.
  const std::optional<ChoiceList> pt = DesignList({"G"}, Language::Portuguese);
  const std::optional<ChoiceList> es = DesignList({"G"}, Language::Spanish);
  ASSERT_TRUE(pt && es);
  EXPECT_EQ(pt->label, "Greide");
  EXPECT_EQ(pt->items.back(), "(nenhum)");
  EXPECT_EQ(es->label, "Rasante");
  EXPECT_EQ(es->items.back(), "(ninguna)");
  EXPECT_FALSE(DesignList({}, Language::English));
}

TEST(DesignQuestion, TheAnswerPicksTheGradeLine) {
  const LandXmlContents one{{"S"}, {"A"}, {{"G"}}};
  const LandXmlContents several{{"S", "T"}, {"A"}, {{"G", "H"}}};
  const struct {
    const char* name;
    const LandXmlContents* contents;
    std::vector<int> answer;
    bool askDesign;
    bool fits;
    std::optional<std::string> design;
  } cases[] = {
      {"the one offered", &one, {0}, true, true, "G"},
      {"none", &one, {1}, true, true, std::nullopt},
      {"past the list", &one, {2}, true, false, std::nullopt},
      {"no answer for it", &one, {}, true, false, std::nullopt},
      {"the second of several", &several, {1, 0, 0, 1}, true, true, "H"},
      {"none of several", &several, {0, 0, 0, 2}, true, true, std::nullopt},
      {"not asked: the only one", &one, {}, false, true, "G"},
      {"not asked: none of several", &several, {1, 0, 0}, false, true, std::nullopt},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const std::optional<LandXmlSource> source = SourceOf("obra.xml", *c.contents, c.answer, c.askDesign);
    ASSERT_EQ(source.has_value(), c.fits);
    if (source) {
      EXPECT_EQ(source->design, c.design);
    }
  }
  LandXmlSource named{"obra.xml", "S", "A"};
  named.design = "G";
  EXPECT_EQ(SourceCaption(named), "obra.xml (S, A, G)");
}

struct Scripted final : ChoicePort {
  std::vector<std::vector<int>> answers;
  std::vector<ChoiceQuestion> asked;
  std::optional<std::vector<int>> Choose(const ChoiceQuestion& question) override {
    asked.push_back(question);
    if (asked.size() > answers.size()) return std::nullopt;
    return answers[asked.size() - 1];
  }
};

// With several alignments the grade lines are the chosen one's: a second,
// short question names it; an alignment without any asks nothing more.
TEST(DesignQuestion, SeveralAlignmentsAskTheChosenOnesGradeLineNext) {
  const LandXmlContents contents{{"S"}, {"A", "B"}, {{}, {"G1", "G2"}}};
  Scripted port;
  port.answers = {{1}, {1}};
  WindowLandXml part;
  ASSERT_TRUE(part.Choose("obra.xml", contents, &port, Language::Portuguese));
  ASSERT_EQ(port.asked.size(), 2u);
  ASSERT_EQ(port.asked[1].lists.size(), 1u);
  EXPECT_EQ(port.asked[1].lists[0].items, (std::vector<std::string>{"G1", "G2", "(nenhum)"}));
  EXPECT_NE(port.asked[1].prompt.find("O eixo B do arquivo obra.xml"), std::string::npos)
      << port.asked[1].prompt;
  EXPECT_EQ(part.Source()->design, "G2");
  RunRequest request;
  part.AddTo(request);
  EXPECT_EQ(request.design.profAlign, "G2");

  Scripted first;
  first.answers = {{0}};
  WindowLandXml withoutDesign;
  ASSERT_TRUE(withoutDesign.Choose("obra.xml", contents, &first, Language::Portuguese));
  EXPECT_EQ(first.asked.size(), 1u);
  EXPECT_FALSE(withoutDesign.Source()->design);

  Scripted cancelling;
  cancelling.answers = {{1}};  // the second question is cancelled
  EXPECT_FALSE(WindowLandXml().Choose("obra.xml", contents, &cancelling, Language::Portuguese));
}

// --- the window on a LandXML file with a grade line

/// The window's LandXML case with one ProfAlign on its alignment (across the
/// squares' terrain, from 100 to 110).
std::string WithGradeLine() {
  perfil::testing::LandXmlFile file = perfil::testing::RisingSquares(1, 1);
  file.alignments[0].extraElements =
      "<Profile><ProfAlign name=\"Greide 1\"><PVI>0 100</PVI><PVI>80 110</PVI></ProfAlign></Profile>";
  return perfil::testing::LandXmlText(file);
}

struct DesignFixture : ModelFixture {
  fs::path xml = dir.path() / "obra.xml";

  WindowModel& Open(StartMode mode = StartMode::Normal) {
    model->Start(StartArguments{mode, xml});
    return *model;
  }
  /// What a run draws of `request`, filled as perfil-batch fills it.
  std::string Drawing(RunRequest request) const {
    request.exchange = Exchange();
    request.drawing = dir.path() / "batch.dxf";
    NoSleep sleeper;
    RunEnvironment env;
    env.sleeper = &sleeper;
    env.capacities = capacities;
    RunCalculation(request, env);
    return ReadBytes(request.drawing);
  }
  std::string LandXmlDrawing(std::optional<std::string> design) const {
    RunRequest request;
    request.terrain.landxml = xml;
    request.options.stationInterval = "20";
    request.design.profAlign = std::move(design);
    return Drawing(request);
  }
};

TEST(DesignInTheWindow, TheOfferedGradeLineIsDrawnAsPerfilBatchDrawsIt) {
  const struct {
    const char* name;
    int answer;
    std::optional<std::string> design;
  } cases[] = {{"taken", 0, "Greide 1"}, {"declined", 1, std::nullopt}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    DesignFixture f;
    f.Write(f.xml, WithGradeLine());
    f.ports.answer = std::vector<int>{c.answer};
    WindowModel& m = f.Open();
    ASSERT_EQ(f.ports.questions.size(), 1u);
    EXPECT_EQ(f.ports.questions[0].lists[0].preselected, 0) << "the one grade line is offered";
    // The table's field is the exchange directory's: here the file's own grade line counts.
    for (C id : {C::Label7, C::Edit23, C::Button4}) EXPECT_FALSE(m.State(id).visible);
    m.Calcular();
    EXPECT_TRUE(f.ports.messages.empty()) << f.ports.messages.front();
    ASSERT_TRUE(m.IsClosed());
    const std::string drawn = ReadBytes(f.dir.path() / "obra-perfil.dxf");
    EXPECT_EQ(drawn, f.LandXmlDrawing(c.design));
    EXPECT_EQ(drawn.find("Greide_perfil") != std::string::npos, c.design.has_value());
    EXPECT_FALSE(fs::exists(f.Exchange().WindowExtrasFile()));
  }
}

TEST(DesignInTheWindow, TheQuickModeDrawsTheOnlyGradeLineWithoutAsking) {
  DesignFixture f;
  f.Write(f.xml, WithGradeLine());
  f.model->Start(StartArguments{StartMode::Quick, f.xml});
  EXPECT_TRUE(f.ports.questions.empty());
  ASSERT_TRUE(f.model->IsClosed());
  RunRequest request;
  request.terrain.landxml = f.xml;
  request.options.interpMode = 1;
  request.options.stationInterval = "20";
  request.design.profAlign = "Greide 1";
  EXPECT_EQ(ReadBytes(f.dir.path() / "obra-perfil.dxf"), f.Drawing(request));
}

// --- the table of PVIs on the exchange directory

constexpr const char* kPviTable = "estaqueamento;cota;curva\r\n0;100,5\r\n20;101,5\r\n";

TEST(DesignInTheWindow, TheTablesFieldIsTheExchangeDirectorysAndPreviewDrawsIt) {
  DesignFixture f;
  f.Terrain(2);
  const fs::path table = f.dir.path() / "greide.csv";
  f.Write(table, kPviTable);
  WindowModel& m = f.Start();
  for (C id : {C::Label7, C::Edit23, C::Button4}) EXPECT_TRUE(m.State(id).visible);
  for (C id : {C::Label5, C::Edit21}) EXPECT_FALSE(m.State(id).visible);
  EXPECT_EQ(m.Text(C::Edit23), "");
  EXPECT_EQ(m.Text(C::Label7), "Greide (PIVs)");
  EXPECT_NE(m.State(C::Edit23).hint.find("PIVs"), std::string::npos);

  m.Visualizar();
  ASSERT_EQ(f.ports.pictures.size(), 1u);
  EXPECT_FALSE(DrawsGradeLine(f.ports.pictures[0].picture)) << "no table, no grade line";
  m.TextEdited(C::Edit23, " " + PathToUtf8(table) + " ");
  m.Visualizar();
  ASSERT_EQ(f.ports.pictures.size(), 2u);
  EXPECT_TRUE(DrawsGradeLine(f.ports.pictures[1].picture));
  EXPECT_TRUE(f.ports.messages.empty()) << f.ports.messages.front();
  EXPECT_FALSE(fs::exists(f.Exchange().WindowExtrasFile())) << "Visualizar writes nothing";

  // A table that is no grade line: the run's message, and the window stays.
  f.Write(table, "0;100\r\n20;x\r\n");
  m.Calcular();
  ASSERT_EQ(f.ports.messages.size(), 1u);
  EXPECT_NE(f.ports.messages[0].find("greide.csv"), std::string::npos) << f.ports.messages[0];
  EXPECT_FALSE(m.IsClosed());
}

TEST(DesignInTheWindow, CalcularDrawsTheTableAndTheNextStartShowsIt) {
  DesignFixture f;
  f.Terrain(2);
  const fs::path table = f.dir.path() / "greide.csv";
  f.Write(table, kPviTable);
  WindowModel& m = f.Start();
  m.TextEdited(C::Edit23, PathToUtf8(table));
  m.Calcular();
  ASSERT_TRUE(m.IsClosed());
  EXPECT_TRUE(f.ports.messages.empty()) << f.ports.messages.front();
  RunRequest request;
  request.options = m.CollectOptions();
  request.design.pviTable = table;
  const std::string drawn = ReadBytes(f.Exchange().ProfileDrawing());
  EXPECT_EQ(drawn, f.Drawing(request));
  EXPECT_NE(drawn.find("Greide_perfil"), std::string::npos);
  // Kept beside perfil.cfg, whose lines the calling program reads, not in it.
  EXPECT_EQ(ReadBytes(f.Exchange().WindowExtrasFile()), "designPvi=" + table.string() + "\r\n");
  EXPECT_EQ(ReadBytes(f.Exchange().SettingsFile()).find("greide"), std::string::npos);

  // The next window shows it. The quick mode, which shows no window, does
  // not draw it: a table kept from another job is not drawn over this one unseen.
  f.model = std::make_unique<WindowModel>(f.Exchange(), f.ports.Ports(), f.capacities);
  f.Start();
  EXPECT_EQ(f.Text(C::Edit23), PathToUtf8(table));
  f.model = std::make_unique<WindowModel>(f.Exchange(), f.ports.Ports(), f.capacities);
  fs::remove(f.Exchange().ProfileDrawing());
  f.Start(StartMode::Quick);
  EXPECT_EQ(ReadBytes(f.Exchange().ProfileDrawing()).find("Greide_perfil"), std::string::npos);

  // Emptied, it is forgotten; without a table and without the file, no file is made.
  f.model = std::make_unique<WindowModel>(f.Exchange(), f.ports.Ports(), f.capacities);
  f.Start().TextEdited(C::Edit23, "");
  f.model->Calcular();
  EXPECT_EQ(ReadBytes(f.Exchange().WindowExtrasFile()), "");
  fs::remove(f.Exchange().WindowExtrasFile());
  f.model = std::make_unique<WindowModel>(f.Exchange(), f.ports.Ports(), f.capacities);
  f.Start().Calcular();
  EXPECT_FALSE(fs::exists(f.Exchange().WindowExtrasFile()));
}

// Where a file's vertical curves overlap (real files have such pairs) the
// grade is not defined there: the drawing is made, and the window says
// where, in its language.
TEST(DesignInTheWindow, OverlappingCurvesAreSaidAfterTheDrawing) {
  DesignFixture f;
  perfil::testing::LandXmlFile file = perfil::testing::RisingSquares(1, 1);
  file.alignments[0].extraElements =
      "<Profile><ProfAlign name=\"G\"><PVI>0 100</PVI><ParaCurve length=\"30\">30 104</ParaCurve>"
      "<ParaCurve length=\"30\">40 103</ParaCurve><PVI>80 110</PVI></ProfAlign></Profile>";
  f.Write(f.xml, perfil::testing::LandXmlText(file));
  f.Write(f.Exchange().FamilySettings(), "x\r\nx\r\nx\r\nx\r\nx\r\nx\r\nx\r\nx\r\nx\r\nx\r\nx\r\nx\r\nx\r\nx\r\nx\r\nx\r\n1\r\n");
  f.ports.answer = std::vector<int>{0};
  WindowModel& m = f.Open();
  m.Calcular();
  EXPECT_TRUE(m.IsClosed());
  ASSERT_EQ(f.ports.messages.size(), 1u);
  EXPECT_EQ(f.ports.messages[0].rfind("Las curvas verticales de la rasante se superponen de 25,000 a 45,000", 0), 0u)
      << f.ports.messages[0];
  EXPECT_NE(ReadBytes(f.dir.path() / "obra-perfil.dxf").find("Greide_perfil"), std::string::npos);
}

TEST(DesignInTheWindow, TheButtonPicksTheTableInTheSystemsDialog) {
  DesignFixture f;
  f.Terrain(2);
  WindowModel& m = f.Start();
  m.SetLanguage(Language::Spanish);
  f.ports.picked = "/obras/greide.csv";
  m.ButtonClicked(C::Button4);
  ASSERT_EQ(f.ports.fileCalls.size(), 1u);
  EXPECT_EQ(f.ports.fileCalls[0].title, "Tabla de PIVs de la rasante");
  EXPECT_EQ(f.ports.fileCalls[0].filter, "Tablas de PIVs (*.csv *.txt)");
  EXPECT_EQ(f.ports.fileCalls[0].start, PathToUtf8(f.dir.path())) << "an empty field opens the folder";
  EXPECT_EQ(m.Text(C::Edit23), "/obras/greide.csv");
  EXPECT_EQ(m.Text(C::Label7), "Rasante (PIVs)");
  // Cancelled: the field stays; the dialog opens at what the field names.
  f.ports.picked.reset();
  m.SetLanguage(Language::English);
  m.ButtonClicked(C::Button4);
  ASSERT_EQ(f.ports.fileCalls.size(), 2u);
  EXPECT_EQ(f.ports.fileCalls[1].title, "Grade line's PVI table");
  EXPECT_EQ(f.ports.fileCalls[1].start, "/obras/greide.csv");
  EXPECT_EQ(m.Text(C::Edit23), "/obras/greide.csv");
}

// --- perfil-janela.cfg

TEST(WindowExtras, KeepsItsValuesAndThoseOfOtherVersions) {
  perfil::testing::ScratchDir dir;
  const fs::path file = dir.path() / "perfil-janela.cfg";
  EXPECT_EQ(WindowExtras::Load(file).Get(WindowExtras::kDesignPvi), "") << "no file: nothing";
  perfil::testing::WriteBytes(file, "futuro=1\r\nsem sinal\r\ndesignPvi=C:\\old.csv\r\n=x\r\n");
  WindowExtras extras = WindowExtras::Load(file);
  EXPECT_EQ(extras.Get(WindowExtras::kDesignPvi), "C:\\old.csv");
  extras.Set(WindowExtras::kDesignPvi, "C:\\obras\\Jo\xC3\xA3o\\greide.csv");
  extras.Save(file);
  // Lines it does not set stay as they were, where they were.
  EXPECT_EQ(ReadBytes(file),
            "futuro=1\r\nsem sinal\r\ndesignPvi=C:\\obras\\Jo\xE3o\\greide.csv\r\n=x\r\n");
  EXPECT_EQ(WindowExtras::Load(file).Get(WindowExtras::kDesignPvi),
            "C:\\obras\\Jo\xC3\xA3o\\greide.csv");
  // What would read back as another value is not kept.
  for (const char* value : {"C:\\\xE2\x82\xAC\xE2\x98\x83.csv", "a\r\nb", ""}) {
    extras.Set(WindowExtras::kDesignPvi, value);
    EXPECT_EQ(extras.Get(WindowExtras::kDesignPvi), "") << value;
  }
}

}  // namespace
}  // namespace perfil::app
