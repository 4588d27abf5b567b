/*
 * Tests the two grid writers on a DrawingState built by StateFor, with the output captured in a
 * Recorder. WriteElevationGrid raises the base line by 0.001 and draws a horizontal line with a
 * label at each round elevation. It adds a left edge and stores the top line's Y in gridTopY.
 * WriteChainageGrid draws verticals from the raised base line up to gridTopY, with labels below,
 * so the chainage tests run the elevation grid first on the same state. The section tests reuse
 * one state across calls, because each section's origin is placed relative to the sections already
 * on the sheet.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "drawing_fixture.h"
#include "dxf/profile_drawing.h"

namespace perfil {
namespace {

using testing::Entities;
using testing::Entity;
using testing::MakeDrawingData;
using testing::OfType;
using testing::Recorder;
using testing::StateFor;

// The fixture's origin Y is 500, and the grid moves it up by 0.001.
constexpr double kRaised = 500.001;  // the base line after the grid's raise

/// Profile from chainage `first` to `last`, elevations 100.3 to 104.8, lift 10.
WorkingData GridData(double first, double last) {
  // With a lift of 10 and a scale of 10, the base line stands one elevation unit below ElevMin.
  // Here that is 99.3.
  WorkingData w = MakeDrawingData({{first, 0, 100.3, "", 1}, {last, 4.5, 104.8, "", 1}});
  w.ElevMin = 100.3;
  w.ElevMax = 104.8;
  return w;
}

struct ElevationGridCase {
  const char* name;
  double step;
  std::vector<std::string> labels;
  // firstY is in drawing units: (first label elevation − 99.3) × 10. A step of 1 starts at 100,
  // which gives 7; a step of 0.5 starts at 99.5, which gives 2.
  double firstY;  ///< above the raised base line
};

class ElevationGridTest : public ::testing::TestWithParam<ElevationGridCase> {};

TEST_P(ElevationGridTest, LabelsRoundElevations) {
  const auto& c = GetParam();
  WorkingData w = GridData(0, 247);
  w.numbers.profileGridElevStep = c.step;
  Recorder r;
  DrawingState s = StateFor(w);
  WriteElevationGrid(w, s, r.dxf);
  EXPECT_DOUBLE_EQ(static_cast<double>(s.originY), kRaised);

  const auto entities = Entities(r.lines);
  const auto texts = OfType(entities, "TEXT");
  const auto lines = OfType(entities, "LINE");
  ASSERT_EQ(texts.size(), c.labels.size());
  // The lines are one per label in rising order, and the last LINE written is the left edge.
  ASSERT_EQ(lines.size(), c.labels.size() + 1);  // and the left edge
  for (std::size_t k = 0; k < texts.size(); ++k) {
    const double y = kRaised + c.firstY + 10 * c.step * static_cast<double>(k);
    EXPECT_EQ(texts[k].Text(), c.labels[k]);
    EXPECT_NEAR(lines[k].Y(), y, 1e-9) << k;
    // Horizontals start one unit left of the origin and end at the last chainage, 1000 + 247.
    EXPECT_DOUBLE_EQ(lines[k].X(), 999);
    EXPECT_DOUBLE_EQ(lines[k].X2(), 1247);
    const double m = static_cast<double>(c.labels[k].size());
    // A label ends one unit left of the origin, with one unit allowed per character. "100" starts
    // at 1000 − 4 = 996 and sits 0.5 below its line.
    EXPECT_DOUBLE_EQ(texts[k].X(), 1000 - (m + 1));
    EXPECT_NEAR(texts[k].Y(), y - 0.5, 1e-9);
    EXPECT_EQ(texts[k].Get(" 50"), "0");
  }
  const Entity& edge = lines.back();
  EXPECT_DOUBLE_EQ(edge.X(), 1000);
  EXPECT_DOUBLE_EQ(edge.X2(), 1000);
  EXPECT_DOUBLE_EQ(edge.Y(), kRaised);
  EXPECT_DOUBLE_EQ(edge.Y2(), s.gridTopY);
  EXPECT_DOUBLE_EQ(s.gridTopY, lines[lines.size() - 2].Y());
  for (const auto& e : entities) EXPECT_EQ(e.Layer(), "Grade_perfil");
}

INSTANTIATE_TEST_SUITE_P(
    Table, ElevationGridTest,
    ::testing::Values(
        ElevationGridCase{"whole_step", 1, {"100", "101", "102", "103", "104", "105", "106"}, 7},
        ElevationGridCase{"half_step",
                          0.5,
                          {"99.50", "100.00", "100.50", "101.00", "101.50", "102.00", "102.50",
                           "103.00", "103.50", "104.00", "104.50", "105.00", "105.50"},
                          2}),
    testing::CaseName<ElevationGridCase>);

// ElevMin of 100.45 puts the base line at 99.45. The top line at 101.25 gives gridTopY = kRaised +
// (101.25 − 99.45) × 10 = kRaised + 18.
TEST(ElevationGridTest, LineUnderTheBaseLineIsLeftOutAndOneAddedOnTop) {
  // Base line at elevation 99.45; the first line, 99.25, falls under it.
  WorkingData w = MakeDrawingData({{0, 0, 100.45, "", 1}, {50, 0.55, 101, "", 1}});
  w.ElevMin = 100.45;
  w.ElevMax = 101;
  w.numbers.profileGridElevStep = 0.25;
  Recorder r;
  DrawingState s = StateFor(w);
  WriteElevationGrid(w, s, r.dxf);
  std::vector<std::string> labels;
  for (const auto& t : OfType(Entities(r.lines), "TEXT")) labels.push_back(t.Text());
  EXPECT_EQ(labels, (std::vector<std::string>{"99.50", "99.75", "100.00", "100.25", "100.50",
                                              "100.75", "101.00", "101.25"}));
  EXPECT_NEAR(s.gridTopY, kRaised + (101.25 - 100.45) * 10 + 10, 1e-9);
}

// The left edge follows GridStartChainage (20, giving 1020) rather than the first row at 25. The
// horizontals again start one unit to its left.
TEST(ElevationGridTest, LeftEdgeAtTheGridStartChainage) {
  WorkingData w = GridData(25, 80);
  w.GridStartChainage = 20;
  Recorder r;
  DrawingState s = StateFor(w);
  WriteElevationGrid(w, s, r.dxf);
  const auto lines = OfType(Entities(r.lines), "LINE");
  EXPECT_DOUBLE_EQ(lines.front().X(), 1019);
  EXPECT_DOUBLE_EQ(lines.back().X(), 1020);
}

struct ChainageGridCase {
  const char* name;
  double first, last, step;
  double firstLine;
  int count;
};

class ChainageGridTest : public ::testing::TestWithParam<ChainageGridCase> {};

TEST_P(ChainageGridTest, VerticalsAtRoundChainages) {
  const auto& c = GetParam();
  WorkingData w = GridData(c.first, c.last);
  w.numbers.profileGridChainStep = c.step;
  // The text height sets the label placement: each label is centred on its vertical with a width
  // of h/2 per character, and stands 2h below the raised base line.
  w.options.textHeight = 2;
  Recorder r;
  DrawingState s = StateFor(w);
  WriteElevationGrid(w, s, r.dxf);
  // Both writers append to one recorder. The elevation grid's entities are counted so they can be
  // sliced off before checking the verticals.
  const std::size_t gridEntities = Entities(r.lines).size();
  WriteChainageGrid(w, s, r.dxf);
  const auto all = Entities(r.lines);
  const std::vector<Entity> chainage(all.begin() + static_cast<long>(gridEntities), all.end());
  const auto lines = OfType(chainage, "LINE");
  const auto texts = OfType(chainage, "TEXT");
  ASSERT_EQ(lines.size(), static_cast<std::size_t>(c.count));
  ASSERT_EQ(texts.size(), static_cast<std::size_t>(c.count));
  for (int k = 0; k < c.count; ++k) {
    const double chain = c.firstLine + c.step * k;
    const auto& line = lines[static_cast<std::size_t>(k)];
    const auto& text = texts[static_cast<std::size_t>(k)];
    EXPECT_DOUBLE_EQ(line.X(), 1000 + chain);
    EXPECT_DOUBLE_EQ(line.X2(), 1000 + chain);
    EXPECT_DOUBLE_EQ(line.Y(), kRaised);
    EXPECT_DOUBLE_EQ(line.Y2(), s.gridTopY);
    const std::string label = std::to_string(static_cast<int>(chain));
    EXPECT_EQ(text.Text(), label);
    EXPECT_DOUBLE_EQ(text.X(), 1000 + chain - static_cast<double>(label.size()) * 2 / 2);
    EXPECT_DOUBLE_EQ(text.Y(), kRaised - 4);
  }
}

// The first line is the chainage truncated to a multiple of the step toward zero: 25 gives 20 and
// -15 gives -10, not -20. The lines continue through the last chainage, so 0 to 247 gives 25 lines
// and 0 to 40 includes 40, giving 5.
INSTANTIATE_TEST_SUITE_P(
    Table, ChainageGridTest,
    ::testing::Values(ChainageGridCase{"from_zero", 0, 247, 10, 0, 25},
                      ChainageGridCase{"start_inside_a_step", 25, 80, 10, 20, 7},
                      ChainageGridCase{"negative_start_truncates_toward_zero", -15, 30, 10, -10, 5},
                      ChainageGridCase{"last_on_a_line", 0, 40, 10, 0, 5}),
    testing::CaseName<ChainageGridCase>);

// Labels from a fractional step go through the general form, so the line at 1.0 reads "1". The
// last line is at 1.0, because 1.1 lies past 1.05.
TEST(ChainageGridTest, FractionalStepLabelsInGeneralForm) {
  WorkingData w = GridData(0, 1.05);
  w.numbers.profileGridChainStep = 0.1L;
  Recorder r;
  DrawingState s = StateFor(w);
  WriteChainageGrid(w, s, r.dxf);
  std::vector<std::string> labels;
  for (const auto& t : OfType(Entities(r.lines), "TEXT")) labels.push_back(t.Text());
  EXPECT_EQ(labels, (std::vector<std::string>{"0", "0.1", "0.2", "0.3", "0.4", "0.5", "0.6", "0.7",
                                              "0.8", "0.9", "1"}));
}

// ---- Section stacking ------------------------------------------------------

/// A section 100 wide (left 50, right 50), elevations 100 to 104, lift 10:
/// its elevation grid has 7 lines, so each section takes 7 x 1 x 10 + 6 x 10.
WorkingData SectionData() {
  WorkingData w =
      MakeDrawingData({{0, 0, 100, "", 0}, {50, 2, 102, "E1", 1}, {100, 4, 104, "", 0}});
  // In section mode the horizontal extent comes from the left and right edges, 100 wide, rather
  // than from the row chainages.
  w.SectionMode = true;
  w.SectionLeftEdge = -50;
  w.SectionRightEdge = 50;
  return w;
}

TEST(SectionStackingTest, SectionsHangBelowEachOtherThenOpenANewColumn) {
  WorkingData w = SectionData();
  std::vector<std::pair<double, double>> origins;
  DrawingState s = StateFor(w);  // one sheet for all ten sections
  for (int section = 0; section < 10; ++section) {
    Recorder r;
    WriteElevationGrid(w, s, r.dxf);
    origins.emplace_back(static_cast<double>(s.originX), static_cast<double>(s.originY));
  }
  // Base lines at 500.001, then 130 - 0.001 lower each, until one would lie
  // more than 1000 below 500: the ninth opens a column 200 to the right.
  for (int k = 0; k < 8; ++k) {
    EXPECT_DOUBLE_EQ(origins[static_cast<std::size_t>(k)].first, 1000) << k;
    EXPECT_NEAR(origins[static_cast<std::size_t>(k)].second, 500.001 - k * (130 - 0.001), 1e-9)
        << k;
  }
  // The ninth section opens the new column at the raised top again. The tenth then hangs one
  // section, 129.999, below it.
  EXPECT_DOUBLE_EQ(origins[8].first, 1200);
  EXPECT_NEAR(origins[8].second, 500.001, 1e-12);
  EXPECT_DOUBLE_EQ(origins[9].first, 1200);
  EXPECT_NEAR(origins[9].second, 500.001 - 129.999, 1e-9);
}

// The first section used to be told from the others by the 0.001 raise left
// in the origin: where the raise is lost in the origin's rounding (a northing
// of 1e17 has steps of about 0.01), every section was drawn at the top, one
// over the other. The sheet now says itself whether a section stands on it.
TEST(SectionStackingTest, SecondSectionStacksEvenWhenTheRaiseIsLostInTheOrigin) {
  WorkingData w = SectionData();
  w.OriginY = w.OriginYAsRead = 1e17L;
  DrawingState s = StateFor(w);
  Recorder first;
  WriteElevationGrid(w, s, first.dxf);
  // Near 1e17 the spacing between long doubles is about 0.008, so adding 0.001 leaves the origin
  // unchanged.
  ASSERT_EQ(s.originY, 1e17L);  // the raise is lost
  Recorder second;
  WriteElevationGrid(w, s, second.dxf);
  // The tolerance of 0.05 allows for that coarse spacing. The second section must still stand
  // about one section height, 130, below the first.
  EXPECT_NEAR(static_cast<double>(1e17L - s.originY), 130, 0.05);
}

// Section mode takes sectionGridElevStep (2) over the profile step. With elevations 100 to 104,
// the labels are 100, 102 and 104, plus one more on top. The horizontals run from 999 to 1000 plus
// the section width of 100, and the layer switches to the section grid layer.
TEST(SectionStackingTest, SectionGridUsesTheSectionStepAndStartsAtTheLeftEnd) {
  WorkingData w = SectionData();
  w.GridStartChainage = 0;
  w.numbers.sectionGridElevStep = 2;
  w.numbers.profileGridElevStep = 1;
  Recorder r;
  DrawingState s = StateFor(w);
  WriteElevationGrid(w, s, r.dxf);
  const auto entities = Entities(r.lines);
  std::vector<std::string> labels;
  for (const auto& t : OfType(entities, "TEXT")) labels.push_back(t.Text());
  EXPECT_EQ(labels, (std::vector<std::string>{"100", "102", "104", "106"}));
  const auto lines = OfType(entities, "LINE");
  EXPECT_DOUBLE_EQ(lines.front().X(), 999);
  EXPECT_DOUBLE_EQ(lines.front().X2(), 1100);
  EXPECT_DOUBLE_EQ(lines.back().X(), 1000);
  for (const auto& e : entities) EXPECT_EQ(e.Layer(), "Grade_secao");
}

}  // namespace
}  // namespace perfil
