// The window on a LandXML file: how the arguments name it, the one question
// of which surface and alignment, where the drawing goes, the LandXML
// options, and the file's faults in the window's language.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "app/landxml_source.h"
#include "app/start_arguments.h"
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

// Returns at once, so the batch runs these tests make never wait.
class NoSleep final : public Sleeper {
 public:
  void SleepMs(int) override {}
};

// The rows fix ArgumentsOf's rules: "Rapido" and "Secoes" count only when spelt exactly and placed
// first, or second after the file; the file counts only first or right after the mode word, and
// only when its name ends in ".xml" of either case with something before it.
TEST(StartArguments, TheModeWordAndTheLandXmlFile) {
  const struct {
    std::vector<std::string> args;
    StartMode mode;
    const char* landxml;
  } cases[] = {
      {{}, StartMode::Normal, ""},
      {{"Rapido"}, StartMode::Quick, ""},
      {{"Secoes"}, StartMode::Sections, ""},
      {{"secoes"}, StartMode::Normal, ""},  // compared exactly, as always
      {{"x", "Secoes"}, StartMode::Normal, ""},
      {{"Secoes", "x"}, StartMode::Sections, ""},
      {{"obra.xml"}, StartMode::Normal, "obra.xml"},
      {{"OBRA.XML"}, StartMode::Normal, "OBRA.XML"},
      {{"obra.xml", "Secoes"}, StartMode::Sections, "obra.xml"},
      {{"Secoes", "obra.xml"}, StartMode::Sections, "obra.xml"},
      {{"Rapido", "obra.xml"}, StartMode::Quick, "obra.xml"},
      {{"obra.xml", "secoes"}, StartMode::Normal, "obra.xml"},
      {{"x", "obra.xml"}, StartMode::Normal, ""},  // the file comes first or after the mode
      {{".xml"}, StartMode::Normal, ""},
      {{"obra.xml.bak"}, StartMode::Normal, ""},
  };
  for (const auto& c : cases) {
    std::string shown;
    // Each argument in brackets, so a failing case shows its list, an empty one as "".
    for (const std::string& a : c.args) shown += "[" + a + "]";
    const StartArguments start = ArgumentsOf(c.args);
    EXPECT_EQ(start.mode, c.mode) << shown;
    EXPECT_EQ(start.landxml, fs::path(c.landxml)) << shown;
    // Only for the cases without a file is StartModeFromArguments expected to give the same mode
    // as ArgumentsOf.
    if (*c.landxml == '\0') {
      EXPECT_EQ(StartModeFromArguments(c.args), c.mode) << shown;
    }
  }
}

// The drawing goes into the LandXML file's folder, named after it with the extension, of either
// case, replaced by "-perfil.dxf" or "-secoes.dxf".
TEST(LandXmlSource, DrawingBesideTheFileNamedAfterIt) {
  EXPECT_EQ(DrawingBeside("/obras/a b.xml", RunMode::Profile), fs::path("/obras/a b-perfil.dxf"));
  EXPECT_EQ(DrawingBeside("/obras/a b.xml", RunMode::Sections), fs::path("/obras/a b-secoes.dxf"));
  EXPECT_EQ(DrawingBeside("obra.XML", RunMode::Profile), fs::path("obra-perfil.dxf"));
  // The surface and alignment chosen among several, fit for a file name.
  EXPECT_EQ(DrawingBeside("/obras/obra.xml", RunMode::Sections, "Terreno 2", "Eixo S\xC3\xA3o Jo\xC3\xA3o"),
            PathFromUtf8("/obras/obra-Terreno 2-Eixo S\xC3\xA3o Jo\xC3\xA3o-secoes.dxf"));
  // An empty surface is left out of the name, and "/", ":" and "?" in a name become "_".
  EXPECT_EQ(DrawingBeside("obra.xml", RunMode::Profile, "", "Ramo 1/2: acesso?"),
            fs::path("obra-Ramo 1_2_ acesso_-perfil.dxf"));
  EXPECT_EQ(FileNamePart("a<b>c|d*e\\f\"g\tZ. ."), "a_b_c_d_e_f_g_Z");
  EXPECT_EQ(FileNamePart("..."), "");
  EXPECT_EQ(DrawingBeside("obra.xml", RunMode::Profile, "...", ""), fs::path("obra-perfil.dxf"));
}

