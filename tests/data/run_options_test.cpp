/*
 * Tests access to RunOptions by name. RunOptionNames lists the 33 settable fields, with the three
 * that the settings file does not keep last. GetRunOption and SetRunOption read and write a field
 * as text through those names. ConvertOptionReal turns an option's text into a long double. Every
 * error checked is a PerfilError, and those whose kind is checked are of kind Options, with what()
 * beginning with the option name.
 */
#include "data/options/run_options.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "base/error.h"

namespace perfil {
namespace {

TEST(RunOptionNames, EverySettableFieldOnceAndNoDerivedOne) {
  const auto& names = RunOptionNames();
  EXPECT_EQ(names.size(), 33u);
  EXPECT_EQ(names.front(), "interpMode");
  // The options perfil.cfg does not keep come last.
  EXPECT_EQ(names[30], "startChainage");
  EXPECT_EQ(names.back(), "spiralTolerance");
  // Values derived by the run must never be listed as settable.
  for (const char* derived : {"textHeight", "exaggeration", "labelRowCount"}) {
    EXPECT_EQ(std::count(names.begin(), names.end(), derived), 0) << derived;
  }
}

// A fresh RunOptions holds the defaults. Writing back the text read from each field and reading it
// again must give the same text, so get and set share one text form per field.
TEST(RunOptions, EveryNameReadsItsDefaultAndRoundTrips) {
  const RunOptions defaults;
  EXPECT_EQ(GetRunOption(defaults, "interpMode"), "0");
  EXPECT_EQ(GetRunOption(defaults, "reinterpMode"), "1");
  EXPECT_EQ(GetRunOption(defaults, "hScale"), "500");
  EXPECT_EQ(GetRunOption(defaults, "sectionGridLayer"), "Grade_secao");
  EXPECT_EQ(GetRunOption(defaults, "drawStations"), "1");
  EXPECT_EQ(GetRunOption(defaults, "drawStationGaps"), "0");
  RunOptions copy;
  for (const auto name : RunOptionNames()) {
    SetRunOption(copy, name, GetRunOption(defaults, name));
    EXPECT_EQ(GetRunOption(copy, name), GetRunOption(defaults, name)) << name;
  }
}

// Integer fields take negative values such as -1, and boolean fields take "1" and "0".
TEST(RunOptions, SetsEachKindOfField) {
  RunOptions o;
  SetRunOption(o, "interpMode", "1");
  SetRunOption(o, "reinterpMode", "-1");
  // No trimming or conversion happens here: the padded text with a decimal comma is stored
  // unchanged.
  SetRunOption(o, "vScale", " 12,5 ");  // texts are kept as typed; the run converts them
  SetRunOption(o, "profileLayer", "Perfil Novo");
  SetRunOption(o, "drawStationGaps", "1");
  SetRunOption(o, "drawChainage", "0");
  EXPECT_EQ(o.interpMode, 1);
  EXPECT_EQ(o.reinterpMode, -1);
  EXPECT_EQ(o.vScale, " 12,5 ");
  EXPECT_EQ(o.profileLayer, "Perfil Novo");
  EXPECT_TRUE(o.drawStationGaps);
  EXPECT_FALSE(o.drawChainage);
}

// A derived field is refused with its own message rather than as unknown. interpMode allows 0 or
// 1, and booleans list 1 before 0 in their message. The whole message must match what() exactly.
TEST(RunOptions, BadNamesAndValuesAreOptionErrors) {
  const struct {
    const char* name;
    const char* value;
    const char* message;
  } cases[] = {
      {"nope", "1", "unknown option 'nope'"},
      {"textHeight", "1", "textHeight: derived by the run; it cannot be set"},
      {"labelRowCount", "2", "labelRowCount: derived by the run; it cannot be set"},
      {"interpMode", "2", "interpMode: '2' is not a valid value; expected 0 or 1"},
      {"interpMode", "x", "interpMode: 'x' is not a valid value; expected 0 or 1"},
      {"drawStations", "yes", "drawStations: 'yes' is not a valid value; expected 1 or 0"},
      {"drawStations", "2", "drawStations: '2' is not a valid value; expected 1 or 0"},
  };
  for (const auto& c : cases) {
    RunOptions o;
    try {
      SetRunOption(o, c.name, c.value);
      ADD_FAILURE() << c.name << " accepted " << c.value;
    } catch (const PerfilError& e) {
      EXPECT_EQ(e.kind(), ErrorKind::Options);
      EXPECT_STREQ(e.what(), c.message);
    }
  }
  // Reading a derived name is refused as well.
  EXPECT_THROW(GetRunOption(RunOptions{}, "exaggeration"), PerfilError);
}

// Unlike SetRunOption, conversion trims blanks and tabs. A decimal point, a sign and an exponent
// are accepted.
TEST(ConvertOptionReal, BlanksAroundAreIgnoredAndTheSeparatorIsAPoint) {
  EXPECT_EQ(ConvertOptionReal("500", "hScale"), 500.0L);
  EXPECT_EQ(ConvertOptionReal("  1.5\t", "pointSpacing"), 1.5L);
  EXPECT_EQ(ConvertOptionReal("+2e1", "leftWidth"), 20.0L);
  EXPECT_EQ(ConvertOptionReal("-0.25", "startChainage"), -0.25L);
}

// Empty or all-blank text, a decimal comma, a unit, inf, nan, hex and an exponent out of range all
// fail. Each refusal carries the option name, Fault::NotANumber and a reason quoting the text, and
// what() is the name, a colon and that reason.
TEST(ConvertOptionReal, ATextThatIsNotANumberNamesTheFieldAndTheText) {
  for (const char* bad : {"", " ", "abc", "1,5", "12 m", "inf", "nan", "0x10", "1e99999"}) {
    try {
      ConvertOptionReal(bad, "vScale");
      ADD_FAILURE() << "accepted '" << bad << "'";
    } catch (const PerfilError& e) {
      EXPECT_EQ(e.kind(), ErrorKind::Options);
      EXPECT_EQ(e.reason(), "'" + std::string(bad) + "' is not a valid floating point value");
      EXPECT_EQ(e.option(), "vScale");
      EXPECT_EQ(e.fault(), Fault::NotANumber);
      EXPECT_EQ(std::string(e.what()), "vScale: " + e.reason());
    }
  }
}

}  // namespace
}  // namespace perfil
