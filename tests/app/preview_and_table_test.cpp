// "Visualizar" (the drawing as a picture, made in memory) and "Tabela (CSV)"
// (the table beside the drawing) in the window model.
#include <gtest/gtest.h>

#include <map>

#include "model_fixture.h"
#include "run/run_calculation.h"

namespace perfil::app {
namespace {

namespace fs = std::filesystem;
using perfil::testing::CrLf;
using perfil::testing::DefaultSettingsLines;
using perfil::testing::ReadBytes;
using testing::ModelFixture;
using C = ControlId;

/// Every file of the exchange directory with its bytes.
std::map<std::string, std::string> Files(const fs::path& dir) {
  std::map<std::string, std::string> files;
  for (const auto& entry : fs::directory_iterator(dir)) {
    files[entry.path().filename().string()] = entry.is_regular_file() ? ReadBytes(entry.path()) : "<dir>";
  }
  return files;
}

/// What the window shows, control by control.
std::vector<std::string> Shown(const WindowModel& m) {
  std::vector<std::string> shown;
  for (const ControlDesign& row : ControlTable()) {
    const ControlState& s = m.State(row.id);
    shown.push_back(std::string(row.name) + "=" + s.text + (s.checked ? " checked" : "") +
                    (s.visible ? "" : " hidden") + (s.enabled ? "" : " disabled") + " " +
                    std::to_string(s.selected));
  }
  return shown;
}

/// Entities per layer: "Perfil: 1 polylines, 0 lines, 2 texts".
std::vector<std::string> Counts(const Picture& picture) {
  std::vector<std::string> counts;
  for (const PictureLayer& layer : picture.layers()) {
    counts.push_back(layer.name + ": " + std::to_string(layer.polylines.size()) + " polylines, " +
                     std::to_string(layer.lines.size()) + " lines, " +
                     std::to_string(layer.texts.size()) + " texts");
  }
  return counts;
}

/// The picture of the drawing that a run with `options` writes.
Picture DrawnPicture(const ExchangeDir& exchange, const RunOptions& options, bool sections) {
  perfil::testing::ScratchDir out;
  RunRequest request;
  request.options = options;
  request.mode = sections ? RunMode::Sections : RunMode::Profile;
  request.exchange = exchange;
  request.drawing = out.path() / "drawing.dxf";
  request.picture = true;
  class : public Sleeper {
    void SleepMs(int) override {}
  } noPause;
  RunEnvironment env;
  env.sleeper = &noPause;
  env.capacities = Capacities{1000, 1000};
  return *RunCalculation(request, env).picture;
}

struct Layout {
  StartMode mode;
  const char* title;         ///< Portuguese
  const char* terrainLayer;  ///< the style's terrain layer
  const char* table;         ///< the table beside the drawing
};

class EachLayout : public ::testing::TestWithParam<Layout> {};

// The run of "Calcular" into memory: the port receives the drawing's
// picture; no file appears or changes, the window shows what it showed and
// will leave the status it would have left.
TEST_P(EachLayout, VisualizarShowsThePictureAndWritesNothing) {
  ModelFixture f;
  f.Terrain(2);
  f.Write(f.Exchange().SettingsFile(), CrLf(DefaultSettingsLines()));
  WindowModel& m = f.Start(GetParam().mode);
  m.TextEdited(C::eh, "1000");  // changed, not saved
  const auto filesBefore = Files(f.dir.path());
  const auto shownBefore = Shown(m);
  const int statusBefore = m.StatusToWrite();
  int barUpdates = 0;
  m.SetListener([&](ControlId id) { barUpdates += id == C::pb1 ? 1 : 0; });

  m.ButtonClicked(C::Button3);

  EXPECT_TRUE(f.ports.messages.empty()) << f.ports.messages.front();
  ASSERT_EQ(f.ports.pictures.size(), 1u);
  const auto& call = f.ports.pictures[0];
  EXPECT_EQ(call.title, GetParam().title);
  EXPECT_EQ(call.style.terrainLayer, GetParam().terrainLayer);
  // What a printed sheet says: the scales as typed (not saved) and the
  // drawing's file in the exchange directory.
  EXPECT_EQ(call.style.hScale, 1000);
  EXPECT_EQ(call.style.vScale, std::stod(m.CollectOptions().vScale));
  EXPECT_EQ(call.style.drawingFile,
            (GetParam().mode == StartMode::Sections ? f.Exchange().SectionDrawing()
                                                    : f.Exchange().ProfileDrawing())
                .string());
  EXPECT_EQ(Counts(call.picture),
            Counts(DrawnPicture(f.Exchange(), m.CollectOptions(), GetParam().mode == StartMode::Sections)));
  EXPECT_FALSE(call.picture.empty());
  EXPECT_EQ(Files(f.dir.path()), filesBefore) << "nothing written";
  EXPECT_EQ(f.Status(), "<none>");
  EXPECT_EQ(m.StatusToWrite(), statusBefore);
  EXPECT_EQ(Shown(m), shownBefore) << "the window stays as it was";
  EXPECT_FALSE(m.IsClosed());
  EXPECT_FALSE(m.IsRunning());
  EXPECT_GT(barUpdates, 0) << "the bar shows the run's progress";

  // Again, with the language changed: a second picture, titled in it.
  m.SetLanguage(Language::Spanish);
  m.Visualizar();
  ASSERT_EQ(f.ports.pictures.size(), 2u);
  EXPECT_EQ(f.ports.pictures[1].title, TranslateText(GetParam().title, Language::Spanish));
  EXPECT_NE(f.ports.pictures[1].title, GetParam().title);

  // "Calcular" afterwards does what it always did.
  m.Calcular();
  EXPECT_TRUE(m.IsClosed());
  EXPECT_EQ(f.Status(), "1");
  EXPECT_FALSE(fs::exists(f.dir.path() / GetParam().table)) << "the box is clear";
}

// With "Tabela (CSV)" checked, "Calcular" writes the run's table beside the
// drawing and keeps the box in perfil.cfg's line 30.
TEST_P(EachLayout, TableBoxWritesTheTableBesideTheDrawing) {
  ModelFixture f;
  f.Terrain(2);
  WindowModel& m = f.Start(GetParam().mode);
  m.CheckChanged(C::cbcsv, true);
  m.Calcular();
  EXPECT_TRUE(f.ports.messages.empty()) << f.ports.messages.front();
  EXPECT_TRUE(m.IsClosed());
  EXPECT_EQ(f.Status(), "1");
  const fs::path table = f.dir.path() / GetParam().table;
  ASSERT_TRUE(fs::exists(table));
  const std::string csv = ReadBytes(table);
  EXPECT_EQ(csv.rfind("\xEF\xBB\xBF", 0), 0u) << "UTF-8 with its mark";
  // A Portuguese window: ";" between fields, for a Portuguese spreadsheet.
  EXPECT_NE(csv.find(GetParam().mode == StartMode::Sections ? "estaca;afastamento" : "rotulo;estaqueamento"),
            std::string::npos);
  EXPECT_NE(csv.find("E1"), std::string::npos);
  auto lines = DefaultSettingsLines();
  lines.back() = "1";
  EXPECT_EQ(ReadBytes(f.Exchange().SettingsFile()), CrLf(lines));
  for (const auto& entry : fs::directory_iterator(f.dir.path())) {
    EXPECT_EQ(entry.path().string().find(".tmp"), std::string::npos) << entry.path();
  }
}

INSTANTIATE_TEST_SUITE_P(Layouts, EachLayout,
                         ::testing::Values(Layout{StartMode::Normal, "Visualização do Perfil", "Perfil",
                                                  "perfil.csv"},
                                           Layout{StartMode::Sections, "Visualização das Seções", "Secao",
                                                  "secoes.csv"}),
                         [](const auto& row) {
                           return std::string(row.param.mode == StartMode::Sections ? "Sections" : "Profile");
                         });

/// A message with the exchange directory's path replaced by "<dir>".
std::string InDir(std::string message, const fs::path& dir) {
  const std::string path = dir.string();
  for (std::size_t at = message.find(path); at != std::string::npos; at = message.find(path)) {
    message.replace(at, path.size(), "<dir>");
  }
  return message;
}

struct Failure {
  const char* name;
  void (*setUp)(ModelFixture& f, WindowModel& m);
};

// Whatever stops "Calcular" stops "Visualizar" with the same message; the
// preview then leaves the window as it was and writes nothing.
class PreviewFailure : public ::testing::TestWithParam<Failure> {};

TEST_P(PreviewFailure, SameMessageAsCalcular) {
  std::string calcularMessage;
  {
    ModelFixture f;
    f.Terrain(1);
    WindowModel& m = f.Start();
    GetParam().setUp(f, m);
    m.Calcular();
    ASSERT_EQ(f.ports.messages.size(), 1u);
    calcularMessage = InDir(f.ports.messages[0], f.dir.path());
  }
  ModelFixture f;
  f.Terrain(1);
  WindowModel& m = f.Start();
  GetParam().setUp(f, m);
  const auto filesBefore = Files(f.dir.path());
  const auto shownBefore = Shown(m);
  m.Visualizar();
  ASSERT_EQ(f.ports.messages.size(), 1u);
  EXPECT_EQ(InDir(f.ports.messages[0], f.dir.path()), calcularMessage);
  EXPECT_TRUE(f.ports.pictures.empty());
  EXPECT_EQ(Files(f.dir.path()), filesBefore);
  EXPECT_EQ(Shown(m), shownBefore);
  EXPECT_FALSE(m.IsClosed());
  EXPECT_EQ(m.StatusToWrite(), 0);
}

INSTANTIATE_TEST_SUITE_P(
    Table, PreviewFailure,
    ::testing::Values(
        Failure{"BadGridStep", [](ModelFixture&, WindowModel& m) { m.TextEdited(C::Edit7, "abc"); }},
        Failure{"ZeroVerticalScale", [](ModelFixture&, WindowModel& m) { m.TextEdited(C::ev, "0"); }},
        Failure{"UnknownTextSize", [](ModelFixture&, WindowModel& m) { m.TextEdited(C::cbb, "11mm"); }},
        Failure{"InEnglish",
                [](ModelFixture&, WindowModel& m) {
                  m.SetLanguage(Language::English);
                  m.TextEdited(C::Edit20, "x");
                }},
        Failure{"NoTerrainFile",
                [](ModelFixture& f, WindowModel&) { fs::remove(f.Exchange().TerrainFile()); }},
        Failure{"NoElevationAnywhere", [](ModelFixture& f, WindowModel&) { f.Terrain(0, 0); }}),
    [](const auto& row) { return std::string(row.param.name); });

// Line 30 of perfil.cfg sets the box at start-up; a file of 29 lines (an
// earlier version's) leaves it clear and reads every other line as before.
TEST(TableBox, StoredInLineThirtyOnly) {
  const struct {
    const char* name;
    std::vector<std::string> file;
    bool checked;
  } rows[] = {{"thirty, set", [] { auto l = DefaultSettingsLines(); l.back() = "1"; return l; }(), true},
              {"thirty, clear", DefaultSettingsLines(), false},
              {"twenty-nine", [] { auto l = DefaultSettingsLines(); l.pop_back(); l[3] = "7"; return l; }(),
               false}};
  for (const auto& row : rows) {
    ModelFixture f;
    f.Terrain(1);
    f.Write(f.Exchange().SettingsFile(), CrLf(row.file));
    WindowModel& m = f.Start(StartMode::Sections);
    EXPECT_TRUE(f.ports.messages.empty()) << row.name;
    EXPECT_EQ(m.State(C::cbcsv).checked, row.checked) << row.name;
    EXPECT_EQ(m.Text(C::Edit4), row.file[3]) << row.name;
  }
}

// The quick run is "Calcular" with the stored settings: the stored box
// writes the table there too.
TEST(TableBox, TheQuickRunWritesTheStoredTable) {
  for (const bool stored : {false, true}) {
    ModelFixture f;
    f.Terrain(1);
    auto lines = DefaultSettingsLines();
    lines.back() = stored ? "1" : "0";
    f.Write(f.Exchange().SettingsFile(), CrLf(lines));
    WindowModel& m = f.Start(StartMode::Quick);
    EXPECT_TRUE(m.IsClosed());
    EXPECT_EQ(f.Status(), "1");
    EXPECT_EQ(fs::exists(f.Exchange().ProfileTable()), stored);
  }
}

// The table cannot be written (a spreadsheet holds the file, say): the
// drawing is there, the user is told, and the window stays for another try.
TEST(TableBox, ATableThatCannotBeWrittenIsReportedAndTheWindowStays) {
  ModelFixture f;
  f.Terrain(1);
  fs::create_directory(f.Exchange().ProfileTable());  // no file can take its place
  WindowModel& m = f.Start();
  m.CheckChanged(C::cbcsv, true);
  m.Calcular();
  ASSERT_EQ(f.ports.messages.size(), 1u);
  EXPECT_NE(f.ports.messages[0].find("perfil.csv"), std::string::npos) << f.ports.messages[0];
  EXPECT_FALSE(m.IsClosed());
  EXPECT_TRUE(m.State(C::Button1).visible);
  EXPECT_TRUE(fs::exists(f.Exchange().ProfileDrawing()));
  EXPECT_EQ(m.StatusToWrite(), 1) << "the drawing was written";
  fs::remove(f.Exchange().ProfileTable());
  m.Calcular();
  EXPECT_TRUE(m.IsClosed());
  EXPECT_TRUE(fs::is_regular_file(f.Exchange().ProfileTable()));
}

TEST(PreviewAndTable, CaptionsInEachLanguage) {
  ModelFixture f;
  WindowModel& m = f.Start();
  const struct {
    Language language;
    const char* button;
    const char* box;
  } rows[] = {{Language::Portuguese, "Visualizar", "Tabela (CSV)"},
              {Language::Spanish, "Visualizar", "Tabla (CSV)"},
              {Language::English, "Preview", "Table (CSV)"}};
  for (const auto& row : rows) {
    m.SetLanguage(row.language);
    EXPECT_EQ(m.Text(C::Button3), row.button);
    EXPECT_EQ(m.Text(C::cbcsv), row.box);
  }
}

}  // namespace
}  // namespace perfil::app

