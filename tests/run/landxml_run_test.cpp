// A terrain and line given as LandXML run exactly as the same terrain and
// line given as a terrain exchange file: the drawings are the same bytes.
// (The sections of a LandXML alignment stand square to its arcs, where the
// terrain file's stand on the bisector of the chords: their cases compare a
// line of straight pieces, whose two rules agree.)
#include <gtest/gtest.h>

#include <algorithm>
#include <charconv>
#include <cmath>
#include <optional>
#include <memory>
#include <string>
#include <vector>

#include "data/readers/landxml_reader.h"
#include "data/text/number_text.h"
#include "run/run_calculation.h"
#include "support/generated_terrain.h"
#include "support/landxml_text.h"
#include "support/test_support.h"

namespace perfil {
namespace {

using namespace perfil::testing;

class NoSleep final : public Sleeper {
 public:
  void SleepMs(int) override {}
};

GridShape Shape() {
  GridShape shape;
  shape.cells = 12;
  shape.step = 5;
  shape.jitter = 1;
  shape.originX = 500000;
  shape.originY = 7500000;
  shape.seed = 3;
  return shape;
}

/// Straight pieces and arcs both ways, one of more than a half turn, the
/// last stations beyond the terrain's north-east corner; `straight`: the
/// same points joined by straight pieces only.
std::vector<tptLinha> Line(bool straight = false) {
  struct P {
    double x, y;
    long double bulge;
  };
  const P points[] = {{500003, 7500010, 0},    {500020, 7500012, 0.15L}, {500035, 7500025, 0},
                      {500040, 7500040, -0.25L}, {500052, 7500050, 1.3L},  {500058, 7500062, 0},
                      {500070, 7500070, 0}};
  std::vector<tptLinha> line;
  for (const P& p : points) {
    tptLinha t;
    t.x = p.x;
    t.y = p.y;
    t.bulge = straight ? 0 : p.bulge;
    t.label = "E" + std::to_string(line.size());
    line.push_back(t);
  }
  return line;
}

struct Case {
  const char* name;
  bool sections;
  int interpMode;
  long double stationInterval;
  double staStart;
  bool several;  ///< two surfaces and two alignments, the second ones chosen
  bool straight = false;  ///< the line without its arcs
  /// 0: the same bytes. Else the same lines but for numbers this close
  /// (relative): a station inside a straight piece stands square to the
  /// piece itself in LandXML, to the bisector of the chords between rounded
  /// points in the terrain file, the same direction to the last digits.
  long double relativeTolerance = 0;
};

std::vector<std::string> RunOnce(const std::filesystem::path& dir, const Case& c,
                             const std::filesystem::path& landxml, const std::string& chainage) {
  auto w = std::make_unique<WorkingData>(Capacities{20000, 5000});
  RunRequest request;
  request.mode = c.sections ? RunMode::Sections : RunMode::Profile;
  request.options.interpMode = c.interpMode;
  request.options.startChainage = chainage;
  request.exchange.dir = dir;
  request.terrain.landxml = landxml;
  request.options.stationInterval = PlainNumber(c.stationInterval);
  if (c.several) {
    request.terrain.surface = "Terreno 2";
    request.terrain.alignment = "Eixo 2";
  }
  std::vector<std::string> lines;
  NoSleep sleeper;
  RunEnvironment env;
  env.sleeper = &sleeper;
  env.sinks = [&lines](const std::filesystem::path&) {
    return std::make_unique<CollectingSink>(&lines);
  };
  RunCalculation(*w, request, env);
  return lines;
}

class LandXmlRun : public ::testing::TestWithParam<Case> {};

TEST_P(LandXmlRun, DrawsTheSameBytesAsTheTerrainFile) {
  const Case& c = GetParam();
  ScratchDir dir;
  const std::vector<TriangleRec> triangles = GridTerrain(Shape());
  LandXmlFile file;
  LandXmlSurface surface{"Terreno", triangles, {}, {}};
  // Holes under the line, marked invisible: left out.
  TriangleRec hole{500010, 7500005, 90, 500030, 7500005, 90, 500020, 7500030, 90};
  surface.holes.push_back(hole);
  LandXmlAlignment alignment{"Eixo", Line(c.straight), c.staStart, ""};
  if (c.several) {
    LandXmlSurface other = surface;
    for (TriangleRec& t : other.triangles) t.z1 += 10;
    other.holes.clear();
    LandXmlAlignment otherLine = alignment;
    otherLine.line.pop_back();
    file.surfaces = {other, surface};
    file.alignments = {otherLine, alignment};
    file.surfaces[1].name = "Terreno 2";
    file.alignments[1].name = "Eixo 2";
  } else {
    file.surfaces = {surface};
    file.alignments = {alignment};
  }
  const std::filesystem::path xml = dir.path() / "terreno.xml";
  WriteBytes(xml, LandXmlText(file));

  // The line as the reader makes it: the arcs' bulges come from their
  // centres (written to the double nearest), so they are the generated
  // ones to within the rounding of the centres.
  WorkingData read(Capacities{20000, 5000});
  ReadLandXmlFile(read, xml, c.several ? LandXmlChoice{"Terreno 2", "Eixo 2", c.stationInterval}
                                       : LandXmlChoice{"", "", c.stationInterval});
  std::vector<tptLinha> line(read.LinePoints.begin() + 1,
                             read.LinePoints.begin() + 1 + read.LinePointCount);
  if (c.stationInterval == 0) {
    const std::vector<tptLinha> given = Line(c.straight);
    ASSERT_EQ(line.size(), given.size());
    for (std::size_t i = 0; i < line.size(); ++i) {
      EXPECT_EQ(line[i].x, given[i].x);
      EXPECT_EQ(line[i].y, given[i].y);
      EXPECT_EQ(line[i].label, given[i].label);
      EXPECT_NEAR(static_cast<double>(line[i].bulge), static_cast<double>(given[i].bulge), 1e-9);
    }
  }
  std::vector<std::string> tri = TerrainFileLines(line, triangles, 0, 0);
  // The bulges in full: both readers keep them in extended precision.
  for (std::size_t i = 0; i < line.size(); ++i) {
    char text[64];
    tri[4 + 5 * i + 4] = std::string(text, std::to_chars(text, text + sizeof text, line[i].bulge).ptr);
  }
  WriteBytes(dir.path() / "dtm.tri", CrLf(tri));

  char chainage[32];
  const std::string start(chainage, std::to_chars(chainage, chainage + sizeof chainage,
                                                  static_cast<long double>(c.staStart)).ptr);
  const std::vector<std::string> fromTerrainFile = RunOnce(dir.path(), c, {}, start);
  const std::vector<std::string> fromLandXml = RunOnce(dir.path(), c, xml, "12345");
  ASSERT_GT(fromTerrainFile.size(), 100u);
  if (c.relativeTolerance == 0) {
    EXPECT_TRUE(fromLandXml == fromTerrainFile);
    return;
  }
  ASSERT_EQ(fromLandXml.size(), fromTerrainFile.size());
  for (std::size_t i = 0; i < fromLandXml.size(); ++i) {
    if (fromLandXml[i] == fromTerrainFile[i]) continue;
    // A DXF real: " 4.99997157937622E+0005".
    const auto number = [](const std::string& text) -> std::optional<double> {
      const std::size_t at = text.find_first_not_of(' ');
      double v = 0;
      if (at == std::string::npos) return std::nullopt;
      const auto [end, ec] = std::from_chars(text.data() + at, text.data() + text.size(), v);
      if (ec != std::errc() || end != text.data() + text.size()) return std::nullopt;
      return v;
    };
    const auto a = number(fromLandXml[i]), b = number(fromTerrainFile[i]);
    ASSERT_TRUE(a && b) << i << ": " << fromLandXml[i] << " | " << fromTerrainFile[i];
    EXPECT_LE(std::fabs(*a - *b), c.relativeTolerance * std::max(1.0L, std::fabs(static_cast<long double>(*b))))
        << i << ": " << fromLandXml[i] << " | " << fromTerrainFile[i];
  }
}

INSTANTIATE_TEST_SUITE_P(
    Cases, LandXmlRun,
    ::testing::Values(Case{"profile_sides", false, 1, 0, 0, false},
                      Case{"profile_stations", false, 0, 0, 0, false},
                      Case{"profile_every_20m_from_1000", false, 1, 20, 1000, false},
                      Case{"sections_sides", true, 1, 0, 0, false, true},
                      Case{"sections_every_10m", true, 0, 10, 0, false, true, 1e-9L},
                      Case{"several_profile", false, 1, 20, 0, true}),
    [](const ::testing::TestParamInfo<Case>& p) { return std::string(p.param.name); });

}  // namespace
}  // namespace perfil
