// The DXF writer: vertices through the number forms into a file.
#include <benchmark/benchmark.h>

#include <filesystem>

#include "dxf/dxf_sink.h"
#include "dxf/dxf_writer.h"

namespace perfil::bench {
namespace {

// Each iteration builds a new writer and writes a whole file: one polyline of `vertices` vertices
// whose x grows by 0.37 each and whose y repeats every 1000.
void WriteVertices(benchmark::State& state) {
  const auto file = std::filesystem::temp_directory_path() / "perfil-bench-writer.dxf";
  const auto vertices = state.range(0);
  for (auto _ : state) {
    DxfWriter writer(std::make_unique<AtomicFileSink>(file), "PERF");
    writer.Open(ProfileHeaderTemplate());
    writer.BeginPolyline("Perfil");
    for (std::int64_t i = 0; i < vertices; ++i) {
      writer.Vertex("Perfil", 500000.125L + static_cast<long double>(i) * 0.37L,
                    7500000.5L + static_cast<long double>(i % 1000) * 0.013L);
    }
    writer.EndPolyline();
    writer.Close();
  }
  // The last iteration's file size times the number of iterations gives the byte rate; vertices
  // give the item rate.
  state.SetBytesProcessed(static_cast<std::int64_t>(std::filesystem::file_size(file)) *
                          state.iterations());
  state.SetItemsProcessed(vertices * state.iterations());
  std::filesystem::remove(file);
}
BENCHMARK(WriteVertices)->Arg(100000)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace perfil::bench