namespace perfil::app {
namespace {

// The table follows the user's spreadsheet: ";" and the decimal comma in
// Portuguese and Spanish, "," and "." in English, its header in the language;
// the quick mode, which runs before the language is chosen, asks tolbec.ini.
TEST(TableConventions, FollowTheWindowsLanguage) {
  const struct {
    const char* line17;
    StartMode mode;
    const char* header;
    char decimal;
  } rows[] = {{"0", StartMode::Normal, "rotulo;estaqueamento", ','},
              {"1", StartMode::Normal, "rotulo;progresiva", ','},
              {"2", StartMode::Normal, "label,chainage", '.'},
              {"2", StartMode::Quick, "label,chainage", '.'},
              {"1", StartMode::Quick, "rotulo;progresiva", ','}};
  for (const auto& row : rows) {
    SCOPED_TRACE(std::string(row.line17) + (row.mode == StartMode::Quick ? " quick" : ""));
    ModelFixture f;
    f.Terrain(2);
    std::vector<std::string> lines(20, "x");
    lines[16] = row.line17;
    f.Write(f.Exchange().FamilySettings(), CrLf(lines));
    auto settings = DefaultSettingsLines();
    settings.back() = "1";  // "Tabela (CSV)"
    f.Write(f.Exchange().SettingsFile(), CrLf(settings));
    WindowModel& m = f.Start(row.mode);
    if (row.mode != StartMode::Quick) m.Calcular();
    ASSERT_TRUE(m.IsClosed());
    const std::string csv = ReadBytes(f.Exchange().ProfileTable());
    EXPECT_NE(csv.find(row.header), std::string::npos) << csv;
    // The first station's chainage, 0, in millimetres.
    EXPECT_NE(csv.find(std::string("0") + row.decimal + "000"), std::string::npos) << csv;
  }
}

}  // namespace
}  // namespace perfil::app
