/*
 * Runs RunCalculation end to end. Each test writes a terrain file into a scratch exchange folder,
 * builds a RunRequest and a RunEnvironment, runs it, and checks the outcome, the report and the
 * files left on disk. The environment's hooks (sleeper, drawing sinks, progress and cancel token)
 * let tests count the reader's retry pauses, make a write fail mid-drawing, and ask for a stop at
 * chosen points. The checks cover whether a previous drawing survives failures and stops, where
 * tables are written, section mode, two runs at once, and byte-identical repeat runs against
 * golden drawings.
 */
#include <gtest/gtest.h>

#include <string>
#include <thread>
#include <utility>
#include <vector>

#include "base/error.h"
#include "run/run_calculation.h"
#include "support/test_support.h"

namespace perfil {
namespace {

using testing::CrLf;
using testing::FixturesDir;
using testing::ReadBytes;
using testing::ScratchDir;
using testing::WriteBytes;

// Records each requested pause instead of sleeping, so retry tests finish at once and can assert
// how many waits there were and how long each one was.
class CountingSleeper final : public Sleeper {
 public:
  void SleepMs(int ms) override { pauses.push_back(ms); }
  // Pauses in call order; a run with no terrain file is expected to leave nine entries of 500
  // here.
  std::vector<int> pauses;
};

// Two stations, E0 without elevation and E1 at 101, over one triangle.
const std::vector<std::string> kTwoStations = {
    "0", "1000", "2000", "2", "E0", "0", "0", "0", "0", "E1", "20", "0", "101", "0",
    "1", "-5", "-5", "100", "30", "-5", "101", "0", "10", "102", "FIM"};

// The same line with no triangle and no elevation.
const std::vector<std::string> kNoElevation = {"0",  "1000", "2000", "2", "E0", "0", "0", "0",
                                               "0",  "E1",   "20",   "0", "0",  "0", "0"};

// Every test gets a fresh scratch folder. The request points its exchange folder there and keeps
// working data, so tests can inspect point elevations after the run.
struct RunFixture : ::testing::Test {
  ScratchDir dir;
  CountingSleeper sleeper;
  // The lambda reads dir, which works only because dir is declared above request: members are
  // constructed in declaration order, so moving request upward would read an unconstructed
  // ScratchDir.
  RunRequest request = [this] {
    RunRequest r;
    r.exchange.dir = dir.path();
    r.keepWorkingData = true;
    return r;
  }();