// Two surfaces and one alignment: the question holds a single-choice list of surfaces and a ticked
// list of the same surfaces, with no list for the alignment.
TEST(LandXmlSource, AListForEachKindWithSeveralNames) {
  const LandXmlContents contents{{"S1", "S2"}, {"A"}};
  const ChoiceQuestion question = LandXmlQuestion(contents, "/x/obra.xml", Language::English);
  ASSERT_EQ(question.lists.size(), 2u);
  EXPECT_EQ(question.lists[0].label, "Ground surface");
  EXPECT_EQ(question.lists[0].items, contents.surfaces);
  // The surfaces drawn with the ground: check boxes, none ticked.
  EXPECT_EQ(question.lists[1].label, "Also draw");
  EXPECT_TRUE(question.lists[1].ticks);
  EXPECT_EQ(question.lists[1].items, contents.surfaces);
  EXPECT_NE(question.prompt.find("obra.xml"), std::string::npos) << question.prompt;
  EXPECT_EQ(question.cancel, "Cancel");
  // An answer holds the ground's index, then one tick per surface of the "Also draw" list: {1, 0,
  // 0} picks S2 and ticks none.
  EXPECT_EQ(SourceOf("obra.xml", contents, {1, 0, 0})->surface, "S2");
  // A sole alignment is not named: "" stands for it.
  EXPECT_EQ(SourceOf("obra.xml", contents, {1, 0, 0})->alignment, "");  // the only one
  // Answers that do not fit the question.
  EXPECT_FALSE(SourceOf("obra.xml", contents, {}));
  EXPECT_FALSE(SourceOf("obra.xml", contents, {2}));
  EXPECT_FALSE(SourceOf("obra.xml", contents, {0, 0}));
  EXPECT_FALSE(SourceOf("obra.xml", contents, {1}));
  EXPECT_FALSE(SourceOf("obra.xml", contents, {0, 0, 0, 0}));
  // One surface and one alignment: no list, so nothing to ask.
  EXPECT_TRUE(LandXmlQuestion({{"S"}, {"A"}}, "obra.xml", Language::Portuguese).lists.empty());
}

// LandXML text with the given counts of surfaces and alignments; `staStart` becomes the
// alignment's start station, which the window shows.
std::string Terrain(int surfaces, int alignments, double staStart = 0) {
  return perfil::testing::LandXmlText(perfil::testing::RisingSquares(surfaces, alignments, staStart));
}

// Each fixture has obra.xml in an "obras" folder of its own test directory, so the drawing written
// beside it can be looked for there.
struct LandXmlFixture : ModelFixture {
  fs::path folder = dir.path() / "obras";
  fs::path xml = folder / "obra.xml";

  LandXmlFixture() { fs::create_directories(folder); }
  /// tolbec.ini with the language index on line 17.
  void Language(int index) const {
    std::string text;
    for (int i = 1; i <= 17; ++i) text += (i == 17 ? std::to_string(index) : "x") + "\r\n";
    Write(Exchange().FamilySettings(), text);
  }
  WindowModel& Open(const std::string& text, StartMode mode = StartMode::Normal) {
    Write(xml, text);
    // The text is written before the model starts, as if the program had been launched with this
    // file.
    model->Start(StartArguments{mode, xml});
    return *model;
  }
  /// What perfil-batch --landxml draws for the same file and names.
  std::string BatchDrawing(RunMode mode, const std::string& surface = {},
                           const std::string& alignment = {},
                           const std::string& stationInterval = "20") const {
    // The same run perfil-batch makes, drawing into the test directory, so the window's drawing
    // can be compared with it byte for byte.
    RunRequest request;
    request.mode = mode;
    request.exchange = Exchange();
    request.terrain.landxml = xml;
    request.terrain.surface = surface;
    request.terrain.alignment = alignment;
    request.options.stationInterval = stationInterval;
    request.drawing = dir.path() / "batch.dxf";
    NoSleep sleeper;
    RunEnvironment env;
    env.sleeper = &sleeper;
    env.capacities = Capacities{1000, 1000};
    RunCalculation(request, env);
    return ReadBytes(request.drawing);
  }
};

