#include <gtest/gtest.h>

#include <string>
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

class CountingSleeper final : public Sleeper {
 public:
  void SleepMs(int ms) override { pauses.push_back(ms); }
  std::vector<int> pauses;
};

class CapturedMessages final : public UserMessages {
 public:
  void ShowError(const std::string& text) override { shown.push_back(text); }
  std::vector<std::string> shown;
};

// Two stations, E0 without elevation and E1 at 101, over one triangle.
const std::vector<std::string> kTwoStations = {
    "0", "1000", "2000", "2", "E0", "0", "0", "0", "0", "E1", "20", "0", "101", "0",
    "1", "-5", "-5", "100", "30", "-5", "101", "0", "10", "102", "FIM"};

// The same line with no triangle and no elevation.
const std::vector<std::string> kNoElevation = {"0",  "1000", "2000", "2", "E0", "0", "0", "0",
                                               "0",  "E1",   "20",   "0", "0",  "0", "0"};

struct RunFixture : ::testing::Test {
  ScratchDir dir;
  CountingSleeper sleeper;
  CapturedMessages messages;
  WorkingData w{Capacities{100, 100}};

  RunEnvironment Env() {
    RunEnvironment env;
    env.exchange.dir = dir.path();
    env.sleeper = &sleeper;
    env.messages = &messages;
    return env;
  }
  void Terrain(const std::vector<std::string>& lines) {
    WriteBytes(dir.path() / "dtm.tri", CrLf(lines));
  }
};

TEST_F(RunFixture, ProfileRunWritesACompleteDrawing) {
  Terrain(kTwoStations);
  const RunReport report = RunCalculation(w, Env());
  EXPECT_EQ(report.outcome, RunOutcome::Done);
  EXPECT_EQ(w.RunStatus, 1);
  EXPECT_EQ(report.drawing, dir.path() / "perfil.DXF");
  const std::string dxf = ReadBytes(report.drawing);
  EXPECT_TRUE(dxf.ends_with("  0\r\nENDSEC\r\n  0\r\nEOF\r\n"));
  EXPECT_GT(report.entities, 0);
  EXPECT_TRUE(messages.shown.empty());
  // E0 had no elevation and is inside the triangle; E1 keeps its own.
  EXPECT_NE(w.LinePoints[1].z, 0.0);
  EXPECT_EQ(w.LinePoints[2].z, 101.0);
}

TEST_F(RunFixture, NoElevationAnywhereAbortsWithoutDrawing) {
  Terrain(kNoElevation);
  w.options.interpMode = 1;
  w.options.reinterpMode = 0;
  const RunReport report = RunCalculation(w, Env());
  EXPECT_EQ(report.outcome, RunOutcome::Aborted);
  EXPECT_EQ(w.RunStatus, 0);
  ASSERT_EQ(messages.shown.size(), 1u);
  EXPECT_EQ(messages.shown[0], kAbortMessage);
  // Without triangles the read forces "Somente Estacas" / "Manter Cota Atual".
  EXPECT_EQ(w.options.interpMode, 0);
  EXPECT_EQ(w.options.reinterpMode, 1);
  EXPECT_FALSE(std::filesystem::exists(dir.path() / "perfil.DXF"));
}

TEST_F(RunFixture, AbortMessageIsTranslated) {
  Terrain(kNoElevation);
  RunEnvironment env = Env();
  env.translate = [](const std::string&) { return std::string("traduzido"); };
  RunCalculation(w, env);
  ASSERT_EQ(messages.shown.size(), 1u);
  EXPECT_EQ(messages.shown[0], "traduzido");
}

TEST_F(RunFixture, UnreadableTerrainStopsAfterTenAttempts) {
  WriteBytes(dir.path() / "perfil.DXF", "previous drawing");
  try {
    RunCalculation(w, Env());
    FAIL() << "a missing terrain file was accepted";
  } catch (const PerfilError& e) {
    EXPECT_EQ(e.kind(), ErrorKind::Input);
    EXPECT_NE(std::string(e.what()).find("dtm.tri"), std::string::npos) << e.what();
  }
  EXPECT_EQ(sleeper.pauses, std::vector<int>(9, 500));
  EXPECT_EQ(w.RunStatus, 0);
  EXPECT_EQ(ReadBytes(dir.path() / "perfil.DXF"), "previous drawing");
}

