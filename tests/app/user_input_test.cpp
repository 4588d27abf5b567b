// What the user typed is never lost or silently changed, nothing that makes
// no drawing is accepted, and every message speaks the window's language.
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
using perfil::testing::ReadBytes;
using testing::ModelFixture;
using C = ControlId;

std::vector<std::string> Lines(const std::string& crlf) {
  std::vector<std::string> lines;
  std::size_t at = 0;
  while (at < crlf.size()) {
    const std::size_t end = crlf.find("\r\n", at);
    lines.push_back(crlf.substr(at, end - at));
    at = end == std::string::npos ? crlf.size() : end + 2;
  }
  return lines;
}

// A refused value never reaches perfil.cfg: the earlier file stays, the
// field is marked and the message names it, in the window's language.
TEST(RefusedValues, AreNeverSavedAndTheFieldIsMarked) {
  const struct {
    Language language;
    StartMode mode;
    ControlId field;
    const char* typed;
    const char* message;
  } rows[] = {
      {Language::Portuguese, StartMode::Normal, C::Edit7, "abc",
       "Cotas (Distâncias da Grade no Perfil): \"abc\" não é um número válido. Digite um número, "
       "por exemplo 2,5 (o ponto também serve)."},
      {Language::Portuguese, StartMode::Normal, C::Edit7, "", nullptr},
      // The horizontal scale is named, not the vertical one that follows it.
      {Language::Portuguese, StartMode::Normal, C::eh, "-500",
       "Horizontal (Escalas): \"-500\" deve ser maior que zero."},
      {Language::English, StartMode::Normal, C::eh, "5000000",
       "Horizontal (Scales): \"5000000\" must be between 1 and 1000000."},
      {Language::Spanish, StartMode::Normal, C::Edit1, "",
       "Perfil (Layers): el nombre del layer no puede quedar vacío."},
      {Language::English, StartMode::Normal, C::Edit2, "a:b",
       "Frame (Layers): \"a:b\" cannot be a layer name. Do not use < > / \\ \" : ; ? * | = ` or "
       "control characters."},
      {Language::Portuguese, StartMode::Normal, C::Edit8, "0.001",
       "Progressiva (Distâncias da Grade no Perfil): \"0.001\" deve estar entre 0,01 e 100 000."},
      {Language::Spanish, StartMode::Sections, C::Edit16, "x|y", nullptr},
      {Language::English, StartMode::Sections, C::Edit4, "20000",
       "Left Side (Distance): \"20000\" must be between 0 and 10000."},
      // The text size: the field's mark and the message come from the run's
      // own check, as for every other field.
      {Language::English, StartMode::Normal, C::cbb, "2,25mm", nullptr},
      {Language::Portuguese, StartMode::Sections, C::cbb, "12", nullptr},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(std::string(ControlName(row.field)) + "=" + row.typed);
    ModelFixture f;
    f.Terrain(1);
    const std::string before = CrLf(DefaultSettingsLines());
    f.Write(f.Exchange().SettingsFile(), before);
    WindowModel& m = f.Start(row.mode);
    m.SetLanguage(row.language);
    m.TextEdited(row.field, row.typed);
    if (row.field == C::eh) m.TextEdited(C::ev, "50");
    EXPECT_TRUE(m.State(row.field).invalid) << "marked as it is typed";
    m.Calcular();
    ASSERT_EQ(f.ports.messages.size(), 1u);
    if (row.message != nullptr) {
      EXPECT_EQ(f.ports.messages[0], row.message);
    }
    EXPECT_TRUE(m.State(row.field).invalid);
    EXPECT_EQ(m.State(row.field).hint, f.ports.messages[0]);
    EXPECT_EQ(ReadBytes(f.Exchange().SettingsFile()), before) << "nothing saved";
    EXPECT_FALSE(m.IsClosed());
    EXPECT_TRUE(m.State(C::Button1).visible);
    EXPECT_FALSE(fs::exists(f.Exchange().ProfileDrawing()));
    EXPECT_FALSE(fs::exists(f.Exchange().SectionDrawing()));
  }
}

// Unusual values that still draw something sound are saved and drawn.
TEST(RefusedValues, UnusualButSoundValuesAreSavedAndDrawn) {
  ModelFixture f;
  f.Terrain(1);
  WindowModel& m = f.Start();
  m.TextEdited(C::Edit20, "-250");  // a negative start chainage
  m.TextEdited(C::Edit1, "Terreno natural, 2024");
  m.Calcular();
  EXPECT_TRUE(f.ports.messages.empty()) << f.ports.messages.front();
  EXPECT_TRUE(m.IsClosed());
  EXPECT_EQ(Lines(ReadBytes(f.Exchange().SettingsFile()))[12], "Terreno natural, 2024");
}