TEST(LandXmlWindow, OneSurfaceAndAlignmentOpenWithoutAQuestion) {
  LandXmlFixture f;
  // A status file written before the start, to show the window leaves it as it was.
  f.Write(f.Exchange().StatusFile(), "1");  // a surveying program's answer, not ours
  WindowModel& m = f.Open(Terrain(1, 1, 1000));
  // With one of each there is no question, no message, and the window is shown once.
  EXPECT_TRUE(f.ports.questions.empty());
  EXPECT_TRUE(f.ports.messages.empty()) << f.ports.messages.front();
  EXPECT_EQ(f.ports.shown, 1);
  EXPECT_EQ(m.Title(), "obra.xml (Terreno 1, Eixo 1) - Perfil Versão 1.0.0.0 - Sistema Varelo");
  for (C id : {C::Label5, C::Edit21, C::Label6, C::Edit22}) EXPECT_TRUE(m.State(id).visible);
  // The LandXML options start with their defaults: a station every 20 m and a spiral tolerance of
  // 0.001.
  EXPECT_EQ(m.Text(C::Edit21), "20");
  EXPECT_EQ(m.Text(C::Edit22), "0.001");
  // Terrain(1, 1, 1000) starts the alignment at station 1000, which fills the start station's
  // field.
  EXPECT_EQ(m.Text(C::Edit20), "1000");  // the alignment's start station
  EXPECT_TRUE(m.TerrainHasTriangles());

  m.Calcular();
  EXPECT_TRUE(f.ports.messages.empty()) << f.ports.messages.front();
  EXPECT_TRUE(m.IsClosed());
  // The drawing lands beside obra.xml, nowhere in the exchange folder, and matches the batch
  // drawing of the same file.
  const fs::path drawing = f.folder / "obra-perfil.dxf";
  ASSERT_TRUE(fs::exists(drawing));
  EXPECT_FALSE(fs::exists(f.Exchange().ProfileDrawing()));
  EXPECT_EQ(ReadBytes(drawing), f.BatchDrawing(RunMode::Profile));
  EXPECT_EQ(f.Status(), "1");  // left alone at start and at the close
}

// The sheets of the preview (its PDF, its printout) name the file's
// Project as the job, the file itself where it names none.
TEST(LandXmlWindow, ThePreviewsSheetsNameTheProject) {
  // A project name with non-ASCII letters, and an empty one, for which the file's own name is
  // used.
  for (const std::string project : {"Rodovia Ramo A\xC3\xA7u", ""}) {
    LandXmlFixture f;
    perfil::testing::LandXmlFile file = perfil::testing::RisingSquares(1, 1);
    file.project = project;
    WindowModel& m = f.Open(perfil::testing::LandXmlText(file));
    m.Visualizar();
    ASSERT_EQ(f.ports.pictures.size(), 1u) << project;
    const PictureStyle& style = f.ports.pictures[0].style;
    EXPECT_EQ(style.job, project.empty() ? "obra.xml" : project);
    EXPECT_EQ(style.surface, "Terreno 1");
    EXPECT_EQ(style.alignment, "Eixo 1");
  }
}

