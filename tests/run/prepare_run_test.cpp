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

// The spellings a user types for a size are read as its key, which is then
// also the drawing's text style.
TEST(PrepareRun, TextSizeSpellingsBecomeTheirKey) {
  const struct {
    const char* typed;
    const char* key;
    double textHeight;  // at 1/500
  } cases[] = {{"2_5mm", "2_5mm", 1.25}, {"2.5mm", "2_5mm", 1.25}, {"2,5mm", "2_5mm", 1.25},
               {"2.5", "2_5mm", 1.25},   {"2,5", "2_5mm", 1.25},   {"1,5", "1_5mm", 0.75},
               {"10", "10mm", 5.0},      {"3mm", "3mm", 1.5},      {" 4,5mm ", "4_5mm", 2.25},
               // As the window's size list shows them.
               {"2,5 mm", "2_5mm", 1.25}, {"2.5 mm", "2_5mm", 1.25}, {"2.0 mm", "2mm", 1.0}};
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
  for (const char* typed : {"2.7 mm", "2MM", "2.7mm", "11mm", "", "-2", "2e0", "mm", "0"}) {
    WorkingData w({10, 10});
    w.options.textSizeName = typed;
    try {
      PrepareRun(w);
      ADD_FAILURE() << "'" << typed << "' accepted";
    } catch (const PerfilError& e) {
      EXPECT_EQ(e.fault(), Fault::UnknownTextSize);
      EXPECT_EQ(e.option(), "textSizeName");
      EXPECT_EQ(e.value(), typed);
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
  Fault problem;
};

TEST(PrepareRun, RejectsUnusableOptionsNamingTheField) {
  const BadOption cases[] = {
      {false, "hScale", "abc", Fault::NotANumber},
      {false, "vScale", "0", Fault::Zero},
      {false, "vScale", "", Fault::NotANumber},
      {false, "hScale", "1e5000", Fault::NotANumber},  // beyond any range
      {false, "profileGridElevStep", "0", Fault::NotPositive},
      {false, "profileGridElevStep", "-1", Fault::NotPositive},
      {false, "profileGridElevStep", "0,5", Fault::NotANumber},
      {false, "profileGridChainStep", "0", Fault::NotPositive},
      {false, "startChainage", "x", Fault::NotANumber},
      {true, "pointSpacing", "0", Fault::NotPositive},
      {true, "pointSpacing", "-5", Fault::NotPositive},
      {true, "pointSpacing", "0.5", Fault::TooManyPoints},  // 203 points, past the capacity of 100
      {true, "sectionGridElevStep", "0", Fault::NotPositive},
      {true, "sectionGridDistStep", "-10", Fault::NotPositive},
      {true, "leftWidth", "-1", Fault::Negative},
      {true, "rightWidth", "nan", Fault::NotANumber},
      // Scales that are not positive, or beyond any map.
      {false, "hScale", "-500", Fault::NotPositive},
      {false, "hScale", "0", Fault::NotPositive},
      {false, "vScale", "-50", Fault::NotPositive},
      {false, "hScale", "0.5", Fault::OutOfRange},
      {false, "hScale", "2000000", Fault::OutOfRange},
      {true, "vScale", "0.05", Fault::OutOfRange},
      {true, "vScale", "1e7", Fault::OutOfRange},
      // Spacings that would label or sample the same places twice, or
      // leave nothing to see.
      {false, "profileGridElevStep", "0.001", Fault::OutOfRange},
      {false, "profileGridChainStep", "1e6", Fault::OutOfRange},
      {true, "sectionGridElevStep", "0.005", Fault::OutOfRange},
      {true, "sectionGridDistStep", "200000", Fault::OutOfRange},
      {true, "pointSpacing", "0.001", Fault::OutOfRange},
      {true, "leftWidth", "20000", Fault::OutOfRange},
      {false, "startChainage", "2e9", Fault::OutOfRange},
      {false, "startChainage", "-1e10", Fault::OutOfRange},
      // Layer names a drawing cannot hold.
      {false, "profileLayer", "", Fault::LayerNameEmpty},
      {false, "profileFrameLayer", "a<b", Fault::LayerNameChar},
      {false, "profileGridLayer", "a/b", Fault::LayerNameChar},
      {false, "profileLayer", "a\\b", Fault::LayerNameChar},
      {false, "profileLayer", "\"x\"", Fault::LayerNameChar},
      {false, "profileLayer", "c:d", Fault::LayerNameChar},
      {false, "profileLayer", "a;b", Fault::LayerNameChar},
      {false, "profileLayer", "a?", Fault::LayerNameChar},
      {false, "profileLayer", "a*", Fault::LayerNameChar},
      {false, "profileLayer", "a|b", Fault::LayerNameChar},
      {false, "profileLayer", "a=b", Fault::LayerNameChar},
      {false, "profileLayer", "a`b", Fault::LayerNameChar},
      {false, "profileLayer", "a>b", Fault::LayerNameChar},
      {false, "profileLayer", "tab\there", Fault::LayerNameChar},
      {false, "profileLayer", "del\x7F", Fault::LayerNameChar},
      {true, "sectionLayer", "", Fault::LayerNameEmpty},
      {true, "sectionFrameLayer", "x?", Fault::LayerNameChar},
      {true, "sectionGridLayer", "\x01", Fault::LayerNameChar},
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
      EXPECT_EQ(e.option(), c.field) << e.what();
      EXPECT_EQ(e.value(), c.value) << e.what();
      EXPECT_EQ(e.fault(), c.problem) << e.what();
      EXPECT_EQ(std::string(e.what()).rfind(std::string(c.field) + ": ", 0), 0u) << e.what();
      if (c.problem == Fault::OutOfRange) {
        EXPECT_FALSE(e.low().empty());
        EXPECT_FALSE(e.high().empty());
        EXPECT_NE(std::string(e.what()).find(e.low() + " to " + e.high()), std::string::npos);
      }
    }
  }
}

TEST(PrepareRun, ALayerNameOfMoreThan255CharactersIsRefused) {
  WorkingData w({10, 10});
  w.options.profileGridLayer = std::string(255, 'L');
  EXPECT_NO_THROW(PrepareRun(w));
  w.options.profileGridLayer += 'L';
  try {
    PrepareRun(w);
    ADD_FAILURE() << "accepted";
  } catch (const PerfilError& e) {
    EXPECT_EQ(e.fault(), Fault::LayerNameLong);
    EXPECT_EQ(e.option(), "profileGridLayer");
    EXPECT_EQ(e.limit(), 255);
  }
}

// Unusual values that still draw something sound stay accepted.
TEST(PrepareRun, UnusualButSoundValuesAreAccepted) {
  const struct {
    bool sections;
    const char* field;
    const char* value;
  } cases[] = {
      {false, "startChainage", "-1500.25"},  // a line that starts before its zero
      {false, "startChainage", "1e9"},
      {true, "leftWidth", "0"},  // a section on one side of the line only
      {true, "rightWidth", "0"},
      {false, "hScale", "1"},
      {false, "hScale", "1000000"},
      {false, "vScale", "0.1"},  // what the scale link gives a horizontal 1
      {false, "hScale", "12.5"},
      {false, "profileGridElevStep", "0.01"},
      {false, "profileGridChainStep", "100000"},
      {true, "pointSpacing", "0.25"},
      {false, "profileLayer", "Terreno natural (2024) - a,b & c's #1"},
      {false, "profileLayer", "Perfil_\xE1rea"},  // Windows-1252 letters
  };
  for (const auto& c : cases) {
    WorkingData w({100000, 10});
    w.SectionMode = c.sections;
    SetRunOption(w.options, c.field, c.value);
    EXPECT_NO_THROW(PrepareRun(w)) << c.field << "=" << c.value;
  }
}

TEST(PrepareRun, OptionsOfTheOtherModeAreNotChecked) {
  WorkingData w({10, 10});
  w.options.pointSpacing = "0";
  w.options.leftWidth = "x";
  w.options.sectionLayer = "";
  EXPECT_NO_THROW(PrepareRun(w));  // profile mode ignores the section options
  w.SectionMode = true;
  w.options.leftWidth = "50";
  w.options.interpMode = 1;  // at triangle sides the point spacing is not used
  w.options.profileGridChainStep = "0";
  w.options.sectionLayer = "Secao";
  w.options.profileLayer = "a/b";
  EXPECT_NO_THROW(PrepareRun(w));
}

}  // namespace
}  // namespace perfil

namespace perfil {
namespace {

// A horizontal scale beyond any map is refused as the horizontal scale's own
// fault, before the vertical scale (which the window derives from it) is read.
TEST(PrepareRun, AHorizontalScaleBeyondAnyMapNamesTheHorizontalScale) {
  WorkingData w({10, 10});
  w.options.hScale = "1e4000";  // within the 80-bit range, beyond the stored double
  w.options.vScale = "1e3999";
  try {
    PrepareRun(w);
    ADD_FAILURE() << "accepted";
  } catch (const PerfilError& e) {
    EXPECT_EQ(e.fault(), Fault::OutOfRange);
    EXPECT_EQ(e.option(), "hScale");
    EXPECT_STREQ(e.what(), "hScale: '1e4000' is outside the range 1 to 1000000");
  }
}

}  // namespace
}  // namespace perfil
