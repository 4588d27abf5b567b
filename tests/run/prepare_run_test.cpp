#include <gtest/gtest.h>

#include "base/error.h"
#include "run/option_error.h"
#include "run/run_calculation.h"

namespace perfil {
namespace {

struct TextHeightCase {
  const char* hScale;
  const char* size;
  double textHeight;
};

TEST(PrepareRun, TextHeightIsScaleTimesPaperSize) {
  const TextHeightCase cases[] = {
      {"500", "2mm", 1.0}, {"1000", "1_5mm", 1.5}, {"250", "10mm", 2.5}, {"100", "4_5mm", 0.45}};
  for (const auto& c : cases) {
    WorkingData w({10, 10});
    w.options.hScale = c.hScale;
    w.options.textSizeName = c.size;
    PrepareRun(w);
    EXPECT_DOUBLE_EQ(w.options.textHeight, c.textHeight) << c.hScale << " " << c.size;
  }
}

// The spellings a user types for a size are read as its key, which is then
// also the drawing's text style.
TEST(PrepareRun, TextSizeSpellingsBecomeTheirKey) {
  const struct {
    const char* typed;
    const char* key;
    double textHeight;  // at 1/500
  } cases[] = {{"2_5mm", "2_5mm", 1.25}, {"2.5mm", "2_5mm", 1.25}, {"2,5mm", "2_5mm", 1.25},
               {"2.5", "2_5mm", 1.25},   {"2,5", "2_5mm", 1.25},   {"1,5", "1_5mm", 0.75},
               {"10", "10mm", 5.0},      {"3mm", "3mm", 1.5},      {" 4,5mm ", "4_5mm", 2.25}};
  for (const auto& c : cases) {
    WorkingData w({10, 10});
    w.options.textSizeName = c.typed;
    PrepareRun(w);
    EXPECT_EQ(w.options.textSizeName, c.key) << c.typed;
    EXPECT_DOUBLE_EQ(w.options.textHeight, c.textHeight) << c.typed;
  }
}

// Outside the table every text would get no height and the labels would
// vanish from the drawing: the run refuses, listing the sizes.
TEST(PrepareRun, AnyOtherTextSizeIsRefusedListingTheSizes) {
  for (const char* typed : {"2.0 mm", "2MM", "2.7mm", "11mm", "", "-2", "2e0", "mm", "0"}) {
    WorkingData w({10, 10});
    w.options.textSizeName = typed;
    try {
      PrepareRun(w);
      ADD_FAILURE() << "'" << typed << "' accepted";
    } catch (const OptionError& e) {
      EXPECT_EQ(e.problem(), OptionProblem::UnknownTextSize);
      EXPECT_EQ(e.option(), "textSizeName");
      EXPECT_EQ(e.text(), typed);
      const std::string what = e.what();
      EXPECT_EQ(what.rfind("textSizeName: ", 0), 0u) << what;
      EXPECT_NE(what.find("1mm, 1_5mm, 2mm, 2_5mm"), std::string::npos) << what;
      EXPECT_NE(what.find("10mm"), std::string::npos) << what;
    }
  }
}

TEST(PrepareRun, ExaggerationAndLabelRows) {
  WorkingData w({10, 10});
  w.options.hScale = "500";
  w.options.vScale = "50";
  PrepareRun(w);
  EXPECT_EQ(w.options.exaggeration, 10.0);
  EXPECT_EQ(w.options.labelRowCount, 3);  // stations, chainage, elevations by default

  w.options.drawStations = w.options.drawChainage = w.options.drawElevations = false;
  PrepareRun(w);
  EXPECT_EQ(w.options.labelRowCount, 0);
  w.options.drawStations = w.options.drawStationGaps = w.options.drawChainage =
      w.options.drawElevations = true;
  PrepareRun(w);
  EXPECT_EQ(w.options.labelRowCount, 4);
}

struct BadOption {
  bool sections;
  const char* field;
  const char* value;
  OptionProblem problem;
};

TEST(PrepareRun, RejectsUnusableOptionsNamingTheField) {
  const BadOption cases[] = {
      {false, "hScale", "abc", OptionProblem::NotANumber},
      {false, "vScale", "0", OptionProblem::Zero},
      {false, "vScale", "", OptionProblem::NotANumber},
      {false, "hScale", "1e5000", OptionProblem::NotANumber},  // beyond any range
      {false, "profileGridElevStep", "0", OptionProblem::NotPositive},
      {false, "profileGridElevStep", "-1", OptionProblem::NotPositive},
      {false, "profileGridElevStep", "0,5", OptionProblem::NotANumber},
      {false, "profileGridChainStep", "0", OptionProblem::NotPositive},
      {false, "startChainage", "x", OptionProblem::NotANumber},
      {true, "pointSpacing", "0", OptionProblem::NotPositive},
      {true, "pointSpacing", "-5", OptionProblem::NotPositive},
      {true, "pointSpacing", "0.000001", OptionProblem::TooManyPoints},  // past the capacity
      {true, "sectionGridElevStep", "0", OptionProblem::NotPositive},
      {true, "sectionGridDistStep", "-10", OptionProblem::NotPositive},
      {true, "leftWidth", "-1", OptionProblem::Negative},
      {true, "rightWidth", "nan", OptionProblem::NotANumber},
  };
  for (const auto& c : cases) {
    WorkingData w({100, 10});
    w.SectionMode = c.sections;
    SetRunOption(w.options, c.field, c.value);
    try {
      PrepareRun(w);
      ADD_FAILURE() << c.field << "=" << c.value << " accepted";
    } catch (const OptionError& e) {
      EXPECT_EQ(e.kind(), ErrorKind::Options);
      EXPECT_EQ(e.option(), c.field) << e.what();
      EXPECT_EQ(e.text(), c.value) << e.what();
      EXPECT_EQ(e.problem(), c.problem) << e.what();
      EXPECT_EQ(std::string(e.what()).rfind(std::string(c.field) + ": '", 0), 0u) << e.what();
    }
  }
}

TEST(PrepareRun, OptionsOfTheOtherModeAreNotChecked) {
  WorkingData w({10, 10});
  w.options.pointSpacing = "0";
  w.options.leftWidth = "x";
  EXPECT_NO_THROW(PrepareRun(w));  // profile mode ignores the section options
  w.SectionMode = true;
  w.options.leftWidth = "50";
  w.options.interpMode = 1;  // at triangle sides the point spacing is not used
  w.options.profileGridChainStep = "0";
  EXPECT_NO_THROW(PrepareRun(w));
}

}  // namespace
}  // namespace perfil

namespace perfil {
namespace {

// A horizontal scale that is a number but gives no exaggeration a drawing
// can use names both scales.
TEST(PrepareRun, UnusableExaggerationNamesBothScales) {
  WorkingData w({10, 10});
  w.options.hScale = "1e4000";  // within the 80-bit range, beyond the stored double
  try {
    PrepareRun(w);
    ADD_FAILURE() << "accepted";
  } catch (const OptionError& e) {
    EXPECT_EQ(e.problem(), OptionProblem::NoExaggeration);
    EXPECT_EQ(e.option(), "hScale / vScale");
    EXPECT_STREQ(e.what(), "hScale / vScale: '1e4000' / '50' is not a usable exaggeration");
  }
}

}  // namespace
}  // namespace perfil