  // Builds a new environment on each call. The sleeper pointer refers to the fixture member, so it
  // outlives every run of the test.
  RunEnvironment Env() {
    RunEnvironment env;
    env.sleeper = &sleeper;
    env.capacities = Capacities{100, 100};
    return env;
  }
  RunResult Run(const RunEnvironment& env) { return RunCalculation(request, env); }
  RunResult Run() { return Run(Env()); }
  // Writes the lines joined with CR LF as dtm.tri in the exchange folder; the terrain-read error
  // names that file.
  void Terrain(const std::vector<std::string>& lines) {
    WriteBytes(dir.path() / "dtm.tri", CrLf(lines));
  }
};

// With default options the run is in profile mode, writes perfil.DXF, produces no table and no
// picture, and fills the elevation of E0 from the triangle.
TEST_F(RunFixture, ProfileRunWritesACompleteDrawing) {
  Terrain(kTwoStations);
  const RunResult result = Run();
  const RunReport& report = result.report;
  EXPECT_EQ(result.outcome, RunOutcome::Done);
  EXPECT_EQ(result.mode, RunMode::Profile);
  ASSERT_TRUE(result.workingData);
  const WorkingData& w = *result.workingData;
  EXPECT_EQ(report.drawing, dir.path() / "perfil.DXF");
  const std::string dxf = ReadBytes(report.drawing);
  EXPECT_TRUE(dxf.ends_with("  0\r\nENDSEC\r\n  0\r\nEOF\r\n"));
  EXPECT_GT(report.entities, 0);
  EXPECT_TRUE(report.tables.empty());
  EXPECT_FALSE(result.picture || result.table || result.tableFailure);
  // E0 had no elevation and is inside the triangle; E1 keeps its own.
  EXPECT_NE(w.LinePoints[1].z, 0.0);
  EXPECT_EQ(w.LinePoints[2].z, 101.0);
}

// Asks for interpolation mode 1 and reinterpolation mode 0, then expects the result to report 0
// and 1, the modes the run actually used.
TEST_F(RunFixture, NoElevationAnywhereAbortsWithoutDrawing) {
  Terrain(kNoElevation);
  request.options.interpMode = 1;
  request.options.reinterpMode = 0;
  request.options.writeTable = true;
  request.picture = true;
  const RunResult result = Run();
  EXPECT_EQ(result.outcome, RunOutcome::Aborted);
  EXPECT_FALSE(result.picture || result.table);
  EXPECT_TRUE(result.report.drawing.empty());
  EXPECT_EQ(result.stationsWithoutElevation, (std::vector<std::string>{"E0", "E1"}));
  // Without triangles the read forces "Somente Estacas" / "Manter Cota Atual",
  // and the result says what the run used.
  ASSERT_TRUE(result.options);
  EXPECT_EQ(result.options->interpMode, 0);
  EXPECT_EQ(result.options->reinterpMode, 1);
  EXPECT_FALSE(std::filesystem::exists(dir.path() / "perfil.DXF"));
}

// No terrain file is written. The reader tries ten times with a 500 ms pause between tries, then
// throws an input error that names dtm.tri, and the earlier drawing stays untouched.
TEST_F(RunFixture, UnreadableTerrainStopsAfterTenAttempts) {
  WriteBytes(dir.path() / "perfil.DXF", "previous drawing");
  try {
    Run();
    FAIL() << "a missing terrain file was accepted";
  } catch (const PerfilError& e) {
    EXPECT_EQ(e.kind(), ErrorKind::Input);
    EXPECT_NE(std::string(e.what()).find("dtm.tri"), std::string::npos) << e.what();
  }
  // Ten attempts give nine pauses, because there is no wait after the last try.
  EXPECT_EQ(sleeper.pauses, std::vector<int>(9, 500));
  EXPECT_EQ(ReadBytes(dir.path() / "perfil.DXF"), "previous drawing");
}

// A grid chainage step of "0" is rejected while options are checked, which happens before any
// output is opened.
TEST_F(RunFixture, BadOptionStopsBeforeAnyFileIsTouched) {
  Terrain(kTwoStations);
  WriteBytes(dir.path() / "perfil.DXF", "previous drawing");
  request.options.profileGridChainStep = "0";
  EXPECT_THROW(Run(), PerfilError);
  EXPECT_EQ(ReadBytes(dir.path() / "perfil.DXF"), "previous drawing");
}

TEST_F(RunFixture, FailedWriteLeavesThePreviousDrawing) {
  Terrain(kTwoStations);
  WriteBytes(dir.path() / "perfil.DXF", "previous drawing");
  RunEnvironment env = Env();
  // Throws on the 50th line, partway through the drawing, so Commit is never reached and
  // perfil.DXF must keep its old bytes.
  struct FullDisk final : DxfSink {
    int lines = 0;
    void WriteLine(std::string_view) override {
      if (++lines == 50) throw PerfilError(ErrorKind::Output, "disk full", "perfil.DXF");
    }
    void Commit() override {}
  };
  // The factory is called with the drawing's path; this one ignores the path and always returns
  // the failing sink.
  env.sinks = [](const std::filesystem::path&) { return std::make_unique<FullDisk>(); };
  EXPECT_THROW(Run(env), PerfilError);
  EXPECT_EQ(ReadBytes(dir.path() / "perfil.DXF"), "previous drawing");
}

TEST_F(RunFixture, DrawingCanGoElsewhere) {
  Terrain(kTwoStations);
  request.drawing = dir.path() / "other.dxf";
  const RunResult result = Run();
  EXPECT_EQ(result.report.drawing, request.drawing);
  EXPECT_TRUE(std::filesystem::exists(request.drawing));
  EXPECT_FALSE(std::filesystem::exists(dir.path() / "perfil.DXF"));
}

// Where the table goes: to the file asked for, and beside a drawing that is
// kept when the options say so; a drawing thrown away has nothing beside it.
struct TableCase {
  const char* name;
  bool writeTable;
  bool discardDrawing;
  bool tableFile;
  // Expected entries of report.tables, in order: the requested file first, then the one beside the
  // drawing.
  std::vector<const char*> written;
};

TEST_F(RunFixture, TheTableGoesWhereTheRequestSays) {
  const std::vector<TableCase> cases = {
      {"nothing asked", false, false, false, {}},
      {"beside the drawing", true, false, false, {"perfil.csv"}},
      {"to a file", false, false, true, {"t.csv"}},
      {"to a file and beside", true, false, true, {"t.csv", "perfil.csv"}},
      {"drawing thrown away", true, true, false, {}},
      {"drawing thrown away, to a file", true, true, true, {"t.csv"}},
  };
  Terrain(kTwoStations);
  // The request is reused across cases, so the outputs are removed and tableFile is reset each
  // time; otherwise a file left by an earlier case would satisfy the existence checks.
  for (const TableCase& c : cases) {
    std::filesystem::remove(dir.path() / "perfil.csv");
    std::filesystem::remove(dir.path() / "t.csv");
    std::filesystem::remove(dir.path() / "perfil.DXF");
    request.options.writeTable = c.writeTable;
    request.discardDrawing = c.discardDrawing;
    request.tableFile.reset();
    if (c.tableFile) request.tableFile = dir.path() / "t.csv";
    const RunResult result = Run();
    std::vector<std::filesystem::path> expected;
    for (const char* name : c.written) expected.push_back(dir.path() / name);
    EXPECT_EQ(result.report.tables, expected) << c.name;
    EXPECT_EQ(result.table.has_value(), !expected.empty()) << c.name;
    for (const auto& file : expected) {
      // Every written table file holds exactly the bytes TableCsv gives for the result's table.
      EXPECT_EQ(ReadBytes(file), TableCsv(*result.table)) << c.name;
    }
    EXPECT_EQ(std::filesystem::exists(dir.path() / "perfil.csv"),
              c.writeTable && !c.discardDrawing)
        << c.name;
    EXPECT_EQ(std::filesystem::exists(dir.path() / "perfil.DXF"), !c.discardDrawing) << c.name;
  }
}

// A folder named perfil.csv makes the table write fail. The run still ends Done with a complete
// drawing, and the error is kept in tableFailure instead of being thrown.
TEST_F(RunFixture, ATableThatCannotBeWrittenLeavesTheCompleteDrawing) {
  Terrain(kTwoStations);
  request.options.writeTable = true;
  // A folder where the table should go: it cannot be replaced by a file.
  std::filesystem::create_directory(dir.path() / "perfil.csv");
  const RunResult result = Run();
  EXPECT_EQ(result.outcome, RunOutcome::Done);
  ASSERT_TRUE(result.tableFailure.has_value());
  EXPECT_EQ(result.tableFailure->kind(), ErrorKind::Output);
  EXPECT_TRUE(ReadBytes(dir.path() / "perfil.DXF").ends_with("EOF\r\n"));
}

// A stop asked for before or while the run goes ends it at its next step:
// no drawing under the drawing's name, no table, status 0.
struct StopCase {
  const char* name;
  bool beforeTheRun;
  int atDrawingLine;  ///< asked when the drawing's line is written; 0: never
  bool atLastStep;    ///< asked at the progress's last step
};

// The drawing goes to its file; the stop is asked at a given line.
struct StopAtLine final : DxfSink {
  std::unique_ptr<DxfSink> file;
  CancelToken* cancel = nullptr;
  int at = 0;
  int lines = 0;
  void WriteLine(std::string_view line) override {
    if (++lines == at) cancel->Request();
    file->WriteLine(line);
  }
  void Commit() override { file->Commit(); }
};

// Asks for a stop when the position reaches the maximum given to SetMax, but only when armed.
struct StopAtLastStep final : Progress {
  CancelToken* cancel = nullptr;
  bool armed = false;
  int max = 0;
  void SetMax(int m) override { max = m; }
  void SetPosition(int p) override {
    if (armed && p == max) cancel->Request();
  }
};

TEST_F(RunFixture, AStopEndsTheRunWithoutADrawing) {
  Terrain(kTwoStations);
  request.options.writeTable = true;
  // Each case uses a fresh token and rewrites the earlier drawing, so each case checks only its
  // own run.
  for (const StopCase& c : {StopCase{"before the run", true, 0, false},
                            StopCase{"while drawing", false, 10, false},
                            StopCase{"at the last step", false, 0, true}}) {
    WriteBytes(dir.path() / "perfil.DXF", "previous drawing");
    CancelToken cancel;
    if (c.beforeTheRun) cancel.Request();
    StopAtLastStep progress;
    progress.cancel = &cancel;
    progress.armed = c.atLastStep;
    RunEnvironment env = Env();
    env.cancel = &cancel;
    env.progress = &progress;
    // The lambda captures c and cancel by reference. That is valid because the run ends inside the
    // same loop iteration.
    env.sinks = [&](const std::filesystem::path& path) {
      auto sink = std::make_unique<StopAtLine>();
      // The real file writer that the wrapper forwards to.
      sink->file = FileSinkFactory()(path);
      sink->cancel = &cancel;
      sink->at = c.atDrawingLine;
      return sink;
    };
    const RunResult result = Run(env);
    EXPECT_EQ(result.outcome, RunOutcome::Cancelled) << c.name;
    EXPECT_FALSE(result.workingData) << c.name;
    EXPECT_FALSE(result.table.has_value()) << c.name;
    EXPECT_EQ(ReadBytes(dir.path() / "perfil.DXF"), "previous drawing") << c.name;
    EXPECT_FALSE(std::filesystem::exists(dir.path() / "perfil.csv")) << c.name;
  }
}

// The first run, with no token, gives the reference bytes. A token that is present but never
// requested must not change the drawing.
TEST_F(RunFixture, AStopNeverAskedLeavesTheDrawingAsItWas) {
  Terrain(kTwoStations);
  Run();
  const std::string plain = ReadBytes(dir.path() / "perfil.DXF");
  CancelToken cancel;
  RunEnvironment env = Env();
  env.cancel = &cancel;
  EXPECT_EQ(Run(env).outcome, RunOutcome::Done);
  EXPECT_EQ(ReadBytes(dir.path() / "perfil.DXF"), plain);
}

// There is no terrain file and the stop is already requested, so the run ends Cancelled before any
// retry pause.
TEST_F(RunFixture, AStopCutsTheReadersRetriesShort) {
  // No terrain file: the reader would wait nine times.
  CancelToken cancel;
  cancel.Request();
  RunEnvironment env = Env();
  env.cancel = &cancel;
  EXPECT_EQ(Run(env).outcome, RunOutcome::Cancelled);
  EXPECT_TRUE(sleeper.pauses.empty());
}

TEST(CancelTokenTest, AWaitEndsWhenAStopIsAsked) {
  CancelToken token;
  std::thread stopper([&token] { token.Request(); });
  // Without the request this would wait an hour.
  token.WaitMs(3'600'000);
  // Joining first ensures the request has finished before Requested is checked.
  stopper.join();
  EXPECT_TRUE(token.Requested());
}

// Section mode writes secoes.DXF. It holds SECAO and no profile "PERF" line, and its report counts
// no rows.
TEST_F(RunFixture, SectionModeWritesTheSectionDrawing) {
  Terrain(kTwoStations);
  request.mode = RunMode::Sections;
  request.options.leftWidth = "2";
  request.options.rightWidth = "2";
  request.options.pointSpacing = "1";
  const RunResult result = Run();
  const RunReport& report = result.report;
  EXPECT_EQ(result.outcome, RunOutcome::Done);
  EXPECT_EQ(report.drawing, dir.path() / "secoes.DXF");
  const std::string dxf = ReadBytes(report.drawing);
  EXPECT_NE(dxf.find("SECAO"), std::string::npos);
  EXPECT_EQ(dxf.find("PERF\r\n"), std::string::npos);
  EXPECT_EQ(result.mode, RunMode::Sections);
  EXPECT_EQ(result.report.rows, 0) << "rows are counted for the profile only";
}

// Each run works on data of its own: two at once (a preview beside a
// drawing) draw what each draws alone.
TEST_F(RunFixture, TwoRunsAtOnceShareNothing) {
  Terrain(kTwoStations);
  request.keepWorkingData = false;
  request.drawing = dir.path() / "alone.dxf";
  // A reference drawing made by a run alone; the concurrent profile run must match it byte for
  // byte.
  Run();
  const std::string alone = ReadBytes(request.drawing);
  RunRequest profile = request;
  profile.drawing = dir.path() / "a.dxf";
  RunRequest sections = request;
  sections.mode = RunMode::Sections;
  sections.options.leftWidth = "2";
  sections.options.rightWidth = "2";
  sections.drawing = dir.path() / "b.dxf";
  const RunEnvironment env = Env();
  // Both runs share the same const environment, including the sleeper pointer. No retries happen
  // here because the terrain file exists.
  std::thread other([&] { RunCalculation(sections, env); });
  const RunResult first = RunCalculation(profile, env);
  other.join();
  EXPECT_EQ(ReadBytes(profile.drawing), alone);
  EXPECT_EQ(first.mode, RunMode::Profile);
  EXPECT_NE(ReadBytes(sections.drawing).find("SECAO"), std::string::npos);
}

// What one drawing carries from stage to stage (the place of the next
// section, the last annotated row, the grid top) starts afresh with every
// run: a second run draws the same bytes, which are those of the golden
// drawings.
struct RepeatCase {
  const char* name;
  const char* fixture;
  bool sections;
  // Option name and value pairs, applied to the request as text through SetRunOption.
  std::vector<std::pair<const char*, const char*>> options;
};

class RepeatedRunTest : public ::testing::TestWithParam<RepeatCase> {};

// Copies only the golden terrain into a fresh folder, applies the case's options, and runs twice
// with the same request and environment. Both drawings must equal the golden file, so no state
// from the first run leaks into the second.
TEST_P(RepeatedRunTest, SecondRunDrawsTheSameBytes) {
  const RepeatCase& c = GetParam();
  const auto golden = FixturesDir() / "golden" / c.fixture;
  ScratchDir dir;
  WriteBytes(dir.path() / "dtm.tri", ReadBytes(golden / "dtm.tri"));
  RunRequest request;
  request.mode = c.sections ? RunMode::Sections : RunMode::Profile;
  request.exchange.dir = dir.path();
  for (const auto& [name, value] : c.options) SetRunOption(request.options, name, value);
  CountingSleeper sleeper;
  RunEnvironment env;
  env.sleeper = &sleeper;
  env.capacities = Capacities{100, 100};
  const std::string expected = ReadBytes(golden / (c.sections ? "secoes.DXF" : "perfil.DXF"));
  for (int run = 1; run <= 2; ++run) {
    const RunResult result = RunCalculation(request, env);
    EXPECT_EQ(ReadBytes(result.report.drawing), expected) << "run " << run;
  }
}

// Each instance is named after its case's name field through the last argument.
INSTANTIATE_TEST_SUITE_P(
    Golden, RepeatedRunTest,
    ::testing::Values(
        RepeatCase{"ProfileWithGaps", "profile_gaps_arcs", false,
                   {{"startChainage", "25"}, {"drawStationGaps", "1"}}},
        RepeatCase{"SectionsWithANewColumn", "sections_new_column", true,
                   {{"leftWidth", "10"},
                    {"rightWidth", "10"},
                    {"hScale", "2000"},
                    {"sectionGridElevStep", "5"},
                    {"sectionGridDistStep", "5"}}}),
    [](const ::testing::TestParamInfo<RepeatCase>& param) { return param.param.name; });

}  // namespace
}  // namespace perfil
