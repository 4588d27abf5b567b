/*
 * Checks the settings file that SaveSettings writes and LoadSettings reads: thirty lines, one per
 * stored option, each ended by CR LF. Stored turns options into the same thirty texts in file
 * order, so a load can be compared line for line with a file or with other options. With builds a
 * variant of the default file by 1-based line number. Each test gets a fresh scratch directory
 * through the SettingsFile fixture, and the parameterised tables cover the per-line load rules and
 * files of 29 or 30 lines.
 */
#include "data/options/settings_file.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "base/error.h"
#include "support/test_support.h"

namespace perfil {
namespace {

using perfil::testing::CrLf;
using perfil::testing::ReadBytes;
using perfil::testing::ScratchDir;
using perfil::testing::WriteBytes;
using Lines = std::vector<std::string>;

// The thirty lines SaveSettings writes for default RunOptions, in file order; file line n is
// kDefaultFile[n - 1], which is how With and the tables address it.
const Lines kDefaultFile = {"0",     "1",           "5",           "50",           "50",
                            "500",   "50",          "2mm",         "1",            "10",
                            "1",     "10",          "Perfil",      "Quadro_perfil", "Grade_perfil",
                            "1",     "4",           "252",         "Secao",        "Quadro_secao",
                            "Grade_secao", "1",     "4",           "252",          "1",
                            "1",     "1",           "1",           "0",
                            "0"};

/// Every field of the options that the file holds, as text, in file order.
Lines Stored(const RunOptions& o) {
  // Thirty entries matching kDefaultFile: two integer choices, the texts, then six checks as "1"
  // or "0". startChainage is not among them, so comparing Stored results ignores it.
  return {std::to_string(o.interpMode), std::to_string(o.reinterpMode), o.pointSpacing,
          o.leftWidth, o.rightWidth, o.hScale, o.vScale, o.textSizeName, o.profileGridElevStep,
          o.profileGridChainStep, o.sectionGridElevStep, o.sectionGridDistStep, o.profileLayer,
          o.profileFrameLayer, o.profileGridLayer, o.profileColor, o.profileFrameColor,
          o.profileGridColor, o.sectionLayer, o.sectionFrameLayer, o.sectionGridLayer,
          o.sectionColor, o.sectionFrameColor, o.sectionGridColor, o.drawStations ? "1" : "0",
          o.drawChainage ? "1" : "0", o.drawElevations ? "1" : "0",
          o.drawSectionsInPlan ? "1" : "0", o.drawStationGaps ? "1" : "0", o.writeTable ? "1" : "0"};
}

class SettingsFile : public ::testing::Test {
 protected:
  // dir_ is declared before file_ so it is constructed first; file_'s initializer calls
  // dir_.path(), and swapping the two members would read an unbuilt directory object.
  ScratchDir dir_;
  std::filesystem::path file_ = dir_.path() / "perfil.cfg";
};

TEST_F(SettingsFile, TheDefaultsAreWrittenAsThirtyCrLfLines) {
  SaveSettings(file_, RunOptions{});
  EXPECT_EQ(ReadBytes(file_), CrLf(kDefaultFile));
  // Besides the content, a save must leave no "perfil.cfg.tmp" beside the file.
  EXPECT_FALSE(std::filesystem::exists(dir_.path() / "perfil.cfg.tmp"));
}

TEST_F(SettingsFile, EveryLineRoundTrips) {
  RunOptions changed;
  changed.interpMode = 1;
  changed.reinterpMode = -1;
  changed.hScale = "1000";
  changed.vScale = " 1,5";  // texts are stored unchecked, as typed
  changed.textSizeName = "3_5mm";
  // An empty text and a byte outside ASCII must come back unchanged.
  changed.profileLayer = "";
  changed.sectionGridColor = "Cor \xE9";
  changed.drawStations = false;
  changed.drawStationGaps = true;
  changed.writeTable = true;
  // Set only to show that this field is not saved and comes back at its default.
  changed.startChainage = "120";
  SaveSettings(file_, changed);
  RunOptions loaded;
  const auto result = LoadSettings(file_, loaded);
  EXPECT_TRUE(result.fileExists);
  EXPECT_EQ(result.error, "");
  // kSettingsLineCount lines applied means the load read every line and stopped nowhere.
  EXPECT_EQ(result.linesApplied, kSettingsLineCount);
  EXPECT_EQ(Stored(loaded), Stored(changed));
  EXPECT_EQ(loaded.startChainage, "0");  // not in the file
}

TEST_F(SettingsFile, SavingReplacesTheWholeFile) {
  // 5000 bytes are longer than the thirty default lines, so any tail left after the save would
  // show in the comparison.
  WriteBytes(file_, std::string(5000, 'x'));
  SaveSettings(file_, RunOptions{});
  EXPECT_EQ(ReadBytes(file_), CrLf(kDefaultFile));
}

TEST_F(SettingsFile, NoFileLeavesTheDefaults) {
  RunOptions o;
  // A value other than the default, so the test can see that a missing file changes nothing.
  o.hScale = "123";
  const auto result = LoadSettings(file_, o);
  EXPECT_FALSE(result.fileExists);
  EXPECT_EQ(result.linesApplied, 0);
  EXPECT_EQ(o.hScale, "123");
}

// One table row: the lines to write, and the Stored texts expected after loading them into default
// options.
struct LoadCase {
  const char* name;
  Lines file;  ///< written with CR LF
  Lines expected;
};

// Takes the scratch file from SettingsFile and one LoadCase per instance.
class LoadRules : public SettingsFile, public ::testing::WithParamInterface<LoadCase> {};

TEST_P(LoadRules, ApplyTheWindowsRules) {
  WriteBytes(file_, CrLf(GetParam().file));
  RunOptions o;
  const auto result = LoadSettings(file_, o);
  EXPECT_EQ(result.error, "");
  EXPECT_EQ(Stored(o), GetParam().expected);
}

// Copies base and replaces each listed 1-based line; a line outside 1..base.size() indexes past
// the vector. Example: With({{1, "-7"}}) turns kDefaultFile[0] from "0" into "-7".
Lines With(std::initializer_list<std::pair<int, std::string>> changes, Lines base = kDefaultFile) {
  for (const auto& [line, text] : changes) base[static_cast<std::size_t>(line - 1)] = text;
  return base;
}

INSTANTIATE_TEST_SUITE_P(
    Table, LoadRules,
    ::testing::Values(
        LoadCase{"ChoicesClamped", With({{1, "-7"}, {2, "5"}}), With({{1, "-1"}, {2, "1"}})},
        LoadCase{"ChoiceNothingSelected", With({{1, "-1"}}), With({{1, "-1"}})},
        LoadCase{"IntegerWithWordsAndSign", With({{1, "  +1 Lados"}, {25, "0\tnao"}}),
                 With({{1, "1"}, {25, "0"}})},
        LoadCase{"CheckOtherThanOneClears", With({{25, "2"}, {26, "-1"}, {27, "01"}}),
                 With({{25, "0"}, {26, "0"}, {27, "1"}})},
        LoadCase{"UnknownSizeFallsBack", With({{8, "2.5mm"}}), With({{8, "2mm"}})},
        LoadCase{"SizeComparedExactly", With({{8, "10MM"}}), With({{8, "2mm"}})},
        LoadCase{"SizeWithBlankFallsBack", With({{8, "3mm "}}), With({{8, "2mm"}})},
        LoadCase{"KnownSizeKept", With({{8, "10mm"}}), With({{8, "10mm"}})},
        LoadCase{"TextsAsTheyAre", With({{6, " abc "}, {13, ""}, {3, "\t5"}}),
                 With({{6, " abc "}, {13, ""}, {3, "\t5"}})},
        LoadCase{"ShortFileGivesEmptyTextsAndZeros", Lines(kDefaultFile.begin(), kDefaultFile.begin() + 5),
                 With({{6, ""},  {7, ""},  {8, "2mm"}, {9, ""},  {10, ""}, {11, ""}, {12, ""},
                       {13, ""}, {14, ""}, {15, ""},   {16, ""}, {17, ""}, {18, ""}, {19, ""},
                       {20, ""}, {21, ""}, {22, ""},   {23, ""}, {24, ""}, {25, "0"}, {26, "0"},
                       {27, "0"}, {28, "0"}, {29, "0"}})},
        LoadCase{"EmptyFile", {},
                 With({{1, "0"},  {2, "0"},  {3, ""},  {4, ""},  {5, ""},  {6, ""},  {7, ""},
                       {8, "2mm"}, {9, ""},  {10, ""}, {11, ""}, {12, ""}, {13, ""}, {14, ""},
                       {15, ""}, {16, ""}, {17, ""}, {18, ""}, {19, ""}, {20, ""}, {21, ""},
                       {22, ""}, {23, ""}, {24, ""}, {25, "0"}, {26, "0"}, {27, "0"}, {28, "0"},
                       {29, "0"}})}),
    [](const auto& row) { return std::string(row.param.name); });

TEST_F(SettingsFile, BlankLinesBeforeAnIntegerAreSkipped) {
  // The skipped lines shift the rest: an integer line reads like a number, not a line.
  Lines lines = kDefaultFile;
  lines.insert(lines.begin() + 1, {"", "  "});
  lines.resize(kDefaultFile.size() - 1);
  WriteBytes(file_, CrLf(lines));
  RunOptions o;
  const auto result = LoadSettings(file_, o);
  EXPECT_EQ(result.error, "");
  EXPECT_EQ(o.reinterpMode, 1);
  EXPECT_EQ(o.pointSpacing, "5");
  EXPECT_FALSE(o.drawSectionsInPlan);  // the lines cut off the end read as 0
  EXPECT_FALSE(o.drawStationGaps);
  EXPECT_FALSE(o.writeTable);
}

// Line 30 (the table beside the drawing) came after the first 29. A file of
// an earlier version, 29 lines, reads as it always did with the table clear;
// a file written now begins with exactly the 29 lines that version wrote, so
// a reader of 29 lines takes the same values from it.
struct LengthCase {
  const char* name;
  Lines file;
  bool writeTable;
};

class FileLengths : public SettingsFile, public ::testing::WithParamInterface<LengthCase> {};

TEST_P(FileLengths, TheFirstTwentyNineLinesKeepTheirMeaning) {
  WriteBytes(file_, CrLf(GetParam().file));
  RunOptions o;
  // Preset to the opposite of the expected value, so the check proves the load set it rather than
  // leaving it alone.
  o.writeTable = !GetParam().writeTable;
  const auto result = LoadSettings(file_, o);
  EXPECT_EQ(result.error, "");
  EXPECT_EQ(o.writeTable, GetParam().writeTable);
  Lines first29 = Stored(o);
  // Drops writeTable, the thirtieth entry, leaving the 29 values that both versions share.
  first29.pop_back();
  EXPECT_EQ(first29, Lines(GetParam().file.begin(), GetParam().file.begin() + 29));
}

const Lines kEarlierFile = With({{1, "1"}, {6, "1000"}, {29, "1"}}, Lines(kDefaultFile.begin(), kDefaultFile.begin() + 29));

INSTANTIATE_TEST_SUITE_P(
    Table, FileLengths,
    ::testing::Values(LengthCase{"EarlierFileOfTwentyNine", kEarlierFile, false},
                      LengthCase{"EarlierFileWithTrailingBlankLines",
                                 [] {
                                   Lines l = kEarlierFile;
                                   l.insert(l.end(), {"", ""});
                                   return l;
                                 }(),
                                 false},
                      LengthCase{"ThirtyTableSet", With({{1, "1"}, {30, "1"}}), true},
                      LengthCase{"ThirtyTableClear", With({{6, "1000"}, {30, "0"}}), false}),
    [](const auto& row) { return std::string(row.param.name); });

TEST_F(SettingsFile, AFileWrittenNowBeginsWithWhatAnEarlierVersionWrote) {
  RunOptions o;
  o.hScale = "1000";
  o.drawStationGaps = true;
  o.writeTable = true;
  SaveSettings(file_, o);
  Lines earlier(kDefaultFile.begin(), kDefaultFile.begin() + 29);
  earlier[5] = "1000";
  earlier[28] = "1";
  EXPECT_EQ(ReadBytes(file_), CrLf(earlier) + "1\r\n");
}

TEST_F(SettingsFile, LfLineEndsReadLikeCrLf) {
  std::string bytes;
  for (const auto& l : kDefaultFile) bytes += l + "\n";
  WriteBytes(file_, bytes);
  RunOptions o;
  o.profileLayer = "x";
  LoadSettings(file_, o);
  EXPECT_EQ(Stored(o), kDefaultFile);
}

TEST_F(SettingsFile, ABadIntegerStopsLoadingThereAndNamesTheLine) {
  const Lines file = With({{2, "abc"}, {6, "999"}});
  WriteBytes(file_, CrLf(file));
  RunOptions o;
  o.interpMode = -1;
  const auto result = LoadSettings(file_, o);
  // The message gives the path, the 1-based file line and the text found there.
  EXPECT_EQ(result.error, file_.string() + ":2: expected an integer, found 'abc'");
  EXPECT_EQ(result.linesApplied, 1);
  EXPECT_EQ(o.interpMode, 0);     // line 1 was applied
  EXPECT_EQ(o.reinterpMode, 1);   // the rest keep their defaults
  EXPECT_EQ(o.hScale, "500");

  WriteBytes(file_, CrLf(With({{27, "1.0"}})));
  RunOptions later;
  later.drawElevations = false;
  EXPECT_EQ(LoadSettings(file_, later).error,
            file_.string() + ":27: expected an integer, found '1.0'");
  EXPECT_FALSE(later.drawElevations);
  EXPECT_EQ(later.sectionGridColor, "252");
}

TEST_F(SettingsFile, AValueWithALineBreakIsRefusedAndTheFileKept) {
  SaveSettings(file_, RunOptions{});
  RunOptions o;
  // An embedded CR LF would split the value into two file lines and shift every later one, so
  // SaveSettings throws.
  o.profileLayer = "Perfil\r\nNovo";
  EXPECT_THROW(SaveSettings(file_, o), PerfilError);
  // The file saved before keeps its bytes after the refused save.
  EXPECT_EQ(ReadBytes(file_), CrLf(kDefaultFile));
}

TEST_F(SettingsFile, AnUnwritableDirectoryIsAnOutputErrorNamingTheFile) {
  const auto missing = dir_.path() / "no-such-dir" / "perfil.cfg";
  try {
    SaveSettings(missing, RunOptions{});
    // Reached only when SaveSettings returns without throwing.
    FAIL() << "no error";
  } catch (const PerfilError& e) {
    EXPECT_EQ(e.kind(), ErrorKind::Output);
    EXPECT_EQ(e.file(), missing.string());
  }
}

TEST(TextSizeItems, TheFourteenItemsExactly) {
  for (const char* item : {"1mm", "1_5mm", "2mm", "2_5mm", "3mm", "3_5mm", "4mm", "4_5mm", "5mm",
                           "6mm", "7mm", "8mm", "9mm", "10mm"}) {
    EXPECT_TRUE(IsTextSizeItem(item)) << item;
  }
  // Matching is exact: a dot instead of the underscore, upper case, a leading blank, an unlisted
  // size or a bare number are all refused.
  for (const char* other : {"", "1.5mm", "2MM", " 2mm", "11mm", "2"}) {
    EXPECT_FALSE(IsTextSizeItem(other)) << other;
  }
}

}  // namespace
}  // namespace perfil
