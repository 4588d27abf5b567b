// Whole runs with the triangle index draw exactly what the exhaustive runs
// draw, for the profile and the sections, at stations and at triangle sides.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "geometry/triangle_index.h"
#include "run/run_calculation.h"
#include "support/generated_terrain.h"
#include "support/test_support.h"

namespace perfil {
namespace {

using testing::GridShape;

// Sleeps for no time, so a run's waits take none.
class NoSleep final : public Sleeper {
 public:
  void SleepMs(int) override {}
};

/// A dtm.tri of a generated terrain (with oddities) and a wandering line.
std::vector<std::string> TerrainFile(const GridShape& shape, bool arcs) {
  auto triangles = testing::GridTerrain(shape);
  testing::AddOddities(triangles, shape.seed + 11, 40);
  const auto line = testing::WanderingLine(shape, 40, arcs, shape.seed + 13);
  return testing::TerrainFileLines(line, triangles, shape.originX, shape.originY - 200);
}

// name becomes the test's name through the generator below.
struct RunCase {
  std::string name;
  bool sections;
  int interpMode;
  bool arcs;
};

class IndexedRunTest : public ::testing::TestWithParam<RunCase> {};

// Runs once and returns every line the DXF sink received, in order. keepWorkingData keeps the
// working data so its index can be checked afterwards.
std::vector<std::string> Drawing(const RunCase& c, const testing::ScratchDir& dir, bool exhaustive) {
  RunRequest request;
  request.mode = c.sections ? RunMode::Sections : RunMode::Profile;
  request.options.interpMode = c.interpMode;
  request.options.reinterpMode = 1;
  request.exchange.dir = dir.path();
  request.exhaustive = exhaustive;
  request.keepWorkingData = true;
  std::vector<std::string> lines;
  NoSleep sleeper;
  RunEnvironment env;
  env.sleeper = &sleeper;
  env.capacities = Capacities{20000, 5000};
  env.sinks = [&lines](const std::filesystem::path&) {
    return std::make_unique<testing::CollectingSink>(&lines);
  };
  const RunResult result = RunCalculation(request, env);
  EXPECT_EQ(result.outcome, RunOutcome::Done);
  const std::shared_ptr<const WorkingData> w = result.workingData;
  // The exhaustive run must have no index, and the other run must have one.
  EXPECT_EQ(w->triangleIndex == nullptr, exhaustive);
  if (!exhaustive && w->triangleIndex != nullptr) {
    // The index covers where the run asked: no query fell back to a scan.
    EXPECT_EQ(w->triangleIndex->wholeScans(), 0u);
  }
  return lines;
}

TEST_P(IndexedRunTest, DrawsTheExhaustiveDrawingByteForByte) {
  testing::ScratchDir dir;
  const GridShape shape{12, 8, 1.5, 500000.0, 7500000.0, 9};
  // The terrain file is written once with CR LF line ends, and both runs read it from the same
  // directory.
  testing::WriteBytes(dir.path() / "dtm.tri", testing::CrLf(TerrainFile(shape, GetParam().arcs)));
  const std::vector<std::string> reference = Drawing(GetParam(), dir, true);
  const std::vector<std::string> indexed = Drawing(GetParam(), dir, false);
  // More than 1000 lines keeps the comparison from passing on a near-empty drawing.
  EXPECT_GT(reference.size(), 1000u);
  ASSERT_EQ(indexed.size(), reference.size());
  for (std::size_t i = 0; i < reference.size(); ++i) {
    // Stops at the first differing line and reports it numbered from 1.
    ASSERT_EQ(indexed[i], reference[i]) << "line " << i + 1;
  }
}

// Five cases: the profile at stations with arcs, and at sides both straight and with arcs; the
// sections at the point spacing and at sides.
INSTANTIATE_TEST_SUITE_P(Runs, IndexedRunTest,
                         ::testing::Values(RunCase{"ProfileAtStations", false, 0, true},
                                           RunCase{"ProfileAtSidesStraight", false, 1, false},
                                           RunCase{"ProfileAtSidesArcs", false, 1, true},
                                           RunCase{"SectionsAtSpacing", true, 0, true},
                                           RunCase{"SectionsAtSides", true, 1, true}),
                         [](const auto& param) { return param.param.name; });

}  // namespace
}  // namespace perfil
