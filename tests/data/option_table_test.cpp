#include "data/options/option_table.h"

#include <gtest/gtest.h>

#include <set>
#include <string>

namespace perfil {
namespace {

TEST(OptionTable, NamesAreUniqueAndEveryFieldIsListedOnce) {
  std::set<std::string_view> names;
  for (const OptionSpec& o : OptionTable()) {
    EXPECT_TRUE(names.insert(o.name).second) << o.name;
    EXPECT_FALSE(o.meaning.empty()) << o.name;
    EXPECT_EQ(FindOption(o.name), &o);
  }
  EXPECT_EQ(names.size(), 33u);
  EXPECT_EQ(FindOption("hscale"), nullptr);  // names are exact
  EXPECT_EQ(FindOption("textHeight"), nullptr);  // derived by the run, not an option
}

TEST(OptionTable, SettingsLinesRunOneToThirtyInTableOrderThenTheUnkeptOnes) {
  int expected = 1;
  bool unkept = false;
  for (const OptionSpec& o : OptionTable()) {
    if (o.settingsLine == 0) {
      unkept = true;
      continue;
    }
    EXPECT_FALSE(unkept) << o.name << " is kept after an unkept option";
    EXPECT_EQ(o.settingsLine, expected++) << o.name;
  }
  EXPECT_EQ(expected, 31);
}

// The settings file of a fresh installation, line by line.
TEST(OptionTable, DefaultsAreTheWindowsDefaults) {
  const char* const fileDefaults[] = {
      "0", "1", "5", "50", "50", "500", "50", "2mm", "1", "10", "1", "10", "Perfil", "Quadro_perfil",
      "Grade_perfil", "1", "4", "252", "Secao", "Quadro_secao", "Grade_secao", "1", "4", "252",
      "1", "1", "1", "1", "0", "0"};
  const RunOptions defaults;
  for (const OptionSpec& o : OptionTable()) {
    // Not kept in the file: the chainage starts at 0, a LandXML line has a
    // station every 20 m and spirals within a millimetre.
    const std::string unkept = o.name == "stationInterval"   ? "20"
                               : o.name == "spiralTolerance" ? "0.001"
                                                             : "0";
    const std::string expected = o.settingsLine ? fileDefaults[o.settingsLine - 1] : unkept;
    EXPECT_EQ(o.defaultText, expected) << o.name;
    EXPECT_EQ(OptionText(defaults, o), expected) << o.name;
  }
}

TEST(OptionTable, KindsAndLines) {
  EXPECT_EQ(FindOption("writeTable")->settingsLine, 30);
  EXPECT_EQ(FindOption("textSizeName")->kind, OptionKind::Size);
  EXPECT_EQ(FindOption("profileColor")->kind, OptionKind::Text);
  EXPECT_EQ(FindOption("leftWidth")->kind, OptionKind::Number);
}

}  // namespace
}  // namespace perfil
