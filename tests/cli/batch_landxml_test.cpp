// perfil-batch with --landxml: the options, the report, the errors.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "base/utf8.h"
#include "cli/batch_args.h"
#include "cli/batch_run.h"
#include "support/generated_terrain.h"
#include "support/landxml_text.h"
#include "support/test_support.h"

namespace perfil::cli {
namespace {

using perfil::testing::ScratchDir;
using perfil::testing::WriteBytes;

// Takes the vector by value so that a braced list of literals binds to it directly.
BatchOptions Parse(std::vector<std::string_view> args) { return ParseBatchArgs(args); }

// The surface name may hold a blank. The interval accepts a decimal comma, so "12,5" becomes
// 12.5L. An interval of 0 is accepted because its range is 0 or more.
TEST(BatchLandXmlArgs, NameTheFileTheChoicesAndTheStations) {
  const BatchOptions o = Parse({"--landxml", "t.xml", "--surface", "S 1", "--alignment=Eixo",
                                "--station-interval", "12,5", "--spiral-tolerance", "0.01"});
  EXPECT_EQ(o.landxml, std::filesystem::path("t.xml"));
  EXPECT_EQ(o.surface, "S 1");
  EXPECT_EQ(o.alignment, "Eixo");
  EXPECT_EQ(o.stationInterval, 12.5L);
  EXPECT_EQ(o.spiralTolerance, 0.01L);
  EXPECT_EQ(Parse({"--landxml", "t.xml", "--station-interval", "0"}).stationInterval, 0.0L);
}

// The --surface, --alignment and --station-interval options, and spiralTolerance given through
// --set, are refused without --landxml. The interval must be 0 or more and the tolerance greater
// than 0.
TEST(BatchLandXmlArgs, BadOnesAreUsageErrors) {
  const std::vector<std::pair<std::vector<std::string_view>, std::string>> cases = {
      {{"--surface", "S"}, "--surface needs --landxml"},
      {{"--alignment", "A"}, "--alignment needs --landxml"},
      {{"--station-interval", "10"}, "--station-interval needs --landxml"},
      {{"--set", "spiralTolerance=0.01"}, "--set spiralTolerance needs --landxml"},
      {{"--landxml", "t.xml", "--station-interval", "-1"}, "needs a number of metres (0 or more)"},
      {{"--landxml", "t.xml", "--spiral-tolerance", "0"}, "needs a number of metres greater than 0"},
      {{"--landxml", "t.xml", "--landxml", "u.xml"}, "--landxml given more than once"},
      {{"--landxml", "t.xml", "--surface", ""}, "--surface needs a name"},
      {{"--landxm", "t.xml"}, "did you mean '--landxml'?"},
  };
  for (const auto& [args, message] : cases) {
    try {
      Parse(args);
      // ADD_FAILURE instead of FAIL lets the loop go on to check the remaining rows.
      ADD_FAILURE() << message;
    } catch (const UsageError& e) {
      EXPECT_NE(std::string(e.what()).find(message), std::string::npos) << e.what();
    }
  }
}

// Runs RunBatch in a scratch directory with captured output and error streams and a sleeper that
// returns at once.
class BatchLandXmlRun : public ::testing::Test {
 protected:
  // The scratch path overwrites any dir in the options, so default outputs such as perfil.DXF land
  // inside the scratch directory.
  int Run(BatchOptions batch) {
    batch.dir = dir.path();
    BatchStreams streams{out.file(), err.file(), false};
    return RunBatch(batch, streams, sleeper);
  }
  // Each call writes the same terreno.xml, so a later Write replaces the file of an earlier one.
  std::filesystem::path Write(const perfil::testing::LandXmlFile& file) {
    const auto path = dir.path() / "terreno.xml";
    WriteBytes(path, perfil::testing::LandXmlText(file));
    return path;
  }
  // Builds one surface, "Terreno", from a 6-cell grid of step 10 and one straight alignment,
  // "Eixo", from (5,30) to (55,31). unit is written as the file's length unit.
  static perfil::testing::LandXmlFile File(const std::string& unit = "meter") {
    perfil::testing::GridShape shape;
    shape.cells = 6;
    shape.step = 10;
    perfil::testing::LandXmlFile f;
    f.unit = unit;
    f.surfaces = {{"Terreno", perfil::testing::GridTerrain(shape), {}, {}}};
    tptLinha a, b;
    a.x = 5, a.y = 30, b.x = 55, b.y = 31;
    f.alignments = {{"Eixo", {a, b}, 100, ""}};
    return f;
  }
  ScratchDir dir;
  perfil::testing::CapturedStream out, err;
  // SleepMs does nothing, so any wait RunBatch asks for costs no time.
  class : public Sleeper {
   public:
    void SleepMs(int) override {}
  } sleeper;
};

// With USSurveyFoot the report says the lengths were converted, and the drawing is written as
// perfil.DXF in the run directory.
TEST_F(BatchLandXmlRun, DrawsAndSaysWhatItRead) {
  BatchOptions batch;
  batch.landxml = Write(File("USSurveyFoot"));
  batch.table = dir.path() / "t.csv";
  ASSERT_EQ(Run(batch), kExitDone) << err.Text();
  const std::string text = out.Text();
  EXPECT_NE(text.find("landxml: surface 'Terreno', alignment 'Eixo', lengths in US survey feet "
                      "converted to metres"),
            std::string::npos)
      << text;
  EXPECT_TRUE(std::filesystem::exists(dir.path() / "perfil.DXF"));
  // The file holds 100 m in US survey feet: staStart is the first station's
  // chainage, converted back to metres.
  const std::string table = perfil::testing::ReadBytes(dir.path() / "t.csv");
  EXPECT_NE(table.find("\n0+100.000;100,000;"), std::string::npos) << table.substr(0, 300);
}

// A startChainage given with --set replaces the one taken from the file, so the same first station
// shows 7,000 instead of 100,000.
TEST_F(BatchLandXmlRun, StartChainageFromTheCommandLineWins) {
  BatchOptions batch;
  batch.landxml = Write(File());
  batch.table = dir.path() / "t.csv";
  batch.sets = {{"startChainage", "7"}};
  ASSERT_EQ(Run(batch), kExitDone) << err.Text();
  const std::string table = perfil::testing::ReadBytes(dir.path() / "t.csv");
  EXPECT_NE(table.find("\n0+100.000;7,000;"), std::string::npos) << table.substr(0, 300);
}

// --station-interval and --spiral-tolerance are the settings of the same
// names (the window's fields): the same drawing either way, and a refused
// value of the setting is a bad option, with nothing drawn.
TEST_F(BatchLandXmlRun, StationFlagsAreTheSettingsOfTheSameNames) {
  BatchOptions byFlag;
  byFlag.landxml = Write(File());
  byFlag.stationInterval = 7.5L;
  byFlag.spiralTolerance = 0.01L;
  byFlag.out = dir.path() / "flag.dxf";
  ASSERT_EQ(Run(byFlag), kExitDone) << err.Text();
  BatchOptions bySet;
  bySet.landxml = byFlag.landxml;
  bySet.sets = {{"stationInterval", "7.5"}, {"spiralTolerance", "0.01"}};
  bySet.out = dir.path() / "set.dxf";
  ASSERT_EQ(Run(bySet), kExitDone) << err.Text();
  EXPECT_EQ(perfil::testing::ReadBytes(dir.path() / "flag.dxf"),
            perfil::testing::ReadBytes(dir.path() / "set.dxf"));
  // With neither option the default drawing differs from the one built with them, which shows that
  // the flags took effect.
  BatchOptions defaults;
  defaults.landxml = byFlag.landxml;
  defaults.out = dir.path() / "default.dxf";
  ASSERT_EQ(Run(defaults), kExitDone) << err.Text();
  EXPECT_NE(perfil::testing::ReadBytes(dir.path() / "default.dxf"),
            perfil::testing::ReadBytes(dir.path() / "set.dxf"));

  // stationInterval -2 given through --set ends with kExitUsage, names the setting and writes no
  // DXF.
  BatchOptions refused;
  refused.landxml = byFlag.landxml;
  refused.sets = {{"stationInterval", "-2"}};
  refused.out = dir.path() / "refused.dxf";
  EXPECT_EQ(Run(refused), kExitUsage);
  EXPECT_NE(err.Text().find("stationInterval"), std::string::npos) << err.Text();
  EXPECT_FALSE(std::filesystem::exists(dir.path() / "refused.dxf"));
}

// Copying the alignment under a second name leaves two. Without --alignment the run exits with
// kExitInput, lists both names and draws nothing. Naming "Eixo 2" then succeeds on the same file.
TEST_F(BatchLandXmlRun, SeveralAlignmentsWithoutAChoiceIsAnInputErrorAndDrawsNothing) {
  perfil::testing::LandXmlFile f = File();
  f.alignments.push_back(f.alignments[0]);
  f.alignments[1].name = "Eixo 2";
  BatchOptions batch;
  batch.landxml = Write(f);
  EXPECT_EQ(Run(batch), kExitInput);
  EXPECT_NE(err.Text().find("2 alignments (Eixo, Eixo 2): choose one"), std::string::npos)
      << err.Text();
  EXPECT_FALSE(std::filesystem::exists(dir.path() / "perfil.DXF"));
  batch.alignment = "Eixo 2";
  EXPECT_EQ(Run(batch), kExitDone);
}

// A file in ISO-8859-1 with accented names: the error that asks to choose
// shows them as written, the option typed in UTF-8 chooses, the drawing
// holds them in Windows-1252, the table and --landxml-out in UTF-8.
TEST_F(BatchLandXmlRun, AccentedNamesOfALatin1FileComeOutAsWritten) {
  perfil::testing::LandXmlFile f = File();
  f.surfaces[0].name = "Terreno S\xC3\xA3o Jo\xC3\xA3o";
  f.alignments[0].name = "Ramo A\xC3\xA7u";
  f.alignments[0].line[0].label = "In\xC3\xAD" "cio";
  f.alignments.push_back(f.alignments[0]);
  f.alignments[1].name = "Eixo S\xC3\xA3o Jo\xC3\xA3o";
  // The test's own UTF-8 text written as ISO-8859-1, one byte a character.
  std::string text = perfil::testing::LandXmlText(f);
  // 16 is the length of encoding="UTF-8", which is replaced whole by the ISO-8859-1 declaration.
  text.replace(text.find("encoding=\"UTF-8\""), 16, "encoding=\"ISO-8859-1\"");
  std::string latin1;
  // Each C3 lead byte and its continuation byte collapse into 0xC0 | (next & 0x3F): C3 A3 gives E3
  // (ã), C3 A7 gives E7 (ç) and C3 AD gives ED (í). Only characters in that block are converted,
  // and they are the only ones the names use.
  for (std::size_t i = 0; i < text.size(); ++i) {
    const auto c = static_cast<unsigned char>(text[i]);
    if (c == 0xC3 && i + 1 < text.size()) {
      latin1 += static_cast<char>(0xC0 | (static_cast<unsigned char>(text[++i]) & 0x3F));
    } else {
      latin1 += text[i];
    }
  }
  const auto path = dir.path() / "obra.xml";
  perfil::testing::WriteBytes(path, latin1);

  BatchOptions batch;
  batch.landxml = path;
  // The run without a choice fails, and its error shows the Latin-1 names back in UTF-8.
  EXPECT_EQ(Run(batch), kExitInput);
  EXPECT_NE(err.Text().find("2 alignments (Ramo A\xC3\xA7u, Eixo S\xC3\xA3o Jo\xC3\xA3o): "
                            "choose one with --alignment"),
            std::string::npos)
      << err.Text();

  // The choice typed in UTF-8 matches the alignment read from the Latin-1 file.
  batch.alignment = "Ramo A\xC3\xA7u";
  batch.table = dir.path() / "t.csv";
  batch.landxmlOut = dir.path() / "out.xml";
  ASSERT_EQ(Run(batch), kExitDone) << err.Text();
  EXPECT_NE(out.Text().find("surface 'Terreno S\xC3\xA3o Jo\xC3\xA3o', alignment 'Ramo A\xC3\xA7u'"),
            std::string::npos)
      << out.Text();
  // The DXF holds the label's í as the single Windows-1252 byte ED, with CRLF line ends, while the
  // table keeps the UTF-8 form.
  EXPECT_NE(perfil::testing::ReadBytes(dir.path() / "perfil.DXF").find("\nIn\xED" "cio\r\n"),
            std::string::npos);
  EXPECT_NE(perfil::testing::ReadBytes(dir.path() / "t.csv").find("\nIn\xC3\xAD" "cio;"),
            std::string::npos);
  const std::string written = perfil::testing::ReadBytes(dir.path() / "out.xml");
  // The written file passing unchanged through WellFormedUtf8 is taken to mean it is already valid
  // UTF-8.
  EXPECT_EQ(WellFormedUtf8(written), written);
  EXPECT_NE(written.find("\"Ramo A\xC3\xA7u\""), std::string::npos);
}

}  // namespace
}  // namespace perfil::cli
