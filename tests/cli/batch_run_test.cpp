/*
 * Runs perfil-batch end to end on fixture folders and checks its exit codes, its error and warning
 * lines, --set overrides, --help and --version, and the files and summary lines each kind of run
 * leaves. BatchRun copies a fixture into a scratch folder, runs RunBatch with captured streams,
 * and gives it a sleeper that records its pauses. Helpers count lines, and generated terrain
 * builds dtm.tri when a case needs its own stations.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "base/version.h"
#include "cli/batch_run.h"
#include "picture/png_writer.h"
#include "support/generated_terrain.h"
#include "support/test_support.h"

namespace perfil::cli {
namespace {

using perfil::testing::CrLf;
using perfil::testing::FixturesDir;
using perfil::testing::ScratchDir;
using perfil::testing::WriteBytes;

using Captured = perfil::testing::CapturedStream;

// Records each pause length instead of waiting, so the retry schedule of a run can be checked
// exactly.
class CountingSleeper final : public Sleeper {
 public:
  void SleepMs(int milliseconds) override { pauses.push_back(milliseconds); }
  std::vector<int> pauses;
};

// An exchange directory holding a copy of one fixture, and the run's output.
struct BatchRun {
  // An empty fixture name leaves the scratch folder empty, for tests that write their own dtm.tri.
  explicit BatchRun(const std::string& fixture) {
    if (!fixture.empty()) {
      std::filesystem::copy(FixturesDir() / "e2e" / fixture, dir.path(),
                            std::filesystem::copy_options::recursive);
    }
  }
  int Run(BatchOptions batch) {
    batch.dir = dir.path();
    BatchStreams streams{out.file(), err.file(), false};
    return RunBatch(batch, streams, sleeper);
  }
  ScratchDir dir;
  Captured out, err;
  CountingSleeper sleeper;
};

// Counts '\n' characters, so a last line with no newline is not counted.
int Lines(const std::string& text) {
  return static_cast<int>(std::count(text.begin(), text.end(), '\n'));
}

TEST(BatchExitCodes, FollowTheErrorKind) {
  EXPECT_EQ(ExitCodeFor(ErrorKind::Options), kExitUsage);
  EXPECT_EQ(ExitCodeFor(ErrorKind::Input), kExitInput);
  EXPECT_EQ(ExitCodeFor(ErrorKind::Output), kExitOutput);
}

TEST(BatchErrors, NameFileAndLineAndShowTheTextInUtf8) {
  // With a file and a line the text reads "file:line: message", with the message's bytes shown in
  // UTF-8; with only a file, "file: message"; with neither, just the message.
  EXPECT_EQ(DescribeError(PerfilError(ErrorKind::Input, "'Se\xE7' is not a number",
                                      "/x/dtm.tri", 16)),
            "/x/dtm.tri:16: 'Se\xC3\xA7' is not a number");
  EXPECT_EQ(DescribeError(PerfilError(ErrorKind::Output, "cannot be written", "/x/p.dxf")),
            "/x/p.dxf: cannot be written");
  EXPECT_EQ(DescribeError(PerfilError(ErrorKind::Options, "vScale: '0' gives a division by zero")),
            "vScale: '0' gives a division by zero");
}

TEST(BatchOverrides, ApplyInOrderAndRejectUnknownFields) {
  BatchOptions batch;
  // Overrides apply in the order given, so the second hScale, 250, wins over 1000.
  batch.sets = {{"hScale", "1000"}, {"profileLayer", "Terreno"}, {"hScale", "250"}};
  RunOptions options;
  ApplyOverrides(batch, options);
  EXPECT_EQ(options.hScale, "250");
  EXPECT_EQ(options.profileLayer, "Terreno");

  batch.sets = {{"noSuchField", "1"}};
  try {
    ApplyOverrides(batch, options);
    // FAIL returns from the test, so reaching it means ApplyOverrides did not throw.
    FAIL() << "no error";
  } catch (const PerfilError& e) {
    EXPECT_EQ(e.kind(), ErrorKind::Options);
    EXPECT_EQ(std::string(e.what()).rfind("--set: ", 0), 0u) << e.what();
    EXPECT_NE(std::string(e.what()).find("noSuchField"), std::string::npos) << e.what();
  }
}

TEST(BatchMainTest, HelpAndUsageErrors) {
  struct Case {
    std::vector<std::string_view> args;
    int exit;
    bool usageOnOut;
    const char* onErr;
  };
  const Case cases[] = {
      {{"--help"}, kExitDone, true, ""},
      {{"--frobnicate"}, kExitUsage, false, "unknown option '--frobnicate'"},
      {{"--dir"}, kExitUsage, false, "--dir needs a value"},
  };
  for (const Case& c : cases) {
    Captured out, err;
    const int code = BatchMain(c.args, BatchStreams{out.file(), err.file(), false});
    EXPECT_EQ(code, c.exit) << c.args[0];
    // Only --help prints the usage text on stdout; the two errors leave stdout different from it.
    EXPECT_EQ(out.Text() == BatchUsageText(), c.usageOnOut) << c.args[0];
    // For --help the expectation is empty, and find of "" returns 0, so any stderr passes that
    // row.
    EXPECT_NE(err.Text().find(c.onErr), std::string::npos) << err.Text();
  }
}

// --version answers and runs nothing, whatever else the line asks for.
TEST(BatchMainTest, VersionPrintsNameAndVersionOnly) {
  ScratchDir dir;
  const std::string dirArg = dir.path().string();
  // --version comes last and still wins over --dir and --sections; the empty folder afterwards
  // shows nothing was written.
  const std::vector<std::string_view> args = {"--dir", dirArg, "--sections", "--version"};
  Captured out, err;
  EXPECT_EQ(BatchMain(args, BatchStreams{out.file(), err.file(), false}), kExitDone);
  EXPECT_EQ(out.Text(), "perfil-batch " + std::string(ProgramVersion()) + "\n");
  EXPECT_EQ(err.Text(), "");
  EXPECT_TRUE(std::filesystem::is_empty(dir.path()));
}

TEST(RunBatchTest, DrawsTheProfileAndSummarisesOnOneLine) {
  BatchRun run("two_stations");
  EXPECT_EQ(run.Run({}), kExitDone) << run.err.Text();
  EXPECT_TRUE(std::filesystem::exists(run.dir.path() / "perfil.DXF"));
  const std::string out = run.out.Text();
  // A good run writes exactly one line on stdout, the summary with the drawing's path.
  EXPECT_EQ(Lines(out), 1);
  EXPECT_EQ(out.rfind("perfil-batch: profile: 2 points, 1 triangles, 2 rows, ", 0), 0u) << out;
  EXPECT_NE(out.find((run.dir.path() / "perfil.DXF").string()), std::string::npos);
  EXPECT_EQ(run.err.Text(), "");
}

TEST(RunBatchTest, SectionsAndOutGoWhereAsked) {
  BatchRun run("two_stations");
  BatchOptions batch;
  batch.sections = true;
  batch.out = run.dir.path() / "cortes.dxf";
  EXPECT_EQ(run.Run(batch), kExitDone) << run.err.Text();
  EXPECT_TRUE(std::filesystem::exists(run.dir.path() / "cortes.dxf"));
  EXPECT_FALSE(std::filesystem::exists(run.dir.path() / "secoes.DXF"));
  EXPECT_EQ(run.out.Text().rfind("perfil-batch: sections: 2 points, 1 triangles, ", 0),
            0u)
      << run.out.Text();
}

TEST(RunBatchTest, NoElevationAbortsWithTheMessageInUtf8) {
  BatchRun run("no_elevation");
  // The default language is English; a second copy of the fixture, run with "pt", gives the same
  // abort in Portuguese UTF-8.
  EXPECT_EQ(run.Run({}), kExitAborted);
  // In English like every other message of the run (--language chooses another).
  EXPECT_EQ(run.err.Text(),
            "perfil-batch: The selected points have no elevation, or all points have the same "
            "elevation. There is no triangulation to interpolate. Calculation aborted.\n");
  BatchRun portuguese("no_elevation");
  BatchOptions batch;
  batch.language = "pt";
  EXPECT_EQ(portuguese.Run(batch), kExitAborted);
  EXPECT_EQ(portuguese.err.Text(),
            "perfil-batch: Os Pontos selecionados n\xC3\xA3o t\xC3\xAAm cota, ou todos os pontos "
            "t\xC3\xAAm a mesma cota. N\xC3\xA3o existe a triangula\xC3\xA7\xC3\xA3o para "
            "interpolar. C\xC3\xA1lculo abortado.\n");
  EXPECT_EQ(run.out.Text(), "");
  EXPECT_FALSE(std::filesystem::exists(run.dir.path() / "perfil.DXF"));
}

TEST(RunBatchTest, UnreadableTerrainStopsAfterTheRetriesWithOneLine) {
  BatchRun run("unreadable");
  EXPECT_EQ(run.Run({}), kExitInput);
  // Ten attempts, nine pauses: the start-up read gives up and the run is not tried.
  EXPECT_EQ(run.sleeper.pauses, std::vector<int>(9, 500));
  const std::string err = run.err.Text();
  EXPECT_EQ(Lines(err), 1) << err;
  EXPECT_NE(err.find("dtm.tri:16:"), std::string::npos) << err;
  EXPECT_FALSE(std::filesystem::exists(run.dir.path() / "perfil.DXF"));
}

TEST(RunBatchTest, FailuresGiveTheirExitCodeAndNoDrawing) {
  struct Case {
    const char* name;
    std::vector<std::pair<std::string, std::string>> sets;
    std::string out;  // relative to the exchange directory
    int exit;
    const char* onErr;
  };
  // "1,5" is refused as a scale and reported with its value; an output path under missing folders
  // gives kExitOutput and names p.dxf.
  const Case cases[] = {
      {"bad scale", {{"hScale", "1,5"}}, "", kExitUsage, "1,5"},
      {"unknown field", {{"noSuchField", "1"}}, "", kExitUsage, "noSuchField"},
      {"missing output directory", {}, "nao/existe/p.dxf", kExitOutput, "p.dxf"},
  };
  for (const Case& c : cases) {
    BatchRun run("two_stations");
    BatchOptions batch;
    batch.sets = c.sets;
    if (!c.out.empty()) batch.out = run.dir.path() / c.out;
    EXPECT_EQ(run.Run(batch), c.exit) << c.name;
    EXPECT_EQ(Lines(run.err.Text()), 1) << c.name << ": " << run.err.Text();
    EXPECT_NE(run.err.Text().find(c.onErr), std::string::npos) << c.name << ": " << run.err.Text();
    EXPECT_FALSE(std::filesystem::exists(run.dir.path() / "perfil.DXF")) << c.name;
  }
}

TEST(RunBatchTest, BadSettingsLineIsAWarningAndTheRunGoesOn) {
  BatchRun run("two_stations");
  std::vector<std::string> lines(29, "1");
  lines[0] = "x";
  WriteBytes(run.dir.path() / "perfil.cfg", CrLf(lines));
  EXPECT_EQ(run.Run({}), kExitDone) << run.err.Text();
  const std::string err = run.err.Text();
  EXPECT_EQ(Lines(err), 1) << err;
  EXPECT_NE(err.find("perfil-batch: warning: "), std::string::npos) << err;
  EXPECT_NE(err.find("perfil.cfg:1"), std::string::npos) << err;
  EXPECT_TRUE(std::filesystem::exists(run.dir.path() / "perfil.DXF"));
}

TEST(RunBatchExtras, PicturesAndTableBesideTheDrawingOrInItsPlace) {
  if (!PngAvailable()) GTEST_SKIP() << "this build draws no PNG";
  for (const bool sections : {false, true}) {
    for (const bool noDrawing : {false, true}) {
      SCOPED_TRACE(std::string(sections ? "sections" : "profile") + (noDrawing ? ", no DXF" : ""));
      BatchRun run("gap");
      BatchOptions batch;
      batch.sections = sections;
      batch.noDrawing = noDrawing;
      batch.svg = run.dir.path() / "p.svg";
      batch.png = run.dir.path() / "p.png";
      batch.pngWidth = 300;
      batch.table = run.dir.path() / "p.csv";
      EXPECT_EQ(run.Run(batch), kExitDone) << run.err.Text();
      // Each file must exceed 100 bytes, and its path must appear in the output.
      for (const auto& file : {*batch.svg, *batch.png, *batch.table}) {
        EXPECT_GT(std::filesystem::file_size(file), 100u) << file;
        EXPECT_NE(run.out.Text().find(file.string()), std::string::npos) << run.out.Text();
      }
      // Sections draw secoes.DXF and the profile perfil.DXF, each only when a drawing is asked
      // for.
      const auto drawing = run.dir.path() / (sections ? "secoes.DXF" : "perfil.DXF");
      EXPECT_EQ(std::filesystem::exists(drawing), !noDrawing);
      EXPECT_EQ(run.out.Text().find(drawing.string()) != std::string::npos, !noDrawing);
      // E2 lies between the two strips of terrain.
      EXPECT_NE(run.out.Text().find("\nperfil-batch: 1 station without elevation: E2\n"),
                std::string::npos)
          << run.out.Text();
    }
  }
}

// writeTable (the window's "Tabela (CSV)", perfil.cfg's line 30) puts the
// table beside the drawing, under the drawing's name; without a drawing
// there is nothing to put it beside.
TEST(RunBatchExtras, TableBesideTheDrawingWhenTheSettingSaysSo) {
  const struct {
    const char* name;
    bool fromFile;  ///< line 30 of perfil.cfg rather than --set
    bool sections;
    bool out;
    bool noDrawing;
    const char* table;  ///< expected beside the drawing; "" none
  } rows[] = {{"set", false, false, false, false, "perfil.csv"},
              {"file", true, false, false, false, "perfil.csv"},
              {"sections", false, true, false, false, "secoes.csv"},
              {"out", false, false, true, false, "elsewhere.csv"},
              {"no drawing", true, false, false, true, ""}};
  for (const auto& row : rows) {
    SCOPED_TRACE(row.name);
    BatchRun run("gap");
    BatchOptions batch;
    batch.sections = row.sections;
    batch.noDrawing = row.noDrawing;
    if (row.out) batch.out = run.dir.path() / "elsewhere.dxf";
    if (row.fromFile) {
      // Thirty values, the last being the writeTable line the comment above names; the "no
      // drawing" row writes no table even with it set.
      std::vector<std::string> lines = {"0", "1", "5", "50", "50", "500", "50", "2mm", "1", "10",
                                        "1", "10", "Perfil", "Quadro_perfil", "Grade_perfil", "1",
                                        "4", "252", "Secao", "Quadro_secao", "Grade_secao", "1",
                                        "4", "252", "1", "1", "1", "1", "0", "1"};
      WriteBytes(run.dir.path() / "perfil.cfg", CrLf(lines));
    } else {
      batch.sets = {{"writeTable", "1"}};
    }
    EXPECT_EQ(run.Run(batch), kExitDone) << run.err.Text();
    std::vector<std::string> tables;
    for (const auto& entry : std::filesystem::directory_iterator(run.dir.path())) {
      if (entry.path().extension() == ".csv") tables.push_back(entry.path().filename().string());
    }
    // An empty row.table, read as its first byte being 0, means no .csv at all may be found in the
    // folder.
    EXPECT_EQ(tables, row.table[0] == 0 ? std::vector<std::string>{}
                                        : std::vector<std::string>{row.table});
    if (row.table[0] != 0) {
      EXPECT_NE(run.out.Text().find(row.table), std::string::npos) << run.out.Text();
    }
  }
}

TEST(RunBatchExtras, StationsWithoutElevationNameTheFirstTenOnly) {
  struct Case {
    int outside;
    const char* line;
  };
  const Case cases[] = {
      {0, ""},
      {10, "perfil-batch: 10 stations without elevation: S2, S3, S4, S5, S6, S7, S8, S9, S10, "
           "S11\n"},
      {13, "perfil-batch: 13 stations without elevation: S2, S3, S4, S5, S6, S7, S8, S9, S10, "
           "S11 and 3 more\n"},
  };
  for (const Case& c : cases) {
    // Two stations on one triangle, then `outside` stations beyond it.
    std::vector<tptLinha> line(static_cast<std::size_t>(2 + c.outside));
    for (std::size_t i = 0; i < line.size(); ++i) {
      line[i].label = "S" + std::to_string(i);
      // Stations lie 15 apart on x; S0 and S1 are the pair the comment places on the triangle, and
      // the lines below name S2 onward.
      line[i].x = 15.0 * static_cast<double>(i);
    }
    const std::vector<TriangleRec> triangle = {{-5, -5, 100, 30, -5, 101, 0, 10, 102}};
    BatchRun run("");
    WriteBytes(run.dir.path() / "dtm.tri", CrLf(perfil::testing::TerrainFileLines(line, triangle, 0, 0)));
    EXPECT_EQ(run.Run({}), kExitDone) << run.err.Text();
    const std::string out = run.out.Text();
    // The first line, the summary, is skipped; for 0 stations outside the rest is empty, and for
    // 13 it names S2 to S11, then "and 3 more".
    const auto second = out.find('\n') + 1;
    EXPECT_EQ(out.substr(second), c.line) << c.outside;
  }
}

}  // namespace
}  // namespace perfil::cli
