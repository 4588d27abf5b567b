/*
 * Tests of WriteSections, the writer of a drawing with one cross section per station. The
 * SectionRun fixture sets up working data for a section run and lets each test add triangles and
 * stations. Run hands WriteSections a sink factory that records every requested path and returns a
 * RecordingSink, which writes into the fixture's lines and commit flag. The collected lines are
 * read back as entities and checked for layers, frame base lines, plan lines, captions and
 * polyline vertex counts. The tests also check what WriteSections leaves in the working data
 * (SectionPoints, ProfileRows, LinePoints) and the progress calls it makes.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <numbers>
#include <string>
#include <vector>

#include "base/error.h"
#include "dxf/dxf_writer.h"
#include "sections/section_test_support.h"
#include "sections/sections.h"

namespace perfil {
namespace {

using testing::Entities;
using testing::Entity;
using testing::Point;
using testing::Select;

// Keeps every SetMax and SetPosition call in order, so a test can compare the whole sequence
// against the station count.
class RecordingProgress final : public Progress {
 public:
  void SetMax(int max) override { maxima.push_back(max); }
  void SetPosition(int position) override { positions.push_back(position); }
  std::vector<int> maxima, positions;
};

// Collects the lines and remembers the commit beyond the sink's lifetime.
class RecordingSink final : public DxfSink {
 public:
  RecordingSink(std::vector<std::string>* lines, bool* committed)
      : lines_(lines), committed_(committed) {}
  void WriteLine(std::string_view line) override { lines_->emplace_back(line); }
  void Commit() override { *committed_ = true; }

 private:
  // Neither pointer is owned: both point at fixture members, which must outlive every sink the
  // factory hands out.
  std::vector<std::string>* lines_;
  bool* committed_;
};

// A section run over the stations given, on a terrain built by the test.
class SectionRun : public ::testing::Test {
 protected:
  // The origin places the first section frame: the stacking test expects its base line at x 5000
  // and y 3000.001.
  SectionRun() {
    testing::SetSectionRun(w);
    w.OriginX = 5000;
    w.OriginY = 3000;
    w.OriginYAsRead = 3000;
  }

  // The stations become LinePoints[1..]. Every sink the factory returns appends to the same lines
  // vector and sets the same commit flag. The result is the entity count WriteSections reports,
  // which the first test compares with the entities read back.
  long Run(const std::vector<tptLinha>& stations) {
    testing::SetLine(w, stations);
    auto factory = [this](const std::filesystem::path& p) -> std::unique_ptr<DxfSink> {
      paths.push_back(p);
      return std::make_unique<RecordingSink>(&lines, &committed);
    };
    return WriteSections(w, "secoes.DXF", factory, progress);
  }

  std::vector<Entity> All() const { return Entities(lines); }

  // Base lines: the horizontal LINEs of the frame layer, in file order.
  std::vector<Entity> BaseLines() const {
    std::vector<Entity> out;
    for (const Entity& e : Select(All(), "LINE", "Quadro_secao")) {
      // A base line is one whose start and end y (groups 20 and 21) read back exactly equal.
      if (e.Real("  20") == e.Real("  21")) out.push_back(e);
    }
    return out;
  }

  // The first capacity bounds the line array: with 500 points, the 1001-point cross line of the
  // capacity test cannot fit.
  WorkingData w{Capacities{500, 100}};
  std::vector<std::string> lines;
  std::vector<std::filesystem::path> paths;
  bool committed = false;
  RecordingProgress progress;
};

// Rising 4 over the 100 of a west-east cross line: ElevMin 100, ElevMax 104.
void AddRamp(WorkingData& w, double y0, double y1) {
  // At x = 10 the ramp gives 102 + 0.04 * 10 = 102.4, the elevation the replacement test expects.
  testing::AddPlaneRect(w, -1000, y0, 1000, y1, 102, 0.04, 0);
}

// Stations due north of each other, so every cross line runs west to east along the ramp's slope.
std::vector<tptLinha> NorthLine(int stations, double spacing = 10) {
  std::vector<tptLinha> out;
  for (int i = 0; i < stations; ++i)
    out.push_back(Point(0, spacing * i, 0, "E" + std::to_string(i)));
  return out;
}

TEST_F(SectionRun, WritesHeaderSectionsAndTrailerAndCountsEntities) {
  AddRamp(w, -1000, 1000);
  const long entities = Run(NorthLine(2));
  ASSERT_EQ(paths.size(), 1u);
  EXPECT_EQ(paths[0], "secoes.DXF");
  const auto& header = SectionHeaderTemplate();
  ASSERT_GT(lines.size(), header.size() + 4);
  // The first 14 lines must equal the template, so the template itself has to be 14 lines long for
  // this to pass.
  EXPECT_EQ(std::vector<std::string>(lines.begin(), lines.begin() + 14), header);
  EXPECT_EQ(std::vector<std::string>(lines.end() - 4, lines.end()),
            (std::vector<std::string>{"  0", "ENDSEC", "  0", "EOF"}));
  EXPECT_TRUE(committed);
  const auto all = All();
  EXPECT_EQ(entities, static_cast<long>(all.size()));
  for (const Entity& e : all) {
    EXPECT_TRUE(e.Layer() == "Secao" || e.Layer() == "Quadro_secao" || e.Layer() == "Grade_secao" ||
                e.type == "SEQEND")
        << e.type << " " << e.Layer();
    if (e.type == "LINE" || e.type == "TEXT" || e.type == "POLYLINE") {
      // Group 1001 carries the AppIdTag that SetSectionRun sets, "SECAO".
      EXPECT_EQ(e.Get("1001"), "SECAO");
    }
  }
  EXPECT_EQ(BaseLines().size(), 2u);
  // One maximum equal to the station count, then one position per finished station.
  EXPECT_EQ(progress.maxima, std::vector<int>{2});
  EXPECT_EQ(progress.positions, (std::vector<int>{1, 2}));
  // The alignment survives in SectionPoints, stations all flagged.
  EXPECT_EQ(w.SectionPoints[2].y, 10);
  EXPECT_EQ(w.SectionPoints[2].label, "E1");
  EXPECT_EQ(w.SectionPoints[2].flag, 1);
}

TEST_F(SectionRun, PlanLinesFollowTheAlignmentBeforeEachSection) {
  AddRamp(w, -1000, 1000);
  Run({Point(0, 0), Point(0, 100), Point(100, 100)});
  const auto plan = Select(All(), "LINE", "Secao");
  ASSERT_EQ(plan.size(), 3u);
  // Heading north, the first line runs from the west side at -50 to the east side at +50. At (0,
  // 100) the line turns north to east, and the section stands at 135 degrees, going from about
  // (-35.36, 135.36) to (35.36, 64.64). The last station heads east, so its line goes from north
  // (y 150) to south (y 50).
  const double ends[3][4] = {{-50, 0, 50, 0},
                             {-50 * std::sin(135 * std::numbers::pi / 180), 100 - 50 * std::cos(135 * std::numbers::pi / 180),
                              50 * std::sin(135 * std::numbers::pi / 180), 100 + 50 * std::cos(135 * std::numbers::pi / 180)},
                             {100, 150, 100, 50}};
  for (std::size_t k = 0; k < 3; ++k) {
    EXPECT_NEAR(plan[k].Real("  10"), ends[k][0], 1e-9) << k;
    EXPECT_NEAR(plan[k].Real("  20"), ends[k][1], 1e-9) << k;
    EXPECT_NEAR(plan[k].Real("  11"), ends[k][2], 1e-9) << k;
    EXPECT_NEAR(plan[k].Real("  21"), ends[k][3], 1e-9) << k;
  }
  // Each plan line comes before its section's grid.
  const auto all = All();
  ASSERT_FALSE(all.empty());
  // The very first entity is a plan line, so each section's plan line is written ahead of its
  // frame and grid.
  EXPECT_EQ(all[0].Layer(), "Secao");
  EXPECT_EQ(all[0].type, "LINE");
}

TEST_F(SectionRun, NoPlanLinesWhenNotAsked) {
  AddRamp(w, -1000, 1000);
  // With the plan lines switched off, the three sections are still drawn.
  w.options.drawSectionsInPlan = false;
  Run(NorthLine(3));
  EXPECT_TRUE(Select(All(), "LINE", "Secao").empty());
  EXPECT_EQ(BaseLines().size(), 3u);
}

// With no neighbour there is no direction, so the line lies west to east through (20, 30), from 20
// - 50 to 20 + 50.
TEST_F(SectionRun, LoneStationGetsAWestEastSection) {
  AddRamp(w, -1000, 1000);
  Run({Point(20, 30, 0, "E0")});
  const auto plan = Select(All(), "LINE", "Secao");
  ASSERT_EQ(plan.size(), 1u);
  EXPECT_NEAR(plan[0].Real("  10"), -30, 1e-9);
  EXPECT_NEAR(plan[0].Real("  20"), 30, 1e-9);
  EXPECT_NEAR(plan[0].Real("  11"), 70, 1e-9);
  EXPECT_NEAR(plan[0].Real("  21"), 30, 1e-9);
  EXPECT_EQ(BaseLines().size(), 1u);
}

TEST_F(SectionRun, SectionsStackDownAColumnThenOpenTheNextOne) {
  AddRamp(w, -1000, 1000);
  Run(NorthLine(10));
  const auto base = BaseLines();
  ASSERT_EQ(base.size(), 10u);
  // ElevMin 100, ElevMax 104, lift 10: seven grid lines, 7 * 1 * 10 + 6 * 10.
  const double firstY = 3000.001;
  // Each section takes 129.999 downwards, so the eighth base line (k = 7) lies at 3000.001 -
  // 909.993 = 2090.008.
  for (std::size_t k = 0; k < 8; ++k) {
    EXPECT_NEAR(base[k].Real("  20"), firstY - 130 * static_cast<double>(k) +
                                         0.001 * static_cast<double>(k),
                1e-6)
        << k;
    EXPECT_DOUBLE_EQ(base[k].Real("  10"), 5000);
  }
  // The ninth would lie 1040 below: new column, 2 * (50 + 50) to the right.
  EXPECT_NEAR(base[8].Real("  20"), firstY, 1e-9);
  EXPECT_DOUBLE_EQ(base[8].Real("  10"), 5200);
  EXPECT_NEAR(base[9].Real("  20"), firstY - 130 + 0.001, 1e-6);
  EXPECT_DOUBLE_EQ(base[9].Real("  10"), 5200);
  // A base line is 100 long, from 5000 to 5100, the left width plus the right width.
  EXPECT_NEAR(base[0].Real("  11"), 5100, 1e-9);
}

TEST_F(SectionRun, StationWithoutAnyElevationTakesNoPlace) {
  // Terrain below y = 25 and above y = 35: the section at y = 30 is outside.
  AddRamp(w, -1000, 25);
  AddRamp(w, 35, 1000);
  Run(NorthLine(5));
  // E3 still gets its plan line, but no frame and no caption. E4 takes over E3's slot, so the
  // spacing stays 129.999.
  EXPECT_EQ(Select(All(), "LINE", "Secao").size(), 5u);
  const auto base = BaseLines();
  ASSERT_EQ(base.size(), 4u);
  for (std::size_t k = 0; k < 4; ++k)
    EXPECT_NEAR(base[k].Real("  20"), 3000.001 - 129.999 * static_cast<double>(k), 1e-6) << k;
  std::vector<std::string> captions;
  for (const Entity& e : Select(All(), "TEXT", "Quadro_secao")) captions.push_back(e.Get("  1"));
  EXPECT_EQ(captions, (std::vector<std::string>{"ESTACA:E0", "ESTACA:E1", "ESTACA:E2",
                                                "ESTACA:E4"}));
}

TEST_F(SectionRun, PartlyOutsideTheTerrainBreaksTheTerrainLine) {
  // The terrain starts at x = -22. With spacing 5 the cross line has 21 points from -50 to 50: -50
  // .. -25 fall outside and -20 .. 50 fall inside.
  testing::AddPlaneRect(w, -22, -1000, 1000, 1000, 102, 0.04, 0);
  Run(NorthLine(1));
  // Offsets -50 .. -25 lie outside: rows 1 to 6 are gaps.
  for (int i = 1; i <= 21; ++i) {
    const bool outside = i <= 6;
    EXPECT_EQ(w.ProfileRows[static_cast<std::size_t>(i)].relElev == NoElevationRow, outside) << i;
    // After the run, LinePoints holds the cross line last computed, not the stations, and its
    // outside points carry NoElevation.
    EXPECT_EQ(w.LinePoints[static_cast<std::size_t>(i)].z == NoElevation, outside) << i;
  }
  const auto all = All();
  std::vector<int> sizes;
  for (const Entity& e : all) {
    if (e.type == "POLYLINE") sizes.push_back(0);
    if (e.type == "VERTEX") ++sizes.back();
  }
  // The six leading gaps open no second polyline: there is one POLYLINE with the 15 inside
  // vertices.
  EXPECT_EQ(sizes, std::vector<int>{15});
}

TEST_F(SectionRun, StationElevationIsReplacedByTheTerrains) {
  AddRamp(w, -1000, 1000);
  Run({Point(10, 0, 555, "E0")});
  // Point 11 of the 21-point cross line is at offset 0, that is x = 10, on the ramp at 102.4. The
  // station's own 555 stays in SectionPoints.
  EXPECT_NEAR(w.LinePoints[11].z, 102.4, 1e-9);
  EXPECT_EQ(w.SectionPoints[1].z, 555);
}

TEST_F(SectionRun, AtTriangleSidesWithoutCrossingsKeepsThreePoints) {
  // With points added only at triangle sides, one flat triangle that no cross line leaves gives no
  // crossings. Only three points remain, the last at position 100, the full width.
  w.options.interpMode = 1;
  TriangleRec big{-1000, -1000, 100, 1000, -1000, 100, 0, 1000, 100};
  w.GrowTriangles(1);
  w.Triangles[1] = big;
  w.TriangleCount = 1;
  Run(NorthLine(1));
  EXPECT_EQ(w.LinePointCount, 3);
  EXPECT_EQ(w.ProfileRows[3].position, 100);
}

TEST_F(SectionRun, CrossLineTooLongForTheLineArrayFailsWithoutCommitting) {
  AddRamp(w, -1000, 1000);
  // 100 / 0.1 + 1 = 1001 cross line points.
  w.numbers.pointSpacing = 0.1;  // 1001 points, 500 fit
  EXPECT_THROW(Run(NorthLine(2)), PerfilError);
  // The sink was already requested when the error arose, but Commit was never called on it.
  EXPECT_EQ(paths.size(), 1u);
  EXPECT_FALSE(committed);
}

TEST_F(SectionRun, NoStationsGiveAnEmptyDrawing) {
  // No stations still give a committed file: the header plus the four trailer lines, and zero
  // entities.
  EXPECT_EQ(Run({}), 0);
  EXPECT_EQ(lines.size(), SectionHeaderTemplate().size() + 4);
  EXPECT_TRUE(committed);
}

// The stations' chainages in the table: along the arcs by their length for a
// terrain file's line (its bulges), along the true geometry when the line
// comes with it; a spiral's chord vertex is no station, and the sections
// then stand square to the given direction of travel.
TEST_F(SectionRun, TableChainagesRunAlongArcsAndTheGeometry) {
  testing::AddPlaneRect(w, -100, -100, 200, 200, 100, 0.01, 0.02);
  w.options.startChainage = "1000";
  tptLinha a = Point(0, 0, 0, "A");
  // A bulge of 1 is a half circle. Over the chord of 20 its length is pi * 10, which puts B at
  // 1000 + 10 pi and C a straight 10 further on.
  a.bulge = 1;  // a half circle of chord 20 to B
  const std::vector<tptLinha> line = {a, Point(20, 0, 0, "B"), Point(20, -10, 0, "C")};
  // The table has several rows per station, one per cross line point, so only the first chainage
  // of each run of equal station names is kept.
  const auto chainages = [this](const std::vector<SectionTableRow>& rows) {
    std::vector<std::pair<std::string, double>> seen;
    for (const SectionTableRow& r : rows) {
      if (seen.empty() || seen.back().first != r.station) seen.emplace_back(r.station, r.chainage);
    }
    return seen;
  };
  {
    testing::SetLine(w, line);
    std::vector<SectionTableRow> rows;
    WriteSections(w, "secoes.DXF", [this](const std::filesystem::path&) {
      return std::make_unique<RecordingSink>(&lines, &committed);
    }, progress, nullptr, &rows);
    const auto seen = chainages(rows);
    ASSERT_EQ(seen.size(), 3u);
    EXPECT_DOUBLE_EQ(seen[0].second, 1000);
    EXPECT_NEAR(seen[1].second, 1000 + 10 * std::numbers::pi, 1e-9);
    EXPECT_NEAR(seen[2].second, 1010 + 10 * std::numbers::pi, 1e-9);
  }
  {
    // The same points, the middle one a chord vertex, with the geometry's
    // own distances and directions (C is reached heading north-east).
    testing::SetLine(w, line);
    // Four entries, so that indices 1..3 line up with the 1-based LinePoints. Entry 0 is unused.
    w.lineGeometry.assign(4, AlignmentPointGeometry{});
    w.lineGeometry[1] = {true, 0, {1, 0}, {1, 0}};
    // A false first field makes B a chord vertex and no station, so the table has only A and C.
    // C's distance of 45.5 gives 1000 + 45.5.
    w.lineGeometry[2] = {false, 31, {0, -1}, {0, -1}};
    w.lineGeometry[3] = {true, 45.5, {1, 1}, {1, 1}};
    std::vector<SectionTableRow> rows;
    WriteSections(w, "secoes.DXF", [this](const std::filesystem::path&) {
      return std::make_unique<RecordingSink>(&lines, &committed);
    }, progress, nullptr, &rows);
    const auto seen = chainages(rows);
    ASSERT_EQ(seen.size(), 2u);
    EXPECT_EQ(seen[0].first, "A");
    EXPECT_DOUBLE_EQ(seen[0].second, 1000);
    EXPECT_EQ(seen[1].first, "C");
    EXPECT_DOUBLE_EQ(seen[1].second, 1045.5);
    // C's cross line runs from north-west to south-east, square to north-east.
    const SectionTableRow* left = nullptr;
    const SectionTableRow* right = nullptr;
    for (const SectionTableRow& r : rows) {
      if (r.station != "C") continue;
      if (left == nullptr) left = &r;
      right = &r;
    }
    ASSERT_TRUE(left != nullptr && right != nullptr);
    // Square to the direction (1, 1), the cross line of total width 100 goes left to right by
    // (+100/sqrt2, -100/sqrt2).
    EXPECT_NEAR(right->x - left->x, 100 / std::sqrt(2.0), 1e-9);
    EXPECT_NEAR(right->y - left->y, -100 / std::sqrt(2.0), 1e-9);
    // The progress maximum counts only the two real stations.
    EXPECT_EQ(progress.maxima.back(), 2);
  }
}

}  // namespace
}  // namespace perfil
