// Terrains for the benchmarks: a jittered grid of about `triangles`
// triangles at survey coordinates, in working data or as a dtm.tri file.
#pragma once

#include <cmath>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <tuple>
#include <vector>

#include "data/working/working_data.h"
#include "terrain_files/seeded_random.h"
#include "terrain_files/terrain_file_writer.h"

namespace perfil::bench {

inline constexpr double kEast = 500000.0, kNorth = 7500000.0, kStep = 4.0;

/// Cells per side of a grid of about `triangles` triangles.
inline int GridCells(long triangles) {
  return static_cast<int>(std::lround(std::sqrt(static_cast<double>(triangles) / 2)));
}

/// Side of the terrain square, metres.
inline double TerrainSide(long triangles) { return GridCells(triangles) * kStep; }

/// Fills w.Triangles with a jittered grid.
inline void FillGrid(WorkingData& w, long triangles, std::uint64_t seed = 1) {
  const int cells = GridCells(triangles);
  const int n = cells + 1;
  SeededRandom rng(seed);
  std::vector<double> xs, ys;
  for (int j = 0; j < n; ++j) {
    for (int i = 0; i < n; ++i) {
      const bool edge = i == 0 || j == 0 || i == cells || j == cells;
      xs.push_back(kEast + i * kStep + (edge ? 0 : (rng.Unit() - 0.5) * kStep * 0.4));
      ys.push_back(kNorth + j * kStep + (edge ? 0 : (rng.Unit() - 0.5) * kStep * 0.4));
    }
  }
  const auto z = [&](std::size_t k) { return 100 + 5 * std::sin((xs[k] - kEast) * 0.01) +
                                             3 * std::cos((ys[k] - kNorth) * 0.013); };
  std::int32_t count = 0;
  w.GrowTriangles(2LL * cells * cells);
  for (int j = 0; j < cells; ++j) {
    for (int i = 0; i < cells; ++i) {
      const auto a = static_cast<std::size_t>(j * n + i), b = a + 1,
                 c = a + static_cast<std::size_t>(n) + 1, d = a + static_cast<std::size_t>(n);
      for (const auto& [p, q, r] : {std::tuple{a, b, c}, std::tuple{a, c, d}}) {
        w.Triangles[static_cast<std::size_t>(++count)] = {xs[p], ys[p], z(p), xs[q], ys[q], z(q),
                                                          xs[r], ys[r], z(r)};
      }
    }
  }
  w.TriangleCount = count;
}

/// Working data with room for the grid of about `triangles` triangles.
inline std::unique_ptr<WorkingData> MakeWorkingData(long triangles) {
  return std::make_unique<WorkingData>(
      Capacities{kLinePointCapacity, 2 * GridCells(triangles) * GridCells(triangles)});
}

/// Writes the working data's triangles and a straight line of two stations
/// across the terrain as a dtm.tri.
inline void WriteTerrainFile(const WorkingData& w, const std::filesystem::path& file) {
  TerrainFileOutput out(file.string());
  TerrainFileWriter writer([&out](std::string_view line) { out.Line(line); },
                           TerrainNumberForm::ShortestFixed);
  writer.Header(500000, 7499000, 2);
  writer.Station("E0", kEast + 1, kNorth + 1, 0, 0);
  writer.Station("E1", kEast + 100, kNorth + 60, 0, 0);
  writer.TriangleCount(static_cast<std::size_t>(w.TriangleCount));
  for (std::int32_t j = 1; j <= w.TriangleCount; ++j) {
    writer.Triangle(w.Triangles[static_cast<std::size_t>(j)]);
  }
  writer.End();
  out.Close();
}

}  // namespace perfil::bench