// A file without Units may be in feet: the title says lengths are read as
// metres, in the window's language, and nothing stops the user.
TEST(LandXmlWindow, AFileWithoutUnitsSaysItIsReadInMetres) {
  const struct {
    int language;
    const char* title;
  } cases[] = {
      {0, "obra.xml (Terreno 1, Eixo 1), sem Units no arquivo: comprimentos lidos como metros - "},
      {1, "obra.xml (Terreno 1, Eixo 1), sin Units en el archivo: longitudes leídas como metros - "},
      {2, "obra.xml (Terreno 1, Eixo 1), no Units in the file: lengths read as metres - "},
  };
  std::string text = Terrain(1, 1);
  // The Units element is cut from " <Units>" through "</Units>\n", the 9 being the length of that
  // closing text with its newline.
  const std::size_t from = text.find(" <Units>"), to = text.find("</Units>\n");
  ASSERT_NE(to, std::string::npos);
  text.erase(from, to + 9 - from);
  for (const auto& c : cases) {
    SCOPED_TRACE(c.language);
    LandXmlFixture f;
    f.Language(c.language);
    WindowModel& m = f.Open(text);
    EXPECT_TRUE(f.ports.messages.empty()) << f.ports.messages.front();
    // rfind(..., 0) == 0 checks that the title begins with the expected words; the rest of the
    // title is not compared.
    EXPECT_EQ(m.Title().rfind(c.title, 0), 0u) << m.Title();
    m.Calcular();
    EXPECT_TRUE(m.IsClosed());
  }
  // With Units, not a word of them.
  LandXmlFixture f;
  // A fresh fixture with Units: the title says nothing of them.
  EXPECT_EQ(f.Open(Terrain(1, 1)).Title().find("Units"), std::string::npos);
}

TEST(LandXmlWindow, SectionsBesideTheFileAndNoStatusFile) {
  LandXmlFixture f;
  // In sections mode the layout changes, but the station interval field is still shown.
  WindowModel& m = f.Open(Terrain(1, 1), StartMode::Sections);
  EXPECT_EQ(m.Layout(), WindowLayout::Section);
  EXPECT_TRUE(m.State(C::Edit21).visible);
  m.Calcular();
  EXPECT_TRUE(m.IsClosed());
  EXPECT_EQ(ReadBytes(f.folder / "obra-secoes.dxf"), f.BatchDrawing(RunMode::Sections));
  EXPECT_EQ(f.Status(), "<none>");
}

TEST(LandXmlWindow, SeveralAreAskedOnceInTheWindowsLanguage) {
  LandXmlFixture f;
  f.Language(2);
  // Four entries for two surfaces and two alignments: ground index 1, two ticks, alignment index
  // 0.
  f.ports.answer = std::vector<int>{1, 0, 0, 0};
  WindowModel& m = f.Open(Terrain(2, 2));
  ASSERT_EQ(f.ports.questions.size(), 1u);
  const ChoiceQuestion& q = f.ports.questions[0];
  ASSERT_EQ(q.lists.size(), 3u);
  EXPECT_EQ(q.title, "LandXML File");
  EXPECT_EQ(q.lists[0].label, "Ground surface");
  EXPECT_EQ(q.lists[1].label, "Also draw");
  EXPECT_EQ(q.lists[2].label, "Alignment");
  EXPECT_EQ(q.lists[0].items, (std::vector<std::string>{"Terreno 1", "Terreno 2"}));
  EXPECT_EQ(q.ok, "OK");
  EXPECT_EQ(m.Title().rfind("obra.xml (Terreno 2, Eixo 1) - ", 0), 0u) << m.Title();
  m.Visualizar();
  m.Calcular();
  // Neither Visualizar nor Calcular asks again after the first answer.
  EXPECT_EQ(f.ports.questions.size(), 1u);  // never again
  EXPECT_TRUE(m.IsClosed());
  // The names chosen join the drawing's: another choice draws beside it.
  EXPECT_EQ(ReadBytes(f.folder / "obra-Terreno 2-Eixo 1-perfil.dxf"),
            f.BatchDrawing(RunMode::Profile, "Terreno 2", "Eixo 1"));
  // Only the name with the chosen surface and alignment is written, not the plain one.
  EXPECT_FALSE(fs::exists(f.folder / "obra-perfil.dxf"));
}