// Without triangles the rules show and use "Somente Estacas" / "Manter Cota
// Atual"; perfil.cfg keeps what the user chose.
TEST(ForcedChoices, HoldForTheRunButTheUsersOwnAreSaved) {
  for (const bool clicked : {false, true}) {
    SCOPED_TRACE(clicked ? "clicked in the window" : "from perfil.cfg");
    ModelFixture f;
    f.Terrain(0);  // the line only
    auto lines = DefaultSettingsLines();
    lines[0] = clicked ? "0" : "1";  // "Lados Triangulos"
    lines[1] = clicked ? "1" : "0";  // "Todos os Pontos"
    f.Write(f.Exchange().SettingsFile(), CrLf(lines));
    WindowModel& m = f.Start();
    if (clicked) {
      m.ChoiceChanged(C::interp, 1);
      m.ChoiceChanged(C::rg3, 0);
    }
    EXPECT_EQ(m.State(C::interp).selected, 0);
    EXPECT_EQ(m.State(C::rg3).selected, 1);
    m.Calcular();
    EXPECT_TRUE(f.ports.messages.empty()) << f.ports.messages.front();
    EXPECT_TRUE(m.IsClosed());
    ASSERT_TRUE(m.LastRunOptions());
    EXPECT_EQ(m.LastRunOptions()->interpMode, 0) << "the run used the forced choice";
    const auto saved = Lines(ReadBytes(f.Exchange().SettingsFile()));
    EXPECT_EQ(saved[0], "1");
    EXPECT_EQ(saved[1], "0");
  }
}

// A missing exchange directory is said at once: at start-up and at
// "Calcular", without the reader's pauses.
TEST(ExchangeDirectory, AMissingOneIsSaidAtOnce) {
  const struct {
    Language language;
    const char* before;
    const char* after;
  } rows[] = {{Language::Portuguese, "A pasta de troca ", " não existe."},
              {Language::Spanish, "La carpeta de intercambio ", " no existe."},
              {Language::English, "The exchange folder ", " does not exist."}};
  for (const auto& row : rows) {
    const Language language = row.language;
    perfil::testing::ScratchDir scratch;
    const fs::path missing = scratch.path() / "varelo";
    testing::FakePorts ports;
    WindowModel m(ExchangeDir{missing}, ports.Ports(), Capacities{1000, 1000});
    m.Start(StartMode::Normal);
    m.SetLanguage(language);
    ASSERT_EQ(ports.messages.size(), 1u);
    m.Calcular();
    ASSERT_EQ(ports.messages.size(), 2u);
    EXPECT_TRUE(ports.pauses.empty()) << ports.pauses.size() << " pauses";
    EXPECT_EQ(ports.messages[1], row.before + missing.string() + row.after);
    EXPECT_FALSE(m.IsClosed());
  }
}


// A status file that cannot be written (a folder in its place) is said once,
// in the window's language; the next "Sair" or close box closes all the same,
// for the calling program waits for the window to close.
TEST(StatusFile, ThatCannotBeWrittenIsSaidOnceThenTheWindowCloses) {
  const struct {
    const char* name;
    Language language;
    bool closeBox;
    const char* reason;
  } rows[] = {{"Sair", Language::Portuguese, false, "há uma pasta com esse nome"},
              {"close box", Language::English, true, "a folder has that name"},
              {"Salir", Language::Spanish, false, "hay una carpeta con ese nombre"}};
  for (const auto& row : rows) {
    SCOPED_TRACE(row.name);
    ModelFixture f;
    f.Terrain(1);
    WindowModel& m = f.Start();
    m.SetLanguage(row.language);
    fs::create_directory(f.Exchange().StatusFile());
    const auto close = [&] { return row.closeBox ? m.CloseRequested() : (m.Sair(), m.IsClosed()); };
    EXPECT_FALSE(close());
    ASSERT_EQ(f.ports.messages.size(), 1u);
    EXPECT_NE(f.ports.messages[0].find(f.Exchange().StatusFile().string()), std::string::npos);
    EXPECT_NE(f.ports.messages[0].find(row.reason), std::string::npos) << f.ports.messages[0];
    EXPECT_TRUE(close());
    EXPECT_EQ(f.ports.messages.size(), 1u) << "said once";
    EXPECT_TRUE(m.IsClosed());
  }
}

TEST(StatusFile, TheQuickModeClosesAfterTheMessage) {
  ModelFixture f;
  f.Terrain(1);
  // A folder that start-up cannot delete stands in the status file's place.
  fs::create_directory(f.Exchange().StatusFile());
  f.Write(f.Exchange().StatusFile() / "x", "x");
  WindowModel& m = f.Start(StartMode::Quick);
  EXPECT_TRUE(m.IsClosed());
  EXPECT_EQ(f.ports.closes, 1);
  ASSERT_EQ(f.ports.messages.size(), 1u);
  EXPECT_EQ(f.ports.messages[0], "O arquivo de situação " + f.Exchange().StatusFile().string() +
                                     " não pôde ser gravado: há uma pasta com esse nome.");
}

