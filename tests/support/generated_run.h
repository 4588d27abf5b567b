// Whole runs over a generated terrain or the bundled example, with the
// drawing's lines collected, for the tests of what a run makes besides its
// drawing (pictures, tables).
#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "run/run_calculation.h"
#include "support/test_support.h"

namespace perfil::testing {

enum class Terrain {
  Example,    ///< examples/dtm.tri
  Generated,  ///< a grid of 100 m at survey coordinates, 14 stations leaving it
};

struct RunSetup {
  Terrain terrain = Terrain::Generated;
  bool sections = false;
  int interpMode = 1;  ///< 1: points added at triangle sides
};

struct CollectedRun {
  ScratchDir dir;
  /// The run's working data as it ended.
  std::shared_ptr<const WorkingData> w;
  std::vector<std::string> lines;  ///< the drawing
  RunResult result;
};

/// The generated case's dtm.tri: a 20 x 20 grid of 5 m cells whose south-west
/// corner is (500000, 7500000), and stations E0..E13 10 m apart eastwards
/// from x = 500005; E10 to E13 lie beyond the terrain's east edge.
std::vector<std::string> GeneratedTerrainFile();

/// Runs `setup`, asking for the picture and the table when told; the drawing
/// is kept in memory.
void RunCollected(CollectedRun& run, const RunSetup& setup, bool picture, bool table);

/// The repository's examples directory.
std::filesystem::path ExamplesDir();

/// "example" / "generated", "profile" / "sections", "sides" / "stations".
std::string SetupName(const RunSetup& setup);
/// SetupName as a parameterised test's name.
inline std::string SetupTestName(const ::testing::TestParamInfo<RunSetup>& info) {
  return SetupName(info.param);
}

}  // namespace perfil::testing
