// The triangle index: building it, and the two stages with and without it.
#include <benchmark/benchmark.h>

#include <map>
#include <memory>

#include "bench_terrain.h"
#include "geometry/triangle_index.h"
#include "interp/densify.h"
#include "interp/interpolate_elevations.h"
#include "interp/triangle_plane.h"

namespace perfil::bench {
namespace {

// Builds one terrain per triangle count on first use and keeps it in a static map, so every
// benchmark below at that size shares it, and building it falls outside any timing loop. Because
// the terrain is shared, each benchmark sets or resets w.triangleIndex and the line itself.
// Example: 500000 gives GridCells = lround(sqrt(250000)) = 500, so 2·500·500 = 500000 triangles.
WorkingData& Terrain(long triangles) {
  // One terrain per size, kept for every benchmark that needs it.
  static std::map<long, std::unique_ptr<WorkingData>> terrains;
  // A size seen for the first time inserts a null pointer here, which the check below fills.
  auto& w = terrains[triangles];
  if (!w) {
    w = MakeWorkingData(triangles);
    FillGrid(*w, triangles);
  }
  return *w;
}

void IndexBuild(benchmark::State& state) {
  WorkingData& w = Terrain(state.range(0));
  std::size_t bytes = 0;
  for (auto _ : state) {
    // A fresh index is built on each iteration; bytes keeps the last one's size for the counter.
    auto index = TriangleIndex::BuildFor(w);
    bytes = index->MemoryBytes();
    benchmark::DoNotOptimize(index);
  }
  // The real count can differ from the argument: 10000 gives lround(sqrt(5000)) = 71 cells, so
  // 2·71·71 = 10082 triangles.
  state.counters["triangles"] = w.TriangleCount;
  state.counters["indexMB"] = static_cast<double>(bytes) / 1e6;
}
BENCHMARK(IndexBuild)->Arg(10000)->Arg(100000)->Arg(500000)->Unit(benchmark::kMillisecond);

/// 50,000 points spread over the terrain, interpolated with the index.
void InterpolateIndexed(benchmark::State& state) {
  WorkingData& w = Terrain(state.range(0));
  w.triangleIndex = TriangleIndex::BuildFor(w);
  const double side = TerrainSide(state.range(0));
  SeededRandom rng(5);
  std::vector<std::pair<double, double>> points(50000);
  // Seed 5 makes every run draw the same uniform points over the terrain square [kEast,
  // kEast+side) × [kNorth, kNorth+side).
  for (auto& [x, y] : points) x = kEast + rng.Unit() * side, y = kNorth + rng.Unit() * side;
  w.options.reinterpMode = 0;
  w.GrowLine(static_cast<long long>(points.size()), "benchmark line");
  for (auto _ : state) {
    for (std::size_t i = 0; i < points.size(); ++i) {
      // The line is refilled on every iteration, so each InterpolateElevations starts from the
      // same 50,000 points; slot 0 is left alone and points start at slot 1.
      w.LinePoints[i + 1].x = points[i].first, w.LinePoints[i + 1].y = points[i].second;
    }
    w.LinePointCount = static_cast<std::int32_t>(points.size());
    InterpolateElevations(w);
    benchmark::DoNotOptimize(w.LinePoints[1].z);
  }
  // The rate flag multiplies by iterations and divides by time (points per second), and kInvert
  // turns that into time per point.
  state.counters["perPoint"] = benchmark::Counter(
      static_cast<double>(points.size()), benchmark::Counter::kIsIterationInvariantRate |
                                              benchmark::Counter::kInvert);
  // The index is dropped so that later benchmarks on this shared terrain do not find it.
  w.triangleIndex.reset();
}
BENCHMARK(InterpolateIndexed)->Arg(500000)->Unit(benchmark::kMillisecond);

/// The exhaustive scan on a sample of points; per point it costs the same.
void InterpolateExhaustive(benchmark::State& state) {
  WorkingData& w = Terrain(state.range(0));
  // The index is cleared before the loop, whatever an earlier benchmark on this terrain left.
  w.triangleIndex.reset();
  const double side = TerrainSide(state.range(0));
  SeededRandom rng(5);
  // Only 20 points, because each one scans every triangle; the count is set before GrowLine, which
  // takes it.
  w.LinePointCount = 20;
  w.GrowLine(w.LinePointCount, "benchmark line");
  for (std::int32_t i = 1; i <= w.LinePointCount; ++i) {
    w.LinePoints[static_cast<std::size_t>(i)].x = kEast + rng.Unit() * side;
    w.LinePoints[static_cast<std::size_t>(i)].y = kNorth + rng.Unit() * side;
  }
  w.options.reinterpMode = 0;
  for (auto _ : state) {
    InterpolateElevations(w);
    benchmark::DoNotOptimize(w.LinePoints[1].z);
  }
  state.counters["perPoint"] = benchmark::Counter(
      20, benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}
BENCHMARK(InterpolateExhaustive)->Arg(500000)->Unit(benchmark::kMillisecond);

/// A line of 200 stations, straight and arc pieces, densified at triangle sides.
void Densify(benchmark::State& state) {
  WorkingData& w = Terrain(state.range(0));
  const bool indexed = state.range(1) != 0;
  w.triangleIndex = indexed ? TriangleIndex::BuildFor(w) : nullptr;
  const double side = TerrainSide(state.range(0));
  // Without the index only 4 stations (3 pieces) are run; perPiece makes both cases comparable.
  const int stations = indexed ? 200 : 4;
  std::int64_t inserted = 0;
  w.GrowLine(stations, "benchmark line");
  for (auto _ : state) {
    for (int i = 1; i <= stations; ++i) {
      tptLinha& p = w.LinePoints[static_cast<std::size_t>(i)];
      // Each station is cleared every iteration, because densifying inserts points that the next
      // iteration must not see.
      p = {};
      // x runs from 0.1·side to 0.9·side (i = stations gives 0.1 + 0.8), and y waves by 0.2·side
      // around the middle; every third station has bulge 0.1.
      p.x = kEast + 0.1 * side + 0.8 * side * i / stations;
      p.y = kNorth + 0.5 * side + 0.2 * side * std::sin(i * 0.1);
      p.bulge = i % 3 == 0 ? 0.1 : 0;
    }
    w.LinePointCount = stations;
    DensifyAtTriangleSides(w);
    // The points densifying added, taken from the last iteration.
    inserted = w.LinePointCount - stations;
  }
  state.counters["pieces"] = stations - 1;
  state.counters["inserted"] = static_cast<double>(inserted);
  state.counters["perPiece"] = benchmark::Counter(
      stations - 1,
      benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
  w.triangleIndex.reset();
}
BENCHMARK(Densify)->Args({500000, 1})->Args({500000, 0})->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace perfil::bench