TEST(LandXmlWindow, OnlyTheKindWithSeveralIsAsked) {
  LandXmlFixture f;
  // Only the alignment list is asked, labelled in Portuguese by default; index 1 picks "Eixo 2".
  f.ports.answer = std::vector<int>{1};
  WindowModel& m = f.Open(Terrain(1, 2));
  ASSERT_EQ(f.ports.questions.size(), 1u);
  ASSERT_EQ(f.ports.questions[0].lists.size(), 1u);
  EXPECT_EQ(f.ports.questions[0].lists[0].label, "Eixo");
  EXPECT_EQ(m.Title().rfind("obra.xml (Terreno 1, Eixo 2) - ", 0), 0u) << m.Title();
}

// Cancel: the window never shows, writes nothing, and leaves dtm.esp as the
// surveying program may have left it.
TEST(LandXmlWindow, CancelledQuestionClosesTheWindowWithoutATrace) {
  // Once with no status file, once with one the surveying program could have left.
  for (const bool earlierStatus : {false, true}) {
    LandXmlFixture f;
    if (earlierStatus) f.Write(f.Exchange().StatusFile(), "1");
    WindowModel& m = f.Open(Terrain(2, 1));
    EXPECT_EQ(f.ports.questions.size(), 1u);
    EXPECT_TRUE(m.IsClosed());
    EXPECT_EQ(f.ports.closes, 1);
    EXPECT_EQ(f.ports.shown, 0);
    EXPECT_TRUE(f.ports.messages.empty());
    EXPECT_EQ(f.Status(), earlierStatus ? "1" : "<none>");
    // Cancelling saves no settings either.
    EXPECT_FALSE(fs::exists(f.Exchange().SettingsFile()));
    // Calcular does nothing once the window is closed: no drawing appears.
    m.Calcular();  // nothing happens on a closed window
    EXPECT_FALSE(fs::exists(f.folder / "obra-perfil.dxf"));
  }
}

TEST(LandXmlWindow, StationIntervalIsCheckedAndUsed) {
  LandXmlFixture f;
  f.Language(1);
  WindowModel& m = f.Open(Terrain(1, 1));
  // Index 1 gives Spanish messages; "-5" is marked invalid as soon as it is typed, and Calcular
  // refuses it without closing or drawing.
  m.TextEdited(C::Edit21, "-5");
  EXPECT_TRUE(m.State(C::Edit21).invalid);
  m.Calcular();
  ASSERT_EQ(f.ports.messages.size(), 1u);
  EXPECT_EQ(f.ports.messages[0], "Estacas cada (m): \"-5\" no puede ser negativo.");
  EXPECT_FALSE(m.IsClosed());
  EXPECT_FALSE(fs::exists(f.folder / "obra-perfil.dxf"));
  m.TextEdited(C::Edit22, "0");
  // The typed comma is stored as a point, which is what the batch run is given.
  m.TextEdited(C::Edit21, "7,5");  // a decimal comma is taken
  EXPECT_EQ(m.Text(C::Edit21), "7.5");
  m.Calcular();
  // With the interval fixed, the zero spiral tolerance is the next, and only, refusal.
  ASSERT_EQ(f.ports.messages.size(), 2u);
  EXPECT_EQ(f.ports.messages[1].rfind("Tolerancia de espirales (m): \"0\"", 0), 0u)
      << f.ports.messages[1];
  m.TextEdited(C::Edit22, "0.01");
  m.Calcular();
  EXPECT_TRUE(m.IsClosed()) << f.ports.messages.back();
  // The drawing follows the 7.5 m interval: it equals the batch drawing at 7.5 and differs from
  // the one at the default 20.
  EXPECT_EQ(ReadBytes(f.folder / "obra-perfil.dxf"),
            f.BatchDrawing(RunMode::Profile, {}, {}, "7.5"));
  EXPECT_NE(ReadBytes(f.folder / "obra-perfil.dxf"), f.BatchDrawing(RunMode::Profile));
}

