// Terrains for the benchmarks: a jittered grid of about `triangles`
// triangles at survey coordinates, in working data or as a dtm.tri file.
#pragma once

#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <memory>
#include <string>
#include <tuple>
#include <vector>

#include "data/working/working_data.h"

namespace perfil::bench {

inline constexpr double kEast = 500000.0, kNorth = 7500000.0, kStep = 4.0;

class Random {
 public:
  explicit Random(std::uint64_t seed) : state_(seed) {}
  double Unit() {
    std::uint64_t z = (state_ += 0x9E3779B97F4A7C15ull);
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
    return static_cast<double>((z ^ (z >> 31)) >> 11) * 0x1.0p-53;
  }

 private:
  std::uint64_t state_;
};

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
  Random rng(seed);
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

/// Writes the working data's triangles and a straight line of `stations`
/// points across the terrain as a dtm.tri.
inline void WriteTerrainFile(const WorkingData& w, const std::filesystem::path& file) {
  std::string out = "0\r\n500000\r\n7499000\r\n2\r\n";
  const auto number = [&](double v) {
    char buf[64];
    out.append(buf, std::to_chars(buf, buf + sizeof buf, v, std::chars_format::fixed).ptr);
    out += "\r\n";
  };
  out += "E0\r\n";
  number(kEast + 1), number(kNorth + 1), number(0), number(0);
  out += "E1\r\n";
  number(kEast + 100), number(kNorth + 60), number(0), number(0);
  number(w.TriangleCount);
  for (std::int32_t j = 1; j <= w.TriangleCount; ++j) {
    const TriangleRec& t = w.Triangles[static_cast<std::size_t>(j)];
    for (const double v : {t.x1, t.y1, t.z1, t.x2, t.y2, t.z2, t.x3, t.y3, t.z3}) number(v);
  }
  out += "FIM\r\n";
  std::FILE* f = std::fopen(file.string().c_str(), "wb");
  std::fwrite(out.data(), 1, out.size(), f);
  std::fclose(f);
}

}  // namespace perfil::bench
