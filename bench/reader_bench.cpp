// Reading the terrain file.
#include <benchmark/benchmark.h>

#include "bench_terrain.h"
#include "data/readers/terrain_reader.h"

namespace perfil::bench {
namespace {

// The terrain is built and written once, outside the loop, so only ReadTerrainFileOnce is timed,
// each time into the same w. The file's size times the number of iterations gives the read
// throughput, and the file is removed afterwards.
void ReadTerrain(benchmark::State& state) {
  const auto file = std::filesystem::temp_directory_path() /
                    ("perfil-bench-" + std::to_string(state.range(0)) + ".tri");
  auto w = MakeWorkingData(state.range(0));
  FillGrid(*w, state.range(0));
  WriteTerrainFile(*w, file);
  const auto bytes = std::filesystem::file_size(file);
  for (auto _ : state) {
    ReadTerrainFileOnce(*w, file);
    benchmark::DoNotOptimize(w->TriangleCount);
  }
  state.SetBytesProcessed(static_cast<std::int64_t>(bytes) * state.iterations());
  std::filesystem::remove(file);
}
BENCHMARK(ReadTerrain)->Arg(100000)->Arg(500000)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace perfil::bench
