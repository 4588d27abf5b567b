/*
 * Runs a whole calculation for a test inside the run's scratch directory. It first writes or
 * copies dtm.tri there, then fills a RunRequest from the setup. RunCalculation is then called with
 * no sleeping and every drawing sink collecting into run.lines. The working data is kept so tests
 * can inspect it after the run.
 */
#include "support/generated_run.h"

#include "support/generated_terrain.h"

namespace perfil::testing {
namespace {

// Makes every sleep return at once, so runs never wait.
class NoSleep final : public Sleeper {
 public:
  void SleepMs(int) override {}
};

}  // namespace

std::vector<std::string> GeneratedTerrainFile() {
  GridShape shape;
  shape.cells = 20;
  shape.step = 5;
  shape.jitter = 1;
  shape.originX = 500000;
  shape.originY = 7500000;
  shape.seed = 7;
  std::vector<tptLinha> line;
  // Stations step 10 east and 1.5 north. The grid spans 20 * 5 = 100 east of 500000, so from E10
  // at x 500105 on, they lie beyond it.
  for (int i = 0; i < 14; ++i) {
    tptLinha p;
    p.label = "E" + std::to_string(i);
    p.x = 500005 + 10.0 * i;
    p.y = 7500040 + 1.5 * i;
    line.push_back(p);
  }
  return TerrainFileLines(line, GridTerrain(shape), 500000, 7499800);
}

// The examples directory lies two levels above the fixtures directory.
std::filesystem::path ExamplesDir() { return FixturesDir().parent_path().parent_path() / "examples"; }

void RunCollected(CollectedRun& run, const RunSetup& setup, bool picture, bool table) {
  if (setup.terrain == Terrain::Example) {
    std::filesystem::copy_file(ExamplesDir() / "dtm.tri", run.dir.path() / "dtm.tri");
  } else {
    WriteBytes(run.dir.path() / "dtm.tri", CrLf(GeneratedTerrainFile()));
  }
  RunRequest request;
  request.mode = setup.sections ? RunMode::Sections : RunMode::Profile;
  request.options.interpMode = setup.interpMode;
  request.exchange.dir = run.dir.path();
  request.picture = picture;
  request.table = table;
  request.keepWorkingData = true;
  NoSleep sleeper;
  RunEnvironment env;
  env.sleeper = &sleeper;
  env.capacities = Capacities{20000, 5000};
  // Every path the run asks for gets a sink into the same run.lines, so the drawing is never
  // written to disk.
  env.sinks = [&run](const std::filesystem::path&) {
    return std::make_unique<CollectingSink>(&run.lines);
  };
  run.result = RunCalculation(request, env);
  // keepWorkingData above is what makes the result carry the working data that run.w now refers
  // to.
  run.w = run.result.workingData;
}

std::string SetupName(const RunSetup& setup) {
  return std::string(setup.terrain == Terrain::Example ? "example" : "generated") + "_" +
         (setup.sections ? "sections" : "profile") + "_" +
         (setup.interpMode == 1 ? "sides" : "stations");
}

}  // namespace perfil::testing