// A line of two stations on the terrain and eleven beyond it.
std::string LineMostlyOffTheTerrain() {
  std::vector<std::string> lines = {"0", "1000", "2000", "13"};
  const auto point = [&](const std::string& label, int x) {
    for (const std::string& v : {label, std::to_string(x), std::string("0"), std::string("0"),
                                 std::string("0")}) {
      lines.push_back(v);
    }
  };
  point("E0", 0);
  point("E1", 5);
  for (int k = 1; k <= 11; ++k) point("F" + std::to_string(k), 100 + 10 * k);
  lines.emplace_back("1");
  for (const char* v : {"-5", "-5", "100", "30", "-5", "101", "0", "10", "102"}) lines.emplace_back(v);
  lines.emplace_back("FIM");
  return CrLf(lines);
}

// After "Calcular" the window says which stations got no elevation (the
// first ten, then how many more), in its language; the quick mode asks
// nothing of the user.
TEST(LeftOut, StationsWithoutElevationAreNamedAfterCalcular) {
  const struct {
    Language language;
    StartMode mode;
    const char* message;
  } rows[] = {
      {Language::Portuguese, StartMode::Normal,
       "Estacas sem cota do terreno (11): F1, F2, F3, F4, F5, F6, F7, F8, F9, F10 e mais 1."},
      {Language::Spanish, StartMode::Normal,
       "Estacas sin cota del terreno (11): F1, F2, F3, F4, F5, F6, F7, F8, F9, F10 y 1 más."},
      {Language::English, StartMode::Normal,
       "Stations without terrain elevation (11): F1, F2, F3, F4, F5, F6, F7, F8, F9, F10 and 1 "
       "more."},
      {Language::Portuguese, StartMode::Quick, nullptr},
  };
  for (const auto& row : rows) {
    ModelFixture f;
    f.Write(f.Exchange().TerrainFile(), LineMostlyOffTheTerrain());
    WindowModel& m = f.Start(row.mode);
    if (row.mode != StartMode::Quick) {
      m.SetLanguage(row.language);
      m.Calcular();
    }
    EXPECT_TRUE(m.IsClosed());
    EXPECT_EQ(f.Status(), "1");
    if (row.message == nullptr) {
      EXPECT_TRUE(f.ports.messages.empty()) << f.ports.messages.front();
    } else {
      ASSERT_EQ(f.ports.messages.size(), 1u);
      EXPECT_EQ(f.ports.messages[0], row.message);
    }
  }
}

// A sections run whose cross lines all miss the terrain says so; the drawing
// and the status stay what the run makes of them.
TEST(LeftOut, ASectionsRunThatMeetsNoTerrainSaysSo) {
  ModelFixture f;
  f.Terrain(0);  // no triangles: no cross line can meet the terrain
  WindowModel& m = f.Start(StartMode::Sections);
  m.SetLanguage(Language::English);
  m.Calcular();
  EXPECT_TRUE(m.IsClosed());
  EXPECT_EQ(f.Status(), "1");
  EXPECT_TRUE(fs::exists(f.Exchange().SectionDrawing()));
  ASSERT_EQ(f.ports.messages.size(), 1u);
  EXPECT_EQ(f.ports.messages[0], "No section meets the terrain: the drawing holds no section.");
}

// Files that cannot be written are named with the reason, in the language.
TEST(FileFaults, AreWordedInTheWindowsLanguage) {
  const struct {
    Language language;
    const char* message;
  } rows[] = {{Language::Portuguese, " não pôde ser gravado: há uma pasta com esse nome."},
              {Language::Spanish, "No se pudo grabar el archivo "},
              {Language::English, " could not be written: a folder has that name."}};
  for (const auto& row : rows) {
    ModelFixture f;
    f.Terrain(1);
    fs::create_directory(f.Exchange().ProfileDrawing());
    WindowModel& m = f.Start();
    m.SetLanguage(row.language);
    m.Calcular();
    ASSERT_EQ(f.ports.messages.size(), 1u);
    EXPECT_NE(f.ports.messages[0].find(f.Exchange().ProfileDrawing().string()), std::string::npos)
        << f.ports.messages[0];
    EXPECT_NE(f.ports.messages[0].find(row.message), std::string::npos) << f.ports.messages[0];
  }
}

TEST(FileFaults, ATerrainFormatErrorNamesTheLine) {
  ModelFixture f;
  f.Write(f.Exchange().TerrainFile(), CrLf({"0", "1000", "x"}));
  WindowModel& m = f.Start();
  m.SetLanguage(Language::English);
  m.Calcular();
  ASSERT_EQ(f.ports.messages.size(), 1u);
  EXPECT_EQ(f.ports.messages[0],
            "The file " + f.Exchange().TerrainFile().string() + " is not in the expected form (line 3).");
}

}  // namespace
}  // namespace perfil::app