TEST_F(RunFixture, BadOptionStopsBeforeAnyFileIsTouched) {
  Terrain(kTwoStations);
  WriteBytes(dir.path() / "perfil.DXF", "previous drawing");
  w.options.profileGridChainStep = "0";
  EXPECT_THROW(RunCalculation(w, Env()), PerfilError);
  EXPECT_EQ(w.RunStatus, 0);
  EXPECT_EQ(ReadBytes(dir.path() / "perfil.DXF"), "previous drawing");
}

TEST_F(RunFixture, FailedWriteLeavesThePreviousDrawing) {
  Terrain(kTwoStations);
  WriteBytes(dir.path() / "perfil.DXF", "previous drawing");
  RunEnvironment env = Env();
  struct FullDisk final : DxfSink {
    int lines = 0;
    void WriteLine(std::string_view) override {
      if (++lines == 50) throw PerfilError(ErrorKind::Output, "disk full", "perfil.DXF");
    }
    void Commit() override {}
  };
  env.sinks = [](const std::filesystem::path&) { return std::make_unique<FullDisk>(); };
  EXPECT_THROW(RunCalculation(w, env), PerfilError);
  EXPECT_EQ(w.RunStatus, 0);
  EXPECT_EQ(ReadBytes(dir.path() / "perfil.DXF"), "previous drawing");
}

TEST_F(RunFixture, DrawingCanGoElsewhere) {
  Terrain(kTwoStations);
  RunEnvironment env = Env();
  env.drawingOverride = dir.path() / "other.dxf";
  const RunReport report = RunCalculation(w, env);
  EXPECT_EQ(report.drawing, env.drawingOverride);
  EXPECT_TRUE(std::filesystem::exists(env.drawingOverride));
  EXPECT_FALSE(std::filesystem::exists(dir.path() / "perfil.DXF"));
}

TEST_F(RunFixture, SectionModeWritesTheSectionDrawing) {
  Terrain(kTwoStations);
  w.SectionMode = true;
  w.AppIdTag = "SECAO";
  w.options.leftWidth = "2";
  w.options.rightWidth = "2";
  w.options.pointSpacing = "1";
  const RunReport report = RunCalculation(w, Env());
  EXPECT_EQ(report.outcome, RunOutcome::Done);
  EXPECT_EQ(report.drawing, dir.path() / "secoes.DXF");
  const std::string dxf = ReadBytes(report.drawing);
  EXPECT_NE(dxf.find("SECAO"), std::string::npos);
  EXPECT_EQ(dxf.find("PERF\r\n"), std::string::npos);
}

// What one drawing carries from stage to stage (the place of the next
// section, the last annotated row, the grid top) starts afresh with every
// run: a second run on the same working data draws the same bytes, which are
// those of the golden drawings.
struct RepeatCase {
  const char* name;
  const char* fixture;
  bool sections;
  std::vector<std::pair<const char*, const char*>> options;
};

class RepeatedRunTest : public ::testing::TestWithParam<RepeatCase> {};

TEST_P(RepeatedRunTest, SecondRunDrawsTheSameBytes) {
  const RepeatCase& c = GetParam();
  const auto golden = FixturesDir() / "golden" / c.fixture;
  ScratchDir dir;
  WriteBytes(dir.path() / "dtm.tri", ReadBytes(golden / "dtm.tri"));
  WorkingData w{Capacities{100, 100}};
  w.SectionMode = c.sections;
  w.AppIdTag = c.sections ? "SECAO" : "PERF";
  for (const auto& [name, value] : c.options) SetRunOption(w.options, name, value);
  CountingSleeper sleeper;
  RunEnvironment env;
  env.exchange.dir = dir.path();
  env.sleeper = &sleeper;
  const std::string expected = ReadBytes(golden / (c.sections ? "secoes.DXF" : "perfil.DXF"));
  for (int run = 1; run <= 2; ++run) {
    const RunReport report = RunCalculation(w, env);
    EXPECT_EQ(ReadBytes(report.drawing), expected) << "run " << run;
  }
}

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
