/*
 * Builds the text of small terrain exchange files for the window's tests. Each file is fed line by
 * line to a TerrainFileWriter and joined with CrLf.
 */
#include "support/exchange_files.h"

#include "support/generated_terrain.h"
#include "support/test_support.h"
#include "terrain_files/terrain_file_writer.h"

namespace perfil::testing {

std::string TerrainFile(int triangles, double elevation) {
  std::vector<std::string> lines;
  TerrainFileWriter writer([&lines](std::string_view line) { lines.emplace_back(line); },
                           TerrainNumberForm::Shortest);
  writer.Header(1000, 2000, 2);
  // Only whether `elevation` is zero matters: nonzero writes 100 and 101 for E0 and E1, zero
  // writes 0 for both.
  writer.Station("E0", 0, 0, elevation == 0 ? 0 : 100, 0);
  writer.Station("E1", 20, 0, elevation == 0 ? 0 : 101, 0);
  writer.TriangleCount(static_cast<std::size_t>(triangles));
  // Each triangle is the same one. It holds E0 at (0, 0) inside and has E1 at (20, 0) on its side
  // from (30, -5) to (0, 10).
  for (int i = 0; i < triangles; ++i) writer.Triangle({-5, -5, 100, 30, -5, 101, 0, 10, 102});
  writer.End();
  return CrLf(lines);
}

std::string LargeTerrainFile(int cells) {
  GridShape shape;
  shape.cells = cells;
  shape.step = 4;
  shape.jitter = 1;
  shape.originX = 500000;
  shape.originY = 7500000;
  return CrLf(TerrainFileLines(WanderingLine(shape, 200, /*arcs=*/true, 7), GridTerrain(shape),
                               shape.originX, shape.originY));
}

// The values are one per line, in the order a settings file holds them.
std::vector<std::string> DefaultSettingsLines() {
  return {"0",      "1",      "5",      "50",           "50",           "500",
          "50",     "2mm",    "1",      "10",           "1",            "10",
          "Perfil", "Quadro_perfil",    "Grade_perfil", "1",            "4",
          "252",    "Secao",  "Quadro_secao",           "Grade_secao",  "1",
          "4",      "252",    "1",      "1",            "1",            "1",
          "0",      "0"};
}

}  // namespace perfil::testing
