#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "cli/batch_args.h"

namespace perfil::cli {
namespace {

BatchOptions Parse(const std::vector<std::string_view>& args) { return ParseBatchArgs(args); }

template <typename Case>
std::string CaseName(const ::testing::TestParamInfo<Case>& param) {
  return param.param.name;
}

struct GoodCase {
  const char* name;
  std::vector<std::string_view> args;
  std::string dir;
  bool sections;
  std::vector<std::pair<std::string, std::string>> sets;
  std::optional<std::string> out;
  bool exhaustive;
  bool help;
};

class GoodArgs : public ::testing::TestWithParam<GoodCase> {};

TEST_P(GoodArgs, ParseToOptions) {
  const GoodCase& c = GetParam();
  const BatchOptions o = Parse(c.args);
  EXPECT_EQ(o.dir, std::filesystem::path(c.dir));
  EXPECT_EQ(o.sections, c.sections);
  EXPECT_EQ(o.sets, c.sets);
  EXPECT_EQ(o.out.has_value(), c.out.has_value());
  if (o.out && c.out) {
    EXPECT_EQ(*o.out, std::filesystem::path(*c.out));
  }
  EXPECT_EQ(o.exhaustive, c.exhaustive);
  EXPECT_EQ(o.help, c.help);
}

INSTANTIATE_TEST_SUITE_P(
    Table, GoodArgs,
    ::testing::Values(
        GoodCase{"nothing_is_the_default_profile_run", {}, "", false, {}, {}, false, false},
        GoodCase{"dir", {"--dir", "/tmp/v"}, "/tmp/v", false, {}, {}, false, false},
        GoodCase{"dir_with_equals", {"--dir=/tmp/v"}, "/tmp/v", false, {}, {}, false, false},
        GoodCase{"sections", {"--sections"}, "", true, {}, {}, false, false},
        GoodCase{"sets_keep_their_order",
                 {"--set", "hScale=1000", "--set=vScale=100", "--set", "hScale=250"},
                 "",
                 false,
                 {{"hScale", "1000"}, {"vScale", "100"}, {"hScale", "250"}},
                 {},
                 false,
                 false},
        GoodCase{"value_may_hold_equals_and_blanks",
                 {"--set", "profileLayer=a=b c"}, "", false, {{"profileLayer", "a=b c"}}, {},
                 false, false},
        GoodCase{"empty_value_is_an_empty_text",
                 {"--set", "profileLayer="}, "", false, {{"profileLayer", ""}}, {}, false, false},
        GoodCase{"utf8_value_becomes_windows_1252",
                 {"--set", "sectionLayer=Se\xC3\xA7\xC3\xA3o"}, "", false,
                 {{"sectionLayer", "Se\xE7\xE3o"}}, {}, false, false},
        GoodCase{"decimal_comma_in_numbers_only",
                 {"--set", "hScale=12,5", "--set", "profileGridElevStep=0,5", "--set",
                  "profileLayer=a,b", "--set", "textSizeName=2,5"},
                 "", false,
                 {{"hScale", "12.5"}, {"profileGridElevStep", "0.5"}, {"profileLayer", "a,b"},
                  {"textSizeName", "2,5"}},
                 {}, false, false},
        GoodCase{"out", {"--out", "x/p.dxf"}, "", false, {}, "x/p.dxf", false, false},
        GoodCase{"exhaustive", {"--exhaustive"}, "", false, {}, {}, true, false},
        GoodCase{"help", {"--help"}, "", false, {}, {}, false, true},
        GoodCase{"short_help", {"-h"}, "", false, {}, {}, false, true},
        GoodCase{"all_together",
                 {"--sections", "--dir", "d", "--out=o.dxf", "--exhaustive", "--set", "a=1"},
                 "d", true, {{"a", "1"}}, "o.dxf", true, false}),
    CaseName<GoodCase>);

struct BadCase {
  const char* name;
  std::vector<std::string_view> args;
  const char* message;  // part of the error text
};

class BadArgs : public ::testing::TestWithParam<BadCase> {};

TEST_P(BadArgs, AreUsageErrors) {
  const BadCase& c = GetParam();
  try {
    Parse(c.args);
    FAIL() << "no usage error";
  } catch (const UsageError& e) {
    EXPECT_NE(std::string(e.what()).find(c.message), std::string::npos) << e.what();
  }
}

INSTANTIATE_TEST_SUITE_P(
    Table, BadArgs,
    ::testing::Values(
        BadCase{"unknown_option", {"--frobnicate"}, "unknown option '--frobnicate'"},
        BadCase{"misspelt_option_names_the_closest",
                {"--sectons"},
                "unknown option '--sectons'; did you mean '--sections'?"},
        BadCase{"swapped_letters_name_the_closest",
                {"--list-setitngs"},
                "unknown option '--list-setitngs'; did you mean '--list-settings'?"},
        BadCase{"misspelt_version_names_it",
                {"--verison"},
                "unknown option '--verison'; did you mean '--version'?"},
        BadCase{"list_settings_with_value", {"--list-settings=all"}, "takes no value"},
        BadCase{"unknown_option_with_value", {"--colour=red"}, "unknown option '--colour'"},
        BadCase{"single_dash", {"-x"}, "unknown option '-x'"},
        BadCase{"positional", {"Rapido"}, "unexpected argument 'Rapido'"},
        BadCase{"dir_without_value", {"--dir"}, "--dir needs a value"},
        BadCase{"out_without_value", {"--sections", "--out"}, "--out needs a value"},
        BadCase{"set_without_value", {"--set"}, "--set needs a value"},
        BadCase{"empty_dir", {"--dir="}, "non-empty path"},
        BadCase{"dir_twice", {"--dir", "a", "--dir", "b"}, "more than once"},
        BadCase{"out_twice", {"--out", "a", "--out=b"}, "more than once"},
        BadCase{"set_without_equals", {"--set", "hScale"}, "name=value"},
        BadCase{"set_without_name", {"--set", "=5"}, "name=value"},
        BadCase{"flag_with_value", {"--sections=yes"}, "takes no value"},
        BadCase{"version_with_value", {"--version=2"}, "takes no value"},
        BadCase{"value_not_in_windows_1252", {"--set", "profileLayer=\xE2\x88\x9A"},
                "Windows-1252"},
        BadCase{"value_not_utf8", {"--set", "profileLayer=\xE7"}, "Windows-1252"}),
    CaseName<BadCase>);

TEST(BatchArgsTest, ListSettingsKeepsTheOverrides) {
  const BatchOptions o = Parse({"--list-settings", "--set", "hScale=1000"});
  EXPECT_TRUE(o.listSettings);
  EXPECT_EQ(o.sets, (std::vector<std::pair<std::string, std::string>>{{"hScale", "1000"}}));
  EXPECT_FALSE(Parse({}).listSettings);
}

TEST(BatchArgsTest, AnOptionFarFromEveryOtherGetsNoGuess) {
  try {
    Parse({"--frobnicate"});
    FAIL() << "no usage error";
  } catch (const UsageError& e) {
    EXPECT_EQ(std::string(e.what()), "unknown option '--frobnicate'");
  }
}

TEST(BatchUsage, NamesEveryOptionAndTheExitCodes) {
  const std::string text = BatchUsageText();
  for (const char* option : {"--dir", "--sections", "--set", "--out", "--exhaustive",
                             "--list-settings", "--version", "--help"}) {
    EXPECT_NE(text.find(option), std::string::npos) << option;
  }
  EXPECT_NE(text.find("3 unreadable input"), std::string::npos);
  EXPECT_NE(text.find("hScale=12,5 is 12.5"), std::string::npos) << "the decimal comma";
}

}  // namespace
}  // namespace perfil::cli
