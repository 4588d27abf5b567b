// The table of PVIs in both of the user's conventions, and every refusal
// naming the line and the field.
#include "data/readers/pvi_table_reader.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "base/error.h"
#include "support/test_support.h"

namespace perfil {
namespace {

// The values one PVI should have; curveLength is the whole vertical curve, with 0 meaning none.
struct Expected {
  double chainage, elevation, curveLength;
};

// The sizes are asserted first, so the loop never indexes past either vector. A positive total
// length must give a parabola split evenly about the PVI: 100 gives 50 in and 50 out.
void ExpectPvis(const std::vector<Pvi>& pvis, const std::vector<Expected>& expected) {
  ASSERT_EQ(pvis.size(), expected.size());
  for (std::size_t i = 0; i < pvis.size(); ++i) {
    SCOPED_TRACE("PVI " + std::to_string(i + 1));
    EXPECT_DOUBLE_EQ(pvis[i].chainage, expected[i].chainage);
    EXPECT_DOUBLE_EQ(pvis[i].elevation, expected[i].elevation);
    const VerticalCurve& c = pvis[i].curve;
    if (expected[i].curveLength > 0) {
      EXPECT_EQ(c.kind, VerticalCurveKind::Parabola);
      EXPECT_DOUBLE_EQ(c.lengthIn, expected[i].curveLength / 2);
      EXPECT_DOUBLE_EQ(c.lengthOut, expected[i].curveLength / 2);
    } else {
      EXPECT_EQ(c.kind, VerticalCurveKind::None);
    }
  }
}

// The three PVIs every good table encodes. The middle one's 100 m curve takes 50 m on each side,
// which fits within the 200 m and 200.25 m to its neighbours.
const std::vector<Expected> kExample{{0, 100, 0}, {200, 104.5, 100}, {400.25, 99.875, 0}};

// A named good table as raw bytes; every row must parse to kExample.
struct GoodTable {
  const char* name;
  std::string bytes;
};

class PviTableRead : public ::testing::TestWithParam<GoodTable> {};

TEST_P(PviTableRead, GivesThePvisInOrder) {
  // The file name given is used only in messages; parsing works on the bytes passed.
  ExpectPvis(ParsePviTable(GetParam().bytes, "greide.csv"), kExample);
}

// Semicolon rows take decimal commas and comma rows take decimal points. A header line is optional
// and may use the other separator from the data. A missing or empty third field means no curve,
// and trailing empty fields are ignored. Lines starting with # and blank lines are skipped, fields
// may be padded with blanks or tabs, lines may end in a lone CR, and exponents are allowed.
INSTANTIATE_TEST_SUITE_P(
    BothConventions, PviTableRead,
    ::testing::Values(
        GoodTable{"portuguese_spreadsheet",
                  "\xEF\xBB\xBF"
                  "Estaca;Cota;Curva vertical (m)\r\n0;100;0\r\n200;104,5;100\r\n"
                  "400,25;99,875;0\r\n"},
        GoodTable{"english_with_header",
                  "chainage,elevation,curve\n0,100\n200,104.5,100\n400.25,99.875\n"},
        GoodTable{"no_header_no_final_line_end", "0,100,0\n200,104.5,100\n400.25,99.875"},
        GoodTable{"trailing_empty_fields", "0;100;;\r\n200;104,5;100;\r\n400,25;99,875;\r\n"},
        GoodTable{"comments_blanks_and_padding",
                  "# greide da rua A\n\n  Estaca ; Cota ; L\n# PIV 1\n 0 ; 100 \n\t\n"
                  "200 ; 104,5 ; 100\n400,25;99,875\n\n"},
        GoodTable{"lone_cr_line_ends", "0;100\r200;104,5;100\r400,25;99,875\r"},
        GoodTable{"windows_1252_header",
                  "Esta\xE7\xE3o;Cota;Curva\r\n0;100\r\n200;104,5;100\r\n"
                  "400,25;99,875\r\n"},
        GoodTable{"header_typed_in_the_other_convention",
                  "Estaca,Cota,Curva\r\n0;100\r\n200;104,5;100\r\n400,25;99,875\r\n"},
        GoodTable{"exponent_form", "0,1e2\n2e2,104.5,1E2\n400.25,99.875,0\n"}),
    [](const ::testing::TestParamInfo<GoodTable>& i) { return std::string(i.param.name); });

// One refused table. line is the file line the error must name, counting headers, comments and
// blanks; 0 means no line. words are fragments the message must contain.
struct BadTable {
  const char* name;
  std::string bytes;
  long line;  // 0: the file as a whole
  std::vector<std::string> words;
};

class PviTableRefusal : public ::testing::TestWithParam<BadTable> {};

// Beyond kind and fault, the error must carry a non-empty detail, the file name passed in and the
// expected line. Each fragment in words is searched for in what().
TEST_P(PviTableRefusal, NamesTheLineAndTheField) {
  const BadTable& c = GetParam();
  try {
    ParsePviTable(c.bytes, "greide.csv");
    FAIL() << "accepted";
  } catch (const PerfilError& e) {
    EXPECT_EQ(e.kind(), ErrorKind::Input);
    EXPECT_EQ(e.fault(), Fault::PviTable);
    EXPECT_FALSE(e.detail().empty()) << "the problem, for the other languages";
    EXPECT_EQ(e.file(), "greide.csv");
    EXPECT_EQ(e.line(), c.line) << e.what();
    for (const std::string& w : c.words) {
      EXPECT_NE(std::string(e.what()).find(w), std::string::npos) << e.what() << "\nlacks: " << w;
    }
  }
}

INSTANTIATE_TEST_SUITE_P(
    NotAGradeLine, PviTableRefusal,
    ::testing::Values(
        BadTable{"elevation_not_a_number",
                 "0;100\n200;abc;0\n400;100\n",
                 2,
                 {"field 2 (elevation)", "\"abc\"", "not a number"}},
        BadTable{"decimal_point_in_semicolon_file",
                 "0;100\n200.5;101\n400;100\n",
                 2,
                 {"field 1 (chainage)", "\"200.5\"", "decimal comma"}},
        BadTable{"thousands_and_decimal_comma",
                 "0;100\n1.200,5;101\n1400;100\n",
                 2,
                 {"field 1 (chainage)", "\"1.200,5\""}},
        BadTable{"station_form_is_no_chainage",
                 "0+000;100\n0+200;101\n",
                 1,
                 {"field 1 (chainage)", "\"0+000\""}},
        BadTable{"mistyped_first_number_is_no_header",
                 "1..5;100\n200;101\n",
                 1,
                 {"field 1 (chainage)", "\"1..5\""}},
        BadTable{"first_chainage_missing_is_no_header",
                 ";100\n200;101\n",
                 1,
                 {"field 1 (chainage) is missing"}},
        BadTable{"second_header",
                 "Estaca;Cota\n0;100\nEstaca;Cota\n200;101\n",
                 3,
                 {"field 1 (chainage)", "\"Estaca\""}},
        BadTable{"chainage_repeated",
                 "0,100\n150,101\n150,102\n300,100\n",
                 3,
                 {"field 1 (chainage)", "\"150\"", "line 2", "must increase"}},
        BadTable{"chainage_backwards",
                 "0;100\n150;101\n120;102\n300;100\n",
                 3,
                 {"field 1 (chainage)", "\"120\"", "150"}},
        BadTable{"negative_curve",
                 "0;100\n100;101;-20\n200;100\n",
                 2,
                 {"field 3 (vertical curve length)", "negative", "\"-20\""}},
        BadTable{"curves_overlap",
                 "0;100\n100;101;80\n150;100;40\n300;99\n",
                 3,
                 {"field 3 (vertical curve length)", "lines 2 and 3", "40 + 20 m", "50 m"}},
        BadTable{"curve_over_bare_neighbour",
                 "0;100\n100;101;120\n150;100\n300;99\n",
                 2,
                 {"field 3", "curve of line 2", "PVI of line 3", "60 m", "50 m"}},
        BadTable{"curve_past_the_start",
                 "0;100\n40;101;100\n300;99\n",
                 2,
                 {"field 3", "curve of line 2", "PVI of line 1", "50 m", "40 m"}},
        BadTable{"first_pvi_with_curve",
                 "Estaca;Cota;Curva\n0;100;20\n200;101\n400;100\n",
                 2,
                 {"field 3", "first PVI"}},
        BadTable{"last_pvi_with_curve",
                 "0;100\n200;101;20\n400;100;30\n\n# fim\n",
                 3,
                 {"field 3", "last PVI"}},
        BadTable{"one_pvi", "Estaca;Cota\n0;100\n", 0, {"at least two PVIs", "holds 1"}},
        BadTable{"empty_file", "", 0, {"holds 0"}},
        BadTable{"only_a_header",
                 "\xEF\xBB\xBF"
                 "Estaca;Cota;Curva\r\n",
                 0,
                 {"holds 0"}},
        BadTable{"missing_elevation", "0;100\n200\n", 2, {"field 2 (elevation) is missing"}},
        BadTable{"empty_chainage", "0;100\n;101\n", 2, {"field 1 (chainage) is missing"}},
        BadTable{"four_fields", "0,100,0,7\n200,101\n", 1, {"more than three fields", "\"7\""}},
        BadTable{"beyond_double_range", "0;1e400\n200;101\n", 1, {"field 2", "\"1e400\""}},
        BadTable{"utf8_text_quoted_in_windows_1252",
                 "\xEF\xBB\xBF"
                 "0;100\n200;c\xC3\xB4t\xC3\xA9\n",
                 2,
                 {"\"c\xF4t\xE9\""}}),
    [](const ::testing::TestParamInfo<BadTable>& i) { return std::string(i.param.name); });

// Half lengths 30.1 + 15.3 fill the 45.4 m between 100.3 and 145.7 exactly
// in decimals, not in binary: the curves touch and are taken; 0.02 m more
// is refused.
TEST(PviTableRead, TouchingCurvesTypedInDecimalsAreTaken) {
  const std::vector<Pvi> pvis =
      ParsePviTable("0;100\n100,3;101;60,2\n145,7;100;30,6\n300;99\n", "greide.csv");
  ASSERT_EQ(pvis.size(), 4u);
  // The third PVI's 30,6 m curve gives a lengthIn of 15.3.
  EXPECT_DOUBLE_EQ(pvis[2].curve.lengthIn, 15.3);
  EXPECT_THROW(ParsePviTable("0;100\n100,3;101;60,2\n145,7;100;30,62\n300;99\n", "greide.csv"),
               PerfilError);
}

// ReadPviTable reports the same line numbers as ParsePviTable and names the file in its message. A
// missing file gives Fault::FileMissing rather than Fault::PviTable.
TEST(ReadPviTable, ReadsTheFileAndNamesItInMessages) {
  testing::ScratchDir dir;
  const auto file = dir.path() / "greide.csv";
  testing::WriteBytes(file, "Estaca;Cota;Curva\r\n0;100\r\n200;104,5;100\r\n400,25;99,875\r\n");
  ExpectPvis(ReadPviTable(file), kExample);

  testing::WriteBytes(file, "0;100\r\n200;x\r\n");
  try {
    ReadPviTable(file);
    FAIL() << "accepted";
  } catch (const PerfilError& e) {
    EXPECT_EQ(e.line(), 2);
    EXPECT_NE(std::string(e.what()).find("greide.csv"), std::string::npos) << e.what();
  }
  try {
    ReadPviTable(dir.path() / "missing.csv");
    FAIL() << "accepted";
  } catch (const PerfilError& e) {
    EXPECT_EQ(e.kind(), ErrorKind::Input);
    EXPECT_EQ(e.fault(), Fault::FileMissing);
  }
}

}  // namespace
}  // namespace perfil