// The settings are kept in perfil.cfg as ever (its lines unchanged: the
// LandXML options are not among them) where the folder exists; without it
// the window on a LandXML file still draws.
TEST(LandXmlWindow, SettingsKeptOnlyWhereTheExchangeFolderIs) {
  {
    LandXmlFixture f;
    WindowModel& m = f.Open(Terrain(1, 1));
    // A station interval of 10 is typed, yet the saved perfil.cfg equals the default lines, since
    // the LandXML options are not among them.
    m.TextEdited(C::Edit21, "10");
    m.Calcular();
    EXPECT_TRUE(m.IsClosed());
    const std::string saved = ReadBytes(f.Exchange().SettingsFile());
    EXPECT_EQ(saved, perfil::testing::CrLf(perfil::testing::DefaultSettingsLines()));
  }
  {
    LandXmlFixture f;
    const fs::path xml = f.xml;
    perfil::testing::WriteBytes(xml, Terrain(1, 1));
    testing::FakePorts ports;
    // The model is built on an exchange folder that does not exist; it still shows, draws beside
    // the file and says nothing.
    WindowModel m(ExchangeDir{f.dir.path() / "no such folder"}, ports.Ports(),
                  Capacities{1000, 1000});
    m.Start(StartArguments{StartMode::Normal, xml});
    EXPECT_EQ(ports.shown, 1);
    m.Calcular();
    EXPECT_TRUE(ports.messages.empty()) << ports.messages.front();
    EXPECT_TRUE(m.IsClosed());
    EXPECT_TRUE(fs::exists(f.folder / "obra-perfil.dxf"));
  }
}

// What is wrong with the file is said at start-up, in the window's
// language, and again by "Calcular", which writes nothing.
TEST(LandXmlWindow, FaultsOfTheFileInTheWindowsLanguage) {
  const std::string good = Terrain(1, 1);
  std::string flat = good;
  // "flat" adds, before point 1, a point 99 with only two coordinates; "missing" adds a face
  // naming point 77, which the file never defines.
  flat.replace(flat.find("<P id=\"1\">"), 0, "<P id=\"99\">1 2</P>");
  std::string missing = good;
  missing.replace(missing.find("     </Faces>"), 0, "<F>1 2 77</F>\n");
  const struct {
    const char* name;
    std::string text;
    const char* english;
  } cases[] = {
      {"malformed", "<LandXML><Surfaces>\n<Surface>", "is not valid XML: there is an error on line"},
      {"empty", "  \n", "is empty"},
      {"not LandXML", "<Drawing/>", "is not a LandXML file"},
      {"no alignment", good.substr(0, good.find("<Alignments")) + "</LandXML>",
       "holds no alignment"},
      {"2-D point", flat, "point 99 has no elevation"},
      {"missing point", missing, "a face names point 77, which does not exist"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    LandXmlFixture f;
    f.Language(2);
    WindowModel& m = f.Open(c.text);
    // One message at start-up, in English, naming the file, and the window is still shown.
    ASSERT_EQ(f.ports.messages.size(), 1u);
    EXPECT_NE(f.ports.messages[0].find(c.english), std::string::npos) << f.ports.messages[0];
    EXPECT_NE(f.ports.messages[0].find("obra.xml"), std::string::npos) << f.ports.messages[0];
    EXPECT_EQ(f.ports.shown, 1);
    m.Calcular();
    ASSERT_EQ(f.ports.messages.size(), 2u);
    // Calcular repeats the same message word for word, keeps the window open and writes no
    // drawing.
    EXPECT_EQ(f.ports.messages[1], f.ports.messages[0]);
    EXPECT_FALSE(m.IsClosed());
    EXPECT_FALSE(fs::exists(f.folder / "obra-perfil.dxf"));
  }
}

}  // namespace
}  // namespace perfil::app
