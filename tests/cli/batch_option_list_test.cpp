/*
 * Checks three views of the option table. The help text from BatchUsageText must name every
 * OptionTable entry with its default and fit in eighty columns. SettingsListing must give a header
 * line plus one line per option, holding name, value, default and meaning, with the meaning in one
 * column. Through BatchMain, --list-settings must read perfil.cfg, apply each --set on top and
 * print without drawing. The helpers split the printed text into lines, then into words, and index
 * lines by their first word.
 */
#include <gtest/gtest.h>

#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "cli/batch_args.h"
#include "cli/batch_option_list.h"
#include "cli/batch_run.h"
#include "data/options/option_table.h"
#include "data/options/settings_file.h"
#include "support/test_support.h"

namespace perfil::cli {
namespace {

using perfil::testing::ScratchDir;
using Captured = perfil::testing::CapturedStream;

// getline drops each '\n' and keeps a last line that has none; any '\r' stays on its line.
std::vector<std::string> SplitLines(const std::string& text) {
  std::vector<std::string> lines;
  std::istringstream in(text);
  for (std::string line; std::getline(in, line);) lines.push_back(line);
  return lines;
}

// Any whitespace splits words, so a quoted value with a space, such as 'Meu perfil', comes back as
// two words.
std::vector<std::string> Words(const std::string& line) {
  std::vector<std::string> words;
  std::istringstream in(line);
  for (std::string word; in >> word;) words.push_back(word);
  return words;
}

// The listing's lines by their first word, the option's name.
std::map<std::string, std::string> ByName(const std::string& listing) {
  // Blank lines are skipped; a first word seen twice fails the expectation below and keeps the
  // line that came first.
  std::map<std::string, std::string> lines;
  for (const std::string& line : SplitLines(listing)) {
    const auto words = Words(line);
    if (words.empty()) continue;
    EXPECT_TRUE(lines.emplace(words[0], line).second) << words[0];
  }
  return lines;
}

TEST(OptionHelp, NamesEveryOptionWithItsDefaultInEightyColumns) {
  const std::string help = BatchUsageText();
  for (const OptionSpec& option : OptionTable()) {
    // An option's entry may be followed by a space, with the meaning on the same line, or by a
    // newline, with the meaning wrapped below it.
    const std::string entry = "\n  " + std::string(option.name) + "=" +
                              std::string(option.defaultText) + " ";
    const std::string alone = "\n  " + std::string(option.name) + "=" +
                              std::string(option.defaultText) + "\n";
    EXPECT_TRUE(help.find(entry) != std::string::npos || help.find(alone) != std::string::npos)
        << option.name;
    // The first words of the meaning follow (possibly on the next line).
    const std::string start(option.meaning.substr(0, option.meaning.find(' ')));
    EXPECT_NE(help.find(start), std::string::npos) << option.name;
  }
  // Every line, usage lines included, must be at most eighty bytes.
  for (const std::string& line : SplitLines(help)) EXPECT_LE(line.size(), 80u) << line;
}

TEST(SettingsListingTest, OneLinePerOptionWithValueDefaultAndMeaning) {
  RunOptions options;
  options.hScale = "1000";
  options.profileLayer = "Meu perfil";
  options.sectionLayer = "Se\xE7\xE3o";  // Windows-1252 bytes, shown in UTF-8
  options.profileColor = "";
  options.drawStationGaps = true;
  const std::string listing = SettingsListing(options);
  const auto lines = ByName(listing);
  // One line per OptionTable entry plus the header line, whose first word is "name".
  ASSERT_EQ(lines.size(), OptionTable().size() + 1) << listing;
  EXPECT_EQ(Words(lines.at("name")), (std::vector<std::string>{"name", "value", "default",
                                                                "meaning"}));
  struct Row {
    const char* name;
    std::vector<std::string> firstWords;  // name, value, default, first word of the meaning
  };
  // profileLayer has five leading words because its value is quoted and holds a space; the empty
  // profileColor shows as ''; the default of sectionLayer is plain "Secao".
  const Row rows[] = {
      {"hScale", {"hScale", "1000", "500", "horizontal"}},
      {"vScale", {"vScale", "50", "50", "vertical"}},
      {"profileLayer", {"profileLayer", "'Meu", "perfil'", "Perfil", "profile:"}},
      {"sectionLayer", {"sectionLayer", "Se\xC3\xA7\xC3\xA3o", "Secao", "sections:"}},
      {"profileColor", {"profileColor", "''", "1", "profile:"}},
      {"drawStationGaps", {"drawStationGaps", "1", "0", "profile:"}},
      {"interpMode", {"interpMode", "0", "0", "where"}},
  };
  for (const Row& row : rows) {
    const auto words = Words(lines.at(row.name));
    ASSERT_GE(words.size(), row.firstWords.size()) << row.name;
    // Only the leading words are compared; the rest of the meaning may run on. The cast to long
    // makes the iterator offset signed.
    EXPECT_EQ(std::vector<std::string>(words.begin(), words.begin() + static_cast<long>(
                                                                          row.firstWords.size())),
              row.firstWords)
        << lines.at(row.name);
  }
  // The meaning column starts at the same place on every line.
  const std::size_t column = lines.at("name").find("meaning");
  for (const OptionSpec& option : OptionTable()) {
    // The two multi-byte letters of that line's value push its meaning to the right in bytes, so
    // its find would not land on the column.
    if (option.name == "sectionLayer") continue;  // two bytes per letter in UTF-8
    EXPECT_EQ(lines.at(std::string(option.name)).find(option.meaning), column) << option.name;
  }
}

// An exchange directory with a settings file, and --list-settings run in it.
struct ListRun {
  // The string_view in args points into dirArg, which lives until BatchMain returns; extra
  // arguments go after --list-settings and --dir.
  int Run(std::vector<std::string_view> extra) {
    const std::string dirArg = "--dir=" + dir.path().string();
    std::vector<std::string_view> args{"--list-settings", dirArg};
    args.insert(args.end(), extra.begin(), extra.end());
    return BatchMain(args, BatchStreams{out.file(), err.file(), false});
  }
  ScratchDir dir;
  Captured out, err;
};

TEST(ListSettingsTest, ShowsTheSettingsFileThenTheOverrides) {
  ListRun run;
  RunOptions saved;
  saved.hScale = "1000";
  saved.vScale = "100";
  // perfil.cfg holds hScale 1000 and vScale 100; hScale is not overridden below, so its 1000 must
  // come from the file.
  SaveSettings(run.dir.path() / "perfil.cfg", saved);
  // Both forms of --set are used, "--set X" and "--set=X"; the file's vScale of 100 is expected to
  // give way to 20.
  EXPECT_EQ(run.Run({"--set", "vScale=20", "--set=textSizeName=3mm"}), kExitDone) << run.err.Text();
  const auto lines = ByName(run.out.Text());
  EXPECT_EQ(Words(lines.at("hScale"))[1], "1000");
  EXPECT_EQ(Words(lines.at("vScale"))[1], "20");
  EXPECT_EQ(Words(lines.at("textSizeName"))[1], "3mm");
  // The third word is the default, "2mm", which the override leaves alone.
  EXPECT_EQ(Words(lines.at("textSizeName"))[2], "2mm");
  EXPECT_EQ(run.err.Text(), "");
  // Nothing is drawn and nothing is written.
  EXPECT_FALSE(std::filesystem::exists(run.dir.path() / "perfil.DXF"));
}

TEST(ListSettingsTest, WithoutSettingsFileShowsTheDefaults) {
  ListRun run;
  EXPECT_EQ(run.Run({}), kExitDone) << run.err.Text();
  const auto lines = ByName(run.out.Text());
  for (const OptionSpec& option : OptionTable()) {
    const auto words = Words(lines.at(std::string(option.name)));
    // With no perfil.cfg, each option's value, its second word, equals its default, its third.
    EXPECT_EQ(words[1], words[2]) << option.name;
  }
}

TEST(ListSettingsTest, MisspeltOverrideNamesTheClosestOption) {
  struct Case {
    std::vector<std::string_view> args;
    const char* err;
  };
  // "hScal" is one letter short and "profilelayer" differs only in case, and both get a
  // suggestion; "colour" gets none.
  const Case cases[] = {
      {{"--set", "hScal=1000"},
       "perfil-batch: --set: unknown option 'hScal'; did you mean 'hScale'?\n"},
      {{"--set", "profilelayer=X"},
       "perfil-batch: --set: unknown option 'profilelayer'; did you mean 'profileLayer'?\n"},
      {{"--set", "colour=1"}, "perfil-batch: --set: unknown option 'colour'\n"},
  };
  for (const Case& c : cases) {
    ListRun run;
    EXPECT_EQ(run.Run(c.args), kExitUsage);
    EXPECT_EQ(run.err.Text(), c.err);
    // A refused --set prints nothing on stdout, not even part of the listing.
    EXPECT_EQ(run.out.Text(), "");
  }
}

}  // namespace
}  // namespace perfil::cli
