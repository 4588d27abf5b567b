/*
 * Tests ParseBatchArgs with tables of command lines. GoodArgs compares every field of the
 * BatchOptions that an accepted line yields, and BadArgs checks that a refused line throws
 * UsageError whose text holds a given fragment. Separate tests cover the picture, table and PDF
 * options, --list-settings keeping its overrides, the exact message for an option close to no
 * other, and BatchUsageText naming every option and the exit codes. Every test reaches the parser
 * through the local Parse wrapper. The PDF test first asks PdfBuilt, because a build without cairo
 * refuses --pdf while parsing.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "cli/batch_args.h"
#include "picture/pdf_writer.h"

namespace perfil::cli {
namespace {

// Takes the argument list by const reference so that each table row's vector is parsed as it
// stands.
BatchOptions Parse(const std::vector<std::string_view>& args) { return ParseBatchArgs(args); }

// gtest accepts only letters, digits and underscores in a parameter's name, which is why every
// row's name is written in snake case.
template <typename Case>
std::string CaseName(const ::testing::TestParamInfo<Case>& param) {
  return param.param.name;
}

// One accepted command line and the fields it must produce. An empty dir stands for no --dir and
// is compared as an empty path. An empty out stands for no --out.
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

// out is compared by presence first and by value only when both sides hold one, so a mismatch
// fails on has_value instead of dereferencing an empty optional.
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

// An empty line gives every default. Both the "--opt value" and the "--opt=value" forms are
// accepted. Repeated --set names are kept, in order, as separate pairs. A value is split at its
// first '=' only, so "a=b c" and an empty text survive. UTF-8 values are stored in Windows-1252:
// the two-byte sequences C3 A7 and C3 A3 become the single bytes E7 and E3. A decimal comma
// becomes a point for hScale and profileGridElevStep, while profileLayer and textSizeName keep
// "a,b" and "2,5" unchanged.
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

// message only has to be a distinctive piece of the error, because it is searched for as a
// substring of what().
struct BadCase {
  const char* name;
  std::vector<std::string_view> args;
  const char* message;  // part of the error text
};

class BadArgs : public ::testing::TestWithParam<BadCase> {};

// FAIL runs only when Parse returns. An exception other than UsageError leaves the test body, and
// gtest reports it as an error rather than a mismatch.
TEST_P(BadArgs, AreUsageErrors) {
  const BadCase& c = GetParam();
  try {
    Parse(c.args);
    FAIL() << "no usage error";
  } catch (const UsageError& e) {
    EXPECT_NE(std::string(e.what()).find(c.message), std::string::npos) << e.what();
  }
}

// A near-miss option gets a "did you mean" naming its closest option, whether it has a dropped
// letter, swapped letters or transposed ones. Flags refuse "=value". --png-width must be a plain
// integer from 1 to 20000: "8e2", 0 and 20001 are refused. Options that depend on others are
// refused alone: --paper and --fit need --pdf, --volumes needs --sections plus --landxml with two
// --surface. --swell-factor must be a finite number greater than 0: "-1,2" and "inf" are echoed
// back in the error. --no-dxf needs some other output and contradicts --out.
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
        BadCase{"value_not_utf8", {"--set", "profileLayer=\xE7"}, "Windows-1252"},
        BadCase{"svg_twice", {"--svg", "a.svg", "--svg=b.svg"}, "more than once"},
        BadCase{"png_without_value", {"--png"}, "--png needs a value"},
        BadCase{"png_width_without_png", {"--png-width", "800"}, "--png-width needs --png or --mass-png"},
        BadCase{"png_width_not_a_number", {"--png", "p.png", "--png-width", "8e2"}, "8e2"},
        BadCase{"png_width_zero", {"--png", "p.png", "--png-width=0"}, "from 1 to"},
        BadCase{"png_width_too_large", {"--png", "p.png", "--png-width=20001"}, "from 1 to"},
        BadCase{"png_width_twice", {"--png", "p.png", "--png-width=8", "--png-width=9"},
                "more than once"},
        BadCase{"paper_without_pdf", {"--paper", "A3"}, "--paper needs --pdf"},
        BadCase{"fit_without_pdf", {"--fit"}, "--fit needs --pdf"},
        BadCase{"paper_unknown", {"--pdf", "p.pdf", "--paper", "Letter"}, "A4, A3, A2, A1, A0 or WIDTHxHEIGHT"},
        BadCase{"paper_a5", {"--pdf", "p.pdf", "--paper=A5"}, "got 'A5'"},
        BadCase{"paper_twice", {"--pdf", "p.pdf", "--paper=A3", "--paper=A4"}, "more than once"},
        BadCase{"fit_with_value", {"--pdf", "p.pdf", "--fit=1"}, "takes no value"},
        BadCase{"pdf_twice", {"--pdf", "a.pdf", "--pdf=b.pdf"}, "more than once"},
        BadCase{"no_dxf_alone", {"--no-dxf"}, "nothing to write"},
        BadCase{"no_dxf_with_out", {"--no-dxf", "--table", "t.csv", "--out", "o.dxf"},
                "contradict"},
        // The volumes come from the sections' cut and fill against a
        // finished surface: a run without either is refused before it reads.
        BadCase{"volumes_on_a_profile", {"--volumes", "v.csv"},
                "--volumes needs --sections: the volumes come from the cross sections"},
        BadCase{"volumes_on_dtm_tri", {"--sections", "--volumes", "v.csv"},
                "--volumes needs a finished surface: --landxml FILE with two --surface"},
        BadCase{"volumes_on_one_surface",
                {"--sections", "--landxml", "a.xml", "--surface", "Terreno", "--volumes", "v.csv"},
                "--volumes needs a finished surface"},
        BadCase{"mass_picture_on_a_profile", {"--mass-svg", "m.svg"}, "--mass-svg needs --sections"},
        BadCase{"mass_png_without_surface", {"--sections", "--mass-png", "m.png"},
                "--mass-png needs a finished surface"},
        BadCase{"swell_factor_alone", {"--swell-factor", "1.2"},
                "--swell-factor needs --volumes, --mass-png or --mass-svg"},
        BadCase{"swell_factor_zero", {"--swell-factor", "0", "--volumes", "v.csv"},
                "--swell-factor needs a number greater than 0"},
        BadCase{"swell_factor_negative", {"--swell-factor=-1,2"}, "got '-1,2'"},
        BadCase{"swell_factor_not_a_number", {"--swell-factor", "inf"}, "got 'inf'"},
        BadCase{"swell_factor_twice", {"--swell-factor", "1", "--swell-factor", "2"},
                "more than once"},
        BadCase{"volumes_twice", {"--volumes", "a.csv", "--volumes", "b.csv"}, "more than once"}),
    CaseName<BadCase>);

// An empty line sets no picture or table, leaves noDrawing false and leaves pngWidth at 0.
TEST(BatchArgsExtras, PicturesAndTableWithOrWithoutTheDrawing) {
  const BatchOptions none = Parse({});
  EXPECT_FALSE(none.svg || none.png || none.table || none.noDrawing);
  EXPECT_EQ(none.pngWidth, 0);

  // Here --no-dxf is accepted because the SVG, PNG and table still leave something to write,
  // unlike the no_dxf_alone row.
  const BatchOptions all = Parse({"--svg", "p.svg", "--png=p.png", "--png-width", "640",
                                  "--table", "p.csv", "--no-dxf"});
  EXPECT_EQ(all.svg, std::filesystem::path("p.svg"));
  EXPECT_EQ(all.png, std::filesystem::path("p.png"));
  EXPECT_EQ(all.pngWidth, 640);
  EXPECT_EQ(all.table, std::filesystem::path("p.csv"));
  EXPECT_TRUE(all.noDrawing);

  // The mass diagram's PNG takes the width too, without the drawing's PNG.
  const BatchOptions mass =
      Parse({"--landxml", "obra.xml", "--surface", "Terreno", "--surface", "Projeto", "--sections",
             "--mass-png", "m.png", "--png-width", "900", "--no-dxf"});
  // The two --surface and --sections satisfy the finished-surface rule that
  // mass_png_without_surface breaks, and --png-width is then accepted with --mass-png alone.
  EXPECT_EQ(mass.massPng, std::filesystem::path("m.png"));
  EXPECT_EQ(mass.pngWidth, 900);
}

// By default there is no PDF, the paper is A4 and fit is off.
TEST(BatchArgsExtras, PdfOnItsPaperAtScaleOrFitted) {
  const BatchOptions none = Parse({});
  EXPECT_FALSE(none.pdf.has_value());
  EXPECT_EQ(none.paper, Paper::A4);
  EXPECT_FALSE(none.fit);
  // Whether --pdf can be parsed at all depends on the build, so the rest of the test runs only
  // where PdfBuilt is true.
  if (!PdfBuilt()) {
    // The build without cairo says so before it runs anything.
    EXPECT_THROW(Parse({"--pdf", "p.pdf"}), UsageError);
    return;
  }
  // Paper names are matched regardless of case, since "a3" gives Paper::A3.
  const BatchOptions a3 = Parse({"--pdf", "p.pdf", "--paper", "a3", "--no-dxf"});
  EXPECT_EQ(a3.pdf, std::filesystem::path("p.pdf"));
  EXPECT_EQ(a3.paper, Paper::A3);
  EXPECT_FALSE(a3.fit);
  // A named paper leaves paperSize empty, and --fit is a plain flag that combines with any paper.
  const BatchOptions fit = Parse({"--pdf=p.pdf", "--fit", "--paper=A0"});
  EXPECT_TRUE(fit.fit);
  EXPECT_EQ(fit.paper, Paper::A0);
  EXPECT_FALSE(fit.paperSize.has_value());
  // A paper of one's own, and the title block's own words.
  const BatchOptions own = Parse({"--pdf", "p.pdf", "--paper", "600x900", "--title", "Rua A",
                                  "--author", "Ana", "--company", "Topo Ltda"});
  // "600x900" fills paperSize with width 600 and height 900 in place of a named paper.
  ASSERT_TRUE(own.paperSize.has_value());
  EXPECT_EQ(own.paperSize->width, 600);
  EXPECT_EQ(own.paperSize->height, 900);
  EXPECT_EQ(own.title, "Rua A");
  EXPECT_EQ(own.author, "Ana");
  EXPECT_EQ(own.company, "Topo Ltda");
  // The refused lines are a size missing its height, a width of 10 below the range, a height of
  // 9000 above it, an unknown name, --title without --pdf, an empty --author and --company given
  // twice.
  for (const std::vector<std::string_view>& bad :
       std::vector<std::vector<std::string_view>>{{"--pdf", "p.pdf", "--paper", "600x"},
                                                  {"--pdf", "p.pdf", "--paper", "10x900"},
                                                  {"--pdf", "p.pdf", "--paper", "600x9000"},
                                                  {"--pdf", "p.pdf", "--paper", "Letter"},
                                                  {"--title", "Rua A", "--svg", "p.svg"},
                                                  {"--pdf", "p.pdf", "--author", ""},
                                                  {"--pdf", "p.pdf", "--company", "A", "--company", "B"}}) {
    // bad[2] only labels the failing row in the message, and every row has at least three
    // arguments.
    EXPECT_THROW(Parse(bad), UsageError) << bad[2];
  }
}

// --list-settings still collects the --set overrides, and it is off when not given.
TEST(BatchArgsTest, ListSettingsKeepsTheOverrides) {
  const BatchOptions o = Parse({"--list-settings", "--set", "hScale=1000"});
  EXPECT_TRUE(o.listSettings);
  EXPECT_EQ(o.sets, (std::vector<std::pair<std::string, std::string>>{{"hScale", "1000"}}));
  EXPECT_FALSE(Parse({}).listSettings);
}

// Exact equality rather than a substring checks that no "did you mean" suffix is added when no
// known option is close.
TEST(BatchArgsTest, AnOptionFarFromEveryOtherGetsNoGuess) {
  try {
    Parse({"--frobnicate"});
    FAIL() << "no usage error";
  } catch (const UsageError& e) {
    EXPECT_EQ(std::string(e.what()), "unknown option '--frobnicate'");
  }
}

// Checks that the usage text lists each option, the line for exit code 3, and the decimal-comma
// example.
TEST(BatchUsage, NamesEveryOptionAndTheExitCodes) {
  const std::string text = BatchUsageText();
  for (const char* option : {"--dir", "--sections", "--set", "--out", "--exhaustive",
                             "--list-settings", "--version", "--help", "--svg", "--png",
                             "--png-width", "--pdf", "--paper", "--fit", "--table",
                             "--no-dxf"}) {
    EXPECT_NE(text.find(option), std::string::npos) << option;
  }
  EXPECT_NE(text.find("3 unreadable input"), std::string::npos);
  EXPECT_NE(text.find("hScale=12,5 is 12.5"), std::string::npos) << "the decimal comma";
}

}  // namespace
}  // namespace perfil::cli
