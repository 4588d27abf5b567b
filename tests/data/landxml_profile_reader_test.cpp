#include "data/readers/landxml_profile_reader.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "base/error.h"
#include "data/readers/landxml_reader.h"
#include "support/test_support.h"

namespace perfil {
namespace {

using perfil::testing::ScratchDir;
using perfil::testing::WriteBytes;

// Two triangles over the square (0,0)-(100,100), a line across it, and the
// alignment's Profile elements as each case gives them.
std::string Doc(const std::string& profiles, const std::string& units = "") {
  return "<?xml version=\"1.0\"?>\n<LandXML version=\"1.2\">\n" + units +
         R"(<Surfaces><Surface name="S"><Definition surfType="TIN"><Pnts>
<P id="1">0 0 100</P>
<P id="2">0 100 101</P>
<P id="3">100 100 102</P>
<P id="4">100 0 103</P>
</Pnts><Faces>
<F>1 2 3</F>
<F>1 3 4</F>
</Faces></Definition></Surface></Surfaces>
<Alignments><Alignment name="A" staStart="0" length="80">
<CoordGeom><Line><Start>50 10</Start><End>50 90</End></Line></CoordGeom>
)" + profiles + "</Alignment></Alignments>\n</LandXML>\n";
}

class ProfAlignRead : public ::testing::Test {
 protected:
  LandXmlReadReport Read(const std::string& text, std::optional<std::string> design) {
    const auto p = dir.path() / "t.xml";
    WriteBytes(p, text);
    LandXmlChoice choice;
    choice.design = std::move(design);
    return ReadLandXmlFile(w, p, choice);
  }
  ScratchDir dir;
  WorkingData w{Capacities{10000, 10000}};
};

TEST_F(ProfAlignRead, EveryKindOfPviAsTheFileGivesIt) {
  const LandXmlReadReport r = Read(Doc(R"(<Profile name="P"><ProfSurf name="Terreno"><PntList2D>0 100 80 101</PntList2D></ProfSurf>
<ProfAlign name="Greide">
  <PVI>0 100</PVI>
  <ParaCurve length="20">20 102</ParaCurve>
  <UnsymParaCurve lengthIn="10" lengthOut="6">40 101</UnsymParaCurve>
  <CircCurve length="0" radius="500">60 103</CircCurve>
  <Feature code="x"/>
  <PVI desc="fim">80 100.5</PVI>
</ProfAlign></Profile>
)"),
                                   std::string());
  ASSERT_TRUE(r.design.has_value());
  EXPECT_EQ(r.design->name, "Greide");
  const std::vector<Pvi>& p = r.design->pvis;
  ASSERT_EQ(p.size(), 5u);
  EXPECT_EQ(p[0].curve.kind, VerticalCurveKind::None);
  EXPECT_DOUBLE_EQ(p[1].chainage, 20);
  EXPECT_DOUBLE_EQ(p[1].elevation, 102);
  EXPECT_EQ(p[1].curve.kind, VerticalCurveKind::Parabola);
  EXPECT_DOUBLE_EQ(p[1].curve.lengthIn, 10);
  EXPECT_DOUBLE_EQ(p[1].curve.lengthOut, 10);
  EXPECT_DOUBLE_EQ(p[2].curve.lengthIn, 10);
  EXPECT_DOUBLE_EQ(p[2].curve.lengthOut, 6);
  EXPECT_EQ(p[3].curve.kind, VerticalCurveKind::Circle);
  EXPECT_DOUBLE_EQ(p[3].curve.radius, 500);
  EXPECT_DOUBLE_EQ(p[4].elevation, 100.5);
  // Without --design the ProfAlign is passed over.
  EXPECT_FALSE(Read(Doc("<Profile><ProfAlign name=\"G\"><PVI>0 1</PVI></ProfAlign></Profile>"),
                    std::nullopt)
                   .design.has_value());
}

// The listing names each alignment's grade lines, so that a window can offer
// them: none, one, or several (one without a name is "#n", as --design takes it).
TEST_F(ProfAlignRead, TheListingNamesEachAlignmentsGradeLines) {
  const struct {
    const char* profiles;
    std::vector<std::string> names;
  } cases[] = {
      {"", {}},
      {"<Profile><ProfAlign name=\"G\"><PVI>0 1</PVI></ProfAlign></Profile>", {"G"}},
      {"<Profile><ProfAlign name=\"G\"><PVI>0 1</PVI></ProfAlign><ProfAlign><PVI>0 1</PVI>"
       "</ProfAlign></Profile><Profile><ProfAlign name=\"H\"><PVI>0 2</PVI></ProfAlign></Profile>",
       {"G", "#2", "H"}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.profiles);
    const auto p = dir.path() / "list.xml";
    WriteBytes(p, Doc(c.profiles));
    const LandXmlContents contents = ListLandXml(p);
    ASSERT_EQ(contents.designs.size(), 1U);
    EXPECT_EQ(contents.designs[0], c.names);
  }
}

TEST_F(ProfAlignRead, FeetBecomeMetres) {
  const LandXmlReadReport r =
      Read(Doc("<Profile><ProfAlign name=\"G\"><PVI>0 100</PVI><ParaCurve length=\"50\">100 "
               "110</ParaCurve><PVI>200 100</PVI></ProfAlign></Profile>",
               "<Units><Imperial linearUnit=\"foot\"/></Units>"),
           std::string("G"));
  ASSERT_TRUE(r.design.has_value());
  EXPECT_DOUBLE_EQ(r.design->pvis[1].chainage, 30.48);
  EXPECT_DOUBLE_EQ(r.design->pvis[1].elevation, 110 * 0.3048);
  EXPECT_DOUBLE_EQ(r.design->pvis[1].curve.lengthIn, 25 * 0.3048);
}

// A station equation at internal station 40 restarts the count at 1000 (the
// alignment runs 0..40 then 1000..1040): the ProfAlign's stations count the
// same way, and the profile's chainages are the internal stations.
TEST_F(ProfAlignRead, StationsAfterAnEquationAreReadOnTheTrueChainage) {
  const std::string equation =
      "<StaEquation staInternal=\"40\" staBack=\"40\" staAhead=\"1000\"/>\n";
  const LandXmlReadReport r =
      Read(Doc(equation + "<Profile><ProfAlign name=\"G\"><PVI>0 100</PVI><PVI>30 101</PVI>"
                          "<PVI>1010 102</PVI><PVI>1040 100</PVI></ProfAlign></Profile>"),
           std::string("G"));
  ASSERT_TRUE(r.design.has_value());
  const std::vector<Pvi>& p = r.design->pvis;
  ASSERT_EQ(p.size(), 4u);
  EXPECT_DOUBLE_EQ(p[1].chainage, 30);
  EXPECT_DOUBLE_EQ(p[2].chainage, 50);
  EXPECT_DOUBLE_EQ(p[3].chainage, 80);
}

// An equation at internal station 40 going back to 20 (the alignment runs
// 0..40, then 20..60 again): stations 20..40 are counted twice. The PVIs
// follow each other along the alignment, so a station is the first place
// after the PVI before it; on the equation's own point the station before it
// (40) is that point.
TEST_F(ProfAlignRead, ARepeatedStationIsThePlaceAfterThePviBeforeIt) {
  const std::string equation =
      "<StaEquation staInternal=\"40\" staBack=\"40\" staAhead=\"20\"/>\n";
  const struct {
    const char* pvis;
    std::vector<double> chainages;
  } cases[] = {
      // 25 after 30 can only lie beyond the equation; 35 then stays there.
      {"<PVI>0 100</PVI><PVI>30 101</PVI><PVI>25 102</PVI><PVI>35 101</PVI><PVI>60 100</PVI>",
       {0, 30, 45, 55, 80}},
      // The same station twice: once before the equation, once after it.
      {"<PVI>0 100</PVI><PVI>30 101</PVI><PVI>30 102</PVI><PVI>60 100</PVI>", {0, 30, 50, 80}},
      // On the equation's point, written with the station before it.
      {"<PVI>0 100</PVI><PVI>40 101</PVI><PVI>30 102</PVI><PVI>60 100</PVI>", {0, 40, 50, 80}},
      // Before the first PVI past the repeated stretch, the first place holds.
      {"<PVI>0 100</PVI><PVI>25 101</PVI><PVI>60 100</PVI>", {0, 25, 80}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.pvis);
    const LandXmlReadReport r =
        Read(Doc(equation + "<Profile><ProfAlign name=\"G\">" + c.pvis + "</ProfAlign></Profile>"),
             std::string("G"));
    ASSERT_TRUE(r.design.has_value());
    std::vector<double> got;
    for (const Pvi& p : r.design->pvis) got.push_back(p.chainage);
    EXPECT_EQ(got, c.chainages);
  }
}

struct Refusal {
  const char* name;
  std::string profiles;
  std::string design;
  long line;  ///< of the element the message names
  std::vector<std::string> words;
};

class ProfAlignRefusal : public ::testing::TestWithParam<Refusal> {};

TEST_P(ProfAlignRefusal, NamesTheElementAndItsLine) {
  const Refusal& c = GetParam();
  ScratchDir dir;
  const auto p = dir.path() / "t.xml";
  WriteBytes(p, Doc(c.profiles));
  WorkingData w{Capacities{10000, 10000}};
  LandXmlChoice choice;
  choice.design = c.design;
  try {
    ReadLandXmlFile(w, p, choice);
    FAIL() << "read";
  } catch (const PerfilError& e) {
    EXPECT_EQ(e.kind(), ErrorKind::Input);
    EXPECT_EQ(e.line(), c.line) << e.what();
    for (const std::string& word : c.words) {
      EXPECT_NE(std::string(e.what()).find(word), std::string::npos) << e.what() << "\nlacks " << word;
    }
  }
}

// The Alignment stands on line 12, the Profile elements start on line 14.
const std::string kTwo =
    "<Profile><ProfAlign name=\"Um\"><PVI>0 1</PVI><PVI>9 2</PVI></ProfAlign>\n"
    "<ProfAlign name=\"Dois\"><PVI>0 1</PVI><PVI>9 2</PVI></ProfAlign></Profile>";

INSTANTIATE_TEST_SUITE_P(
    Cases, ProfAlignRefusal,
    ::testing::Values(
        Refusal{"none", "", "", 12, {"no ProfAlign", "--design"}},
        Refusal{"several", kTwo, "", 12, {"2 ProfAligns (Um, Dois)", "--design NAME"}},
        Refusal{"unknown", kTwo, "Tres", 12, {"no ProfAlign named 'Tres'", "Um, Dois"}},
        Refusal{"other element",
                "<Profile><ProfAlign name=\"G\">\n<PVI>0 1</PVI>\n<Spiral/></ProfAlign></Profile>",
                "", 16, {"'Spiral'", "not supported"}},
        Refusal{"stations back",
                "<Profile><ProfAlign name=\"G\">\n<PVI>10 1</PVI>\n<PVI>5 2</PVI></ProfAlign></Profile>",
                "", 16, {"station 5", "does not follow 10"}},
        Refusal{"not a number",
                "<Profile><ProfAlign name=\"G\">\n<PVI>0 1</PVI>\n<PVI>5 x</PVI></ProfAlign></Profile>",
                "", 16, {"PVI elevation", "'x'"}},
        Refusal{"one value",
                "<Profile><ProfAlign name=\"G\">\n<PVI>0 1</PVI>\n<PVI>5</PVI></ProfAlign></Profile>",
                "", 16, {"station elevation"}},
        Refusal{"first curved",
                "<Profile><ProfAlign name=\"G\">\n<ParaCurve length=\"4\">0 1</ParaCurve>\n"
                "<PVI>5 2</PVI></ProfAlign></Profile>",
                "", 15, {"first PVI"}},
        Refusal{"negative",
                "<Profile><ProfAlign name=\"G\">\n<PVI>0 1</PVI>\n<ParaCurve length=\"-4\">5 "
                "2</ParaCurve>\n<PVI>9 2</PVI></ProfAlign></Profile>",
                "", 16, {"negative"}},
        Refusal{"one PVI", "<Profile><ProfAlign name=\"G\">\n<PVI>0 1</PVI></ProfAlign></Profile>",
                "", 14, {"at least two PVIs"}}),
    [](const ::testing::TestParamInfo<Refusal>& row) {
      std::string n = row.param.name;
      for (char& ch : n) {
        if (ch == ' ') ch = '_';
      }
      return n;
    });

}  // namespace
}  // namespace perfil
