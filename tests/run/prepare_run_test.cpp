#include <gtest/gtest.h>

#include "base/error.h"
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

TEST(PrepareRun, UnknownSizeKeepsPreviousHeightAndStyle) {
  WorkingData w({10, 10});
  w.options.textSizeName = "2.0 mm";
  PrepareRun(w);
  EXPECT_EQ(w.options.textHeight, 0.0);
  EXPECT_EQ(w.options.textSizeName, "2.0 mm");
  w.options.textHeight = 3;
  w.options.textSizeName = "2MM";  // keys are compared exactly
  PrepareRun(w);
  EXPECT_EQ(w.options.textHeight, 3.0);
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
};

TEST(PrepareRun, RejectsUnusableOptionsNamingTheField) {
  const BadOption cases[] = {
      {false, "hScale", "abc"},
      {false, "vScale", "0"},
      {false, "vScale", ""},
      {false, "hScale", "1e4000"},
      {false, "profileGridElevStep", "0"},
      {false, "profileGridElevStep", "-1"},
      {false, "profileGridChainStep", "0"},
      {false, "startChainage", "x"},
      {true, "pointSpacing", "0"},
      {true, "pointSpacing", "-5"},
      {true, "pointSpacing", "0.000001"},  // cross lines past the capacity
      {true, "sectionGridElevStep", "0"},
      {true, "sectionGridDistStep", "-10"},
      {true, "leftWidth", "-1"},
      {true, "rightWidth", "nan"},
  };
  for (const auto& c : cases) {
    WorkingData w({100, 10});
    w.SectionMode = c.sections;
    SetRunOption(w.options, c.field, c.value);
    try {
      PrepareRun(w);
      ADD_FAILURE() << c.field << "=" << c.value << " accepted";
    } catch (const PerfilError& e) {
      EXPECT_EQ(e.kind(), ErrorKind::Options);
      EXPECT_NE(std::string(e.what()).find(c.field), std::string::npos) << e.what();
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
