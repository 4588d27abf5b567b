// Further surfaces through the whole run: sampled as the ground is, handed
// back in the result (the profile's line, one line per section), tabulated
// beside the ground, and the same with or without the triangle index.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "run/run_calculation.h"
#include "support/generated_terrain.h"
#include "support/landxml_text.h"
#include "support/test_support.h"

namespace perfil {
namespace {

using namespace perfil::testing;

// Sleeps for no time, so a run's waits take none.
class NoSleep final : public Sleeper {
 public:
  void SleepMs(int) override {}
};

// A jittered grid (every cell's two triangles in planes of their own), the
// same grid 1 m higher, and a straight line across both.
std::filesystem::path WriteTwoSurfaces(const std::filesystem::path& dir) {
  // A fixed seed, jitter and size, so both surfaces and every run below see the same triangles.
  GridShape shape;
  shape.cells = 10;
  shape.step = 6;
  shape.jitter = 1;
  shape.seed = 7;
  LandXmlSurface ground{"Terreno", GridTerrain(shape), {}, {}};
  // The finished surface copies the ground triangle for triangle and only lifts each vertex's z by
  // 1. Every side therefore crosses the line at the same place, exactly 1 m higher.
  LandXmlSurface finished = ground;
  finished.name = "Projeto";
  for (TriangleRec& t : finished.triangles) {
    t.z1 += 1;
    t.z2 += 1;
    t.z3 += 1;
  }
  // One straight alignment from (3, 20) to (57, 31).
  std::vector<tptLinha> line(2);
  line[0].x = 3;
  line[0].y = 20;
  line[1].x = 57;
  line[1].y = 31;
  LandXmlFile file;
  file.surfaces = {ground, finished};
  file.alignments = {LandXmlAlignment{"Eixo", line, 0, ""}};
  const std::filesystem::path xml = dir / "obra.xml";
  WriteBytes(xml, LandXmlText(file));
  return xml;
}

// interpMode 1 samples where the line crosses triangle sides. The table is asked for because the
// tests read the ground's rows from r.table. With exhaustive true the run has no triangle index.
RunResult RunWithSurfaces(const std::filesystem::path& dir, const std::filesystem::path& xml, RunMode mode,
              bool exhaustive) {
  RunRequest request;
  request.mode = mode;
  request.exchange.dir = dir;
  request.terrain.landxml = xml;
  request.terrain.surface = "Terreno";
  request.terrain.furtherSurfaces = {"Projeto"};
  request.options.interpMode = 1;  // at the triangles' sides
  request.options.stationInterval = "10";
  request.options.leftWidth = "8";
  request.options.rightWidth = "8";
  request.discardDrawing = true;
  request.table = true;
  request.exhaustive = exhaustive;
  NoSleep sleeper;
  RunEnvironment env;
  env.sleeper = &sleeper;
  env.capacities = Capacities{20000, 5000};
  return RunCalculation(request, env);
}

TEST(FurtherSurfacesRun, TheProfileLineLiesWhereTheGroundsDoesOneMetreHigher) {
  ScratchDir dir;
  const std::filesystem::path xml = WriteTwoSurfaces(dir.path());
  const RunResult r = RunWithSurfaces(dir.path(), xml, RunMode::Profile, false);
  ASSERT_EQ(r.outcome, RunOutcome::Done);
  ASSERT_EQ(r.furtherSurfaces.size(), 1u);
  EXPECT_EQ(r.furtherSurfaces[0].name, "Projeto");
  // The same triangles' sides: the same points, each 1 m higher.
  const std::vector<ProfileTableRow>& ground = r.table->profile();
  const std::vector<SurfacePoint>& line = r.furtherSurfaces[0].profile;
  // The surface's profile has one point per ground row, so the two are paired by index.
  ASSERT_EQ(line.size(), ground.size());
  ASSERT_GT(line.size(), 12u);
  for (std::size_t i = 0; i < line.size(); ++i) {
    EXPECT_NEAR(line[i].position, ground[i].chainage, 1e-9) << i;
    // x is compared exactly, since both come from the same side crossing.
    EXPECT_EQ(line[i].x, ground[i].x) << i;
    ASSERT_NE(ground[i].elevation, NoElevation) << i;
    EXPECT_NEAR(line[i].elevation - ground[i].elevation, 1, 1e-9) << i;
    // Each ground row also carries the further surfaces' elevations, one per name in surfaceNames.
    ASSERT_EQ(ground[i].surfaces.size(), 1u);
    EXPECT_NEAR(ground[i].surfaces[0] - ground[i].elevation, 1, 1e-9) << i;
  }
  EXPECT_EQ(r.table->surfaceNames(), (std::vector<std::string>{"Projeto"}));
}

TEST(FurtherSurfacesRun, EverySectionHasTheSurfacesLineAcrossIt) {
  ScratchDir dir;
  const std::filesystem::path xml = WriteTwoSurfaces(dir.path());
  const RunResult r = RunWithSurfaces(dir.path(), xml, RunMode::Sections, false);
  ASSERT_EQ(r.outcome, RunOutcome::Done);
  ASSERT_EQ(r.furtherSurfaces.size(), 1u);
  const std::vector<SectionTableRow>& rows = r.table->sections();
  const std::vector<SurfaceSectionLine>& sections = r.furtherSurfaces[0].sections;
  // One line per station, in the order of the ground's rows, point for point.
  std::size_t at = 0;
  // `at` walks the ground rows in step with the sections' points. Each section must start at its
  // own first row, and with the check after the loop, the sections cover every row once.
  for (const SurfaceSectionLine& section : sections) {
    ASSERT_LT(at, rows.size());
    EXPECT_EQ(section.station, rows[at].station);
    EXPECT_EQ(section.chainage, rows[at].chainage);
    for (const SurfacePoint& p : section.points) {
      ASSERT_LT(at, rows.size());
      EXPECT_EQ(rows[at].station, section.station);
      EXPECT_NEAR(p.position, rows[at].offset, 1e-9);
      // Rows without a ground elevation skip the 1 m check, but their points still advance `at`.
      if (rows[at].elevation != NoElevation) {
        EXPECT_NEAR(p.elevation - rows[at].elevation, 1, 1e-9) << section.station;
        EXPECT_NEAR(rows[at].surfaces.at(0) - rows[at].elevation, 1, 1e-9);
      }
      ++at;
    }
  }
  EXPECT_EQ(at, rows.size());
  EXPECT_GE(sections.size(), 6u);
}

// Runs with and without the index must give identical doubles, compared exactly rather than within
// a tolerance, in both modes.
TEST(FurtherSurfacesRun, TheIndexChangesNothing) {
  ScratchDir dir;
  const std::filesystem::path xml = WriteTwoSurfaces(dir.path());
  for (const RunMode mode : {RunMode::Profile, RunMode::Sections}) {
    const RunResult indexed = RunWithSurfaces(dir.path(), xml, mode, false);
    const RunResult scanned = RunWithSurfaces(dir.path(), xml, mode, true);
    const FurtherSurfaceLines& a = indexed.furtherSurfaces.at(0);
    const FurtherSurfaceLines& b = scanned.furtherSurfaces.at(0);
    ASSERT_EQ(a.profile.size(), b.profile.size());
    for (std::size_t i = 0; i < a.profile.size(); ++i) {
      EXPECT_EQ(a.profile[i].elevation, b.profile[i].elevation);
      EXPECT_EQ(a.profile[i].position, b.profile[i].position);
    }
    ASSERT_EQ(a.sections.size(), b.sections.size());
    for (std::size_t k = 0; k < a.sections.size(); ++k) {
      ASSERT_EQ(a.sections[k].points.size(), b.sections[k].points.size());
      for (std::size_t i = 0; i < a.sections[k].points.size(); ++i) {
        EXPECT_EQ(a.sections[k].points[i].elevation, b.sections[k].points[i].elevation);
      }
    }
  }
}

// The request names a further surface but no LandXML file. RunCalculation must throw an Options
// error whose message names LandXML; returning at all fails the test.
TEST(FurtherSurfacesRun, AskedOfATerrainFileTheyAreRefused) {
  ScratchDir dir;
  RunRequest request;
  request.exchange.dir = dir.path();
  request.terrain.furtherSurfaces = {"Projeto"};
  NoSleep sleeper;
  RunEnvironment env;
  env.sleeper = &sleeper;
  try {
    RunCalculation(request, env);
    FAIL() << "ran";
  } catch (const PerfilError& e) {
    EXPECT_EQ(e.kind(), ErrorKind::Options);
    EXPECT_NE(std::string(e.what()).find("LandXML"), std::string::npos) << e.what();
  }
}

}  // namespace
}  // namespace perfil
