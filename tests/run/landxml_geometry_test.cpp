// LandXML alignments drawn as their geometry says: stations where the file
// and the interval put them, chainages along arcs and spirals, sections
// square to the road, the LandXML output's pieces. The roads are laid out by
// the tests' own design (support/road_design.h) and the program is held to
// the values computed there.
#include <gtest/gtest.h>

#include <cmath>
#include <map>
#include <memory>
#include <numbers>
#include <set>
#include <string>
#include <vector>

#include "run/landxml_writer.h"
#include "run/run_calculation.h"
#include "support/road_design.h"
#include "support/test_support.h"

namespace perfil {
namespace {

using namespace perfil::testing;

constexpr double kPi = std::numbers::pi;

class NoSleep final : public Sleeper {
 public:
  void SleepMs(int) override {}
};

/// One section of a run: its label, its chainage and its points.
struct Section {
  std::string label;
  double chainage = 0;
  std::vector<SectionTableRow> rows;
};

struct RoadRun {
  RunResult result;
  std::vector<std::string> drawing;
  std::vector<Section> sections;
};

RoadRun RunRoad(const std::filesystem::path& xml, RunMode mode, long double interval,
                int interpMode = 0) {
  RunRequest request;
  request.mode = mode;
  request.options.interpMode = interpMode;
  request.options.leftWidth = "10";
  request.options.rightWidth = "10";
  request.options.pointSpacing = "5";
  request.options.stationInterval = std::to_string(static_cast<double>(interval));
  request.terrain.landxml = xml;
  request.table = true;
  request.lineAsRead = true;
  RoadRun run;
  NoSleep sleeper;
  RunEnvironment env;
  env.sleeper = &sleeper;
  env.capacities = Capacities{200000, 200000};
  env.sinks = [&run](const std::filesystem::path&) {
    return std::make_unique<CollectingSink>(&run.drawing);
  };
  run.result = RunCalculation(request, env);
  if (mode == RunMode::Sections) {
    for (const SectionTableRow& r : run.result.table->sections()) {
      if (run.sections.empty() || run.sections.back().label != r.station ||
          run.sections.back().chainage != r.chainage) {
        run.sections.push_back({r.station, r.chainage, {}});
      }
      run.sections.back().rows.push_back(r);
    }
  }
  return run;
}

/// The angle between two directions, degrees in [0, 180].
double AngleBetween(double a, double b) {
  double d = std::fmod(std::fabs(a - b), 2 * kPi);
  if (d > kPi) d = 2 * kPi - d;
  return d * 180 / kPi;
}

/// The direction of a section's cross line, from its left end to its right
/// end, radians counterclockwise from east.
double CrossLineDirection(const Section& s) {
  const SectionTableRow& a = s.rows.front();
  const SectionTableRow& b = s.rows.back();
  return std::atan2(b.y - a.y, b.x - a.x);
}

/// Every section lies at its chainage on the road and runs square to it, left
/// to right: the worked pose's heading turned a quarter clockwise.
void ExpectSquareSections(const Road& road, const std::vector<Section>& sections) {
  for (const Section& s : sections) {
    const RoadPose pose = PoseAt(road, s.chainage - road.staStart);
    const auto station = std::find_if(s.rows.begin(), s.rows.end(), [](const SectionTableRow& r) {
      return std::fabs(r.offset) < 1e-9;
    });
    ASSERT_NE(station, s.rows.end()) << s.label;
    EXPECT_NEAR(station->x, pose.x, 0.001) << s.label;
    EXPECT_NEAR(station->y, pose.y, 0.001) << s.label;
    EXPECT_LT(AngleBetween(CrossLineDirection(s), pose.heading - kPi / 2), 0.01)
        << s.label << " at " << s.chainage;
  }
}

Road QuarterCircle() {
  Road road;
  road.x = 40;
  road.y = 20;
  road.heading = 0;  // east, turning left round (40, 45)
  road.pieces = {{RoadPiece::Kind::Arc, 25 * kPi / 2, 1.0 / 25, 0, ""}};
  return road;
}

PlaneSite Around(double x0, double y0, double x1, double y1) {
  PlaneSite site;
  site.x0 = x0, site.y0 = y0, site.x1 = x1, site.y1 = y1, site.cell = 5;
  return site;
}

TEST(LandXmlGeometry, QuarterCircleSectionsAtTheirChainagesSquareToTheArc) {
  ScratchDir dir;
  const Road road = QuarterCircle();
  const auto xml = dir.path() / "arco.xml";
  WriteBytes(xml, RoadFile(road, Around(0, 0, 100, 100)));
  const RoadRun run = RunRoad(xml, RunMode::Sections, 10);

  const std::vector<double> chainages = {0, 10, 20, 30, 25 * kPi / 2};
  const std::vector<std::string> labels = {"0+000.000", "0+010.000", "0+020.000", "0+030.000",
                                           "0+039.270"};
  ASSERT_EQ(run.sections.size(), chainages.size());
  for (std::size_t k = 0; k < chainages.size(); ++k) {
    EXPECT_NEAR(run.sections[k].chainage, chainages[k], 0.001);
    EXPECT_EQ(run.sections[k].label, labels[k]);
    // The drawing's caption names the same station.
    EXPECT_NE(std::find(run.drawing.begin(), run.drawing.end(), "ESTACA:" + labels[k]),
              run.drawing.end())
        << labels[k];
  }
  ExpectSquareSections(road, run.sections);
  // Radial: every cross line passes through the arc's centre.
  for (const Section& s : run.sections) {
    const SectionTableRow& a = s.rows.front();
    const SectionTableRow& b = s.rows.back();
    const double cross = (b.x - a.x) * (45 - a.y) - (b.y - a.y) * (40 - a.x);
    EXPECT_NEAR(cross / std::hypot(b.x - a.x, b.y - a.y), 0, 1e-6) << s.label;
  }

  // The table names each station's chainage after its points.
  const std::string csv = TableCsv(*run.result.table);
  EXPECT_EQ(csv.substr(0, csv.find('\n') + 1),
            "\xEF\xBB\xBF" "estaca,afastamento,x,y,cota,estaqueamento\r\n");
  std::vector<std::string> atStations;  // "label chainage" of each row at offset 0
  for (std::size_t at = csv.find('\n'); at != std::string::npos && at + 1 < csv.size();
       at = csv.find('\n', at + 1)) {
    const std::string line = csv.substr(at + 1, csv.find('\r', at) - at - 1);
    const std::size_t first = line.find(',');
    if (line.compare(first + 1, 6, "0.000,") != 0) continue;
    atStations.push_back(line.substr(0, first) + " " + line.substr(line.rfind(',') + 1));
  }
  EXPECT_EQ(atStations, (std::vector<std::string>{"0+000.000 0.000", "0+010.000 10.000",
                                                  "0+020.000 20.000", "0+030.000 30.000",
                                                  "0+039.270 39.270"}));

  // The LandXML output: the same chainages, to the millimetre.
  LandXmlOutput out;
  out.line = run.result.lineAsRead;
  out.geometry = run.result.landxml->geometry;
  const std::string text = LandXmlResultText(*run.result.table, out);
  for (const char* sta : {"0.000", "10.000", "20.000", "30.000", "39.270"}) {
    EXPECT_NE(text.find(std::string("<CrossSect sta=\"") + sta + "\""), std::string::npos)
        << sta << "\n" << text;
  }
  EXPECT_NE(text.find("<Curve rot=\"ccw\" radius=\"25.000\" length=\"39.270\">"), std::string::npos)
      << text;
}

/// A road of straights, spirals (the first from a finite radius), an arc and
/// a reverse arc, every geometry point named.
Road SpiralRoad() {
  Road road;
  road.x = 20;
  road.y = 30;
  road.heading = 0.3;
  road.staStart = 1000;
  road.startName = "PC";
  road.pieces = {{RoadPiece::Kind::Line, 33.3, 0, 0, "TS"},
                 {RoadPiece::Kind::Spiral, 40, 1.0 / 400, 1.0 / 90, "SC"},
                 {RoadPiece::Kind::Arc, 27.5, 1.0 / 90, 0, "CS"},
                 {RoadPiece::Kind::Spiral, 35, 1.0 / 90, 0, "ST"},
                 {RoadPiece::Kind::Line, 18.2, 0, 0, "PCC"},
                 {RoadPiece::Kind::Arc, 31, -1.0 / 60, 0, "FIM"}};
  return road;
}

TEST(LandXmlGeometry, SpiralRoadHasExactlyTheSectionsItsIntervalAndGeometryName) {
  ScratchDir dir;
  const Road road = SpiralRoad();
  const auto xml = dir.path() / "espiral.xml";
  WriteBytes(xml, RoadFile(road, Around(0, 0, 250, 250)));
  const double length = RoadLength(road);

  for (const double interval : {20.0, 0.0, 7.5}) {
    SCOPED_TRACE(interval);
    const RoadRun run = RunRoad(xml, RunMode::Sections, interval);
    // What the file and the interval name: the piece ends by name, the
    // interval's stations by their station.
    std::map<long, std::string> expected;  // millimetres along -> label
    const std::vector<double> ends = PieceEnds(road);
    const char* names[] = {"PC", "TS", "SC", "CS", "ST", "PCC", "FIM"};
    for (std::size_t i = 0; i < ends.size(); ++i) expected[std::lround(ends[i] * 1000)] = names[i];
    for (int m = 1; interval > 0 && m * interval < road.staStart + length; ++m) {
      const double d = m * interval - road.staStart;
      if (d <= 0) continue;
      const long mm = std::lround(d * 1000);
      bool twin = false;
      for (const double e : ends) twin = twin || std::fabs(e - d) < 0.005;
      if (!twin) {
        char label[32];
        std::snprintf(label, sizeof label, "%d+%07.3f", static_cast<int>(m * interval) / 1000,
                      std::fmod(m * interval, 1000.0));
        expected[mm] = label;
      }
    }
    ASSERT_EQ(run.sections.size(), expected.size());
    std::size_t k = 0;
    for (const auto& [mm, label] : expected) {
      EXPECT_EQ(run.sections[k].label, label);
      EXPECT_NEAR(run.sections[k].chainage, road.staStart + static_cast<double>(mm) / 1000.0, 0.001) << label;
      ++k;
    }
    ExpectSquareSections(road, run.sections);
  }
}

TEST(LandXmlGeometry, ProfileTableTellsChordVerticesFromTriangleSides) {
  ScratchDir dir;
  const Road road = SpiralRoad();
  const auto xml = dir.path() / "espiral.xml";
  WriteBytes(xml, RoadFile(road, Around(0, 0, 250, 250)));
  const std::vector<double> ends = PieceEnds(road);

  for (const int interpMode : {0, 1}) {
    SCOPED_TRACE(interpMode);
    const RoadRun run = RunRoad(xml, RunMode::Profile, 20, interpMode);
    int chords = 0, sides = 0, stations = 0;
    for (const ProfileTableRow& r : run.result.table->profile()) {
      const double along = r.chainage - road.staStart;
      // Chainage along the spirals by their length, not their chords': the
      // road's point at the row's chainage is the row's point (a triangle
      // side's crossing lies on a chord, within the spiral tolerance).
      const RoadPose pose = PoseAt(road, along);
      EXPECT_LT(std::hypot(pose.x - r.x, pose.y - r.y), r.station || r.chordVertex ? 1e-6 : 0.0011)
          << r.label << " at " << r.chainage;
      if (r.chordVertex) {
        ++chords;
        // Only inside the spirals.
        const bool inSpiral = (along > ends[1] && along < ends[2]) || (along > ends[3] && along < ends[4]);
        EXPECT_TRUE(inSpiral) << along;
        EXPECT_FALSE(r.station);
      } else if (!r.station) {
        ++sides;
        // A point added at a triangle side lies on a grid line or a cell's
        // diagonal of the 5 m grid.
        const double fx = std::remainder(r.x, 5.0), fy = std::remainder(r.y, 5.0);
        const double diagonal = std::remainder(r.x - r.y, 5.0);
        EXPECT_TRUE(std::fabs(fx) < 1e-6 || std::fabs(fy) < 1e-6 || std::fabs(diagonal) < 1e-6)
            << r.x << " " << r.y;
      } else {
        ++stations;
      }
    }
    EXPECT_GT(chords, 20);
    EXPECT_EQ(sides > 0, interpMode == 1);
    EXPECT_EQ(stations, 7 + 9);  // seven named points, nine interval stations between
  }
}

TEST(LandXmlGeometry, HoleSplitsTheSectionIntoPointListsInTheOutput) {
  ScratchDir dir;
  Road road;
  road.x = 12;
  road.y = 51;
  road.pieces = {{RoadPiece::Kind::Line, 80, 0, 0, ""}};
  PlaneSite site = Around(0, 0, 100, 100);
  // Invisible faces over [45, 55] x [50, 55]: under station 0+040 (52, 51),
  // with terrain 5 m either side of it.
  site.holeX = 50;
  site.holeY = 52.5;
  site.holeRadius = 3;
  const auto xml = dir.path() / "buraco.xml";
  WriteBytes(xml, RoadFile(road, site));
  auto runAt = [&](int interpMode) { return RunRoad(xml, RunMode::Sections, 40, interpMode); };
  for (const int interpMode : {0, 1}) {
    const RoadRun run = runAt(interpMode);
    LandXmlOutput out;
    out.line = run.result.lineAsRead;
    out.geometry = run.result.landxml->geometry;
    const std::string text = LandXmlResultText(*run.result.table, out);
    const std::size_t at = text.find("<CrossSect sta=\"40.000\"");
    ASSERT_NE(at, std::string::npos) << text;
    const std::string section = text.substr(at, text.find("</CrossSect>", at) - at);
    std::size_t lists = 0;
    for (std::size_t p = section.find("<PntList2D>"); p != std::string::npos;
         p = section.find("<PntList2D>", p + 1)) {
      ++lists;
    }
    EXPECT_EQ(lists, 2u) << section;
    EXPECT_EQ(section.find("<CrossSectSurf "), section.rfind("<CrossSectSurf ")) << section;
    // The sections without a hole keep one list.
    const std::size_t first = text.find("<CrossSect sta=\"0.000\"");
    const std::string plain = text.substr(first, text.find("</CrossSect>", first) - first);
    EXPECT_EQ(plain.find("<PntList2D>"), plain.rfind("<PntList2D>")) << plain;
  }
}

}  // namespace
}  // namespace perfil
