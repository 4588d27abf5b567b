// The LandXML result: the table's numbers in Profile/ProfSurf pieces and
// CrossSects, the alignment read back by our reader as it was given.
#include "run/landxml_writer.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <string>
#include <vector>

#include "data/readers/landxml_reader.h"
#include "data/readers/landxml_stream.h"
#include "support/landxml_text.h"
#include "support/test_support.h"

namespace perfil {
namespace {

using perfil::testing::ScratchDir;
using perfil::testing::WriteBytes;

// Builds one line point from its plan position, bulge and label; any other field keeps what a
// default-made tptLinha holds.
tptLinha P(double x, double y, long double bulge, const char* label) {
  tptLinha p;
  p.x = x;
  p.y = y;
  p.bulge = bulge;
  p.label = label;
  return p;
}

// A table whose profile has a gap: rows 3 and 4 without elevation.
RunTable ProfileTable() {
  // Points count from 1 here: GrowLine makes room for six, and the loop fills slots 1 to 6,
  // leaving slot 0 unused.
  WorkingData w(Capacities{100, 10});
  w.GrowLine(6, "test");
  w.LinePointCount = 6;
  // z[0] only pads the unused slot 0. The zeros at 3 and 4 are the rows without elevation that
  // split the profile into two pieces.
  const double z[] = {0, 101.5, 102.25, 0, 0, 103, 104.125};
  for (int i = 1; i <= 6; ++i) {
    w.LinePoints[static_cast<std::size_t>(i)] = P(10.0 * i, 5, 0, i == 1 ? "E\xC7" : "");
    w.LinePoints[static_cast<std::size_t>(i)].z = z[i];
    w.LinePoints[static_cast<std::size_t>(i)].flag = 1;
    // Row i sits at chainage 100 + 10·i, so rows 1 to 6 run from 110 to 160 in steps of 10.
    w.ProfileRows[static_cast<std::size_t>(i)].position = 100 + 10.0 * i;
  }
  RunTable table;
  table.NoteStations(w);
  table.AddProfileRows(w);
  return table;
}

TEST(LandXmlWriter, ProfileIsOneProfSurfPerPieceBetweenGaps) {
  LandXmlOutput out;
  out.line = {P(10, 5, 0, "E0"), P(60, 5, 0, "E5")};
  out.startChainage = 110;
  const std::string text = LandXmlResultText(ProfileTable(), out);
  // Rows 1 and 2 (110 and 120) form the first piece, and rows 5 and 6 (150 and 160) the second.
  // Each piece is named by its order, with elevations at three decimals.
  EXPECT_NE(text.find("<ProfSurf name=\"Terreno 1\"><PntList2D>110.000 101.500 120.000 102.250"
                      "</PntList2D>"),
            std::string::npos)
      << text;
  EXPECT_NE(text.find("<ProfSurf name=\"Terreno 2\"><PntList2D>150.000 103.000 160.000 104.125"
                      "</PntList2D>"),
            std::string::npos)
      << text;
  // The length, 50, is the distance from (10, 5) to (60, 5); staStart is out.startChainage.
  EXPECT_NE(text.find("<Alignment name=\"Eixo\" length=\"50.000\" staStart=\"110.000\">"),
            std::string::npos);
  // Namespace, version and the order of the Alignment's children.
  EXPECT_NE(text.find("<LandXML xmlns=\"http://www.landxml.org/schema/LandXML-1.2\""), std::string::npos);
  // CoordGeom must come before Profile among the Alignment's children.
  EXPECT_LT(text.find("<CoordGeom>"), text.find("<Profile "));
}

TEST(LandXmlWriter, SectionsAreACrossSectPerStationWithAPointListPerPiece) {
  // Two cross lines as the sections give them: E0 at chainage 1000 (its
  // middle point without elevation: two pieces), E1 20 m further.
  RunTable table;
  // E0's middle row carries NoElevation, so E0 is written as two PntList2D lists of one pair each.
  // E1 has no gap and gives one list of three pairs.
  table.SetSectionRows({{"E0", -5, 0, 5, 101, 1000},
                        {"E0", 0, 0, 0, NoElevation, 1000},
                        {"E0", 5, 0, -5, 102, 1000},
                        {"E1", -5, 20, 5, 102, 1020},
                        {"E1", 0, 20, 0, 101, 1020},
                        {"E1", 5, 20, -5, 102, 1020}});
  WorkingData w(Capacities{100, 10});
  // Section points count from 1 as well, so two slots are grown and filled at 1 and 2.
  w.GrowSectionPoints(2);
  w.SectionPoints[1] = P(0, 0, 0, "E0");
  w.SectionPoints[2] = P(20, 0, 0, "E1");
  LandXmlOutput out;
  out.line = {w.SectionPoints[1], w.SectionPoints[2]};
  const std::string text = LandXmlResultText(table, out);
  EXPECT_NE(text.find("<CrossSect sta=\"1000.000\" name=\"E0\"><CrossSectSurf name=\"Terreno\">"
                      "<PntList2D>-5.000 101.000</PntList2D><PntList2D>5.000 102.000</PntList2D>"
                      "</CrossSectSurf></CrossSect>"),
            std::string::npos)
      << text;
  EXPECT_NE(text.find("<CrossSect sta=\"1020.000\" name=\"E1\"><CrossSectSurf name=\"Terreno\">"
                      "<PntList2D>-5.000 102.000 0.000 101.000 5.000 102.000</PntList2D>"
                      "</CrossSectSurf></CrossSect>"),
            std::string::npos)
      << text;
}

// The alignment written goes back through our reader to the same line.
TEST(LandXmlWriter, AlignmentReadsBackAsItWasGiven) {
  ScratchDir dir;
  // "A&B" and the name "Eixo <1>" hold XML markup characters. Reading them back unchanged shows
  // the writer escapes them.
  const std::vector<tptLinha> line = {P(10, 10, 0, "A&B"), P(40, 12, 0.2L, "E1"),
                                      P(60, 30, -0.35L, "E2"), P(80, 50, 0, "E\xC7")};
  LandXmlOutput out;
  out.alignmentName = "Eixo <1>";
  out.line = line;
  const std::string text = LandXmlResultText(ProfileTable(), out);
  // Our reader needs a surface under it: the output's alignment beside one.
  testing::LandXmlFile f;
  // The two triangles cover the square from 0 to 100 at elevation 100, under every point of the
  // line.
  TriangleRec t1{0, 0, 100, 100, 0, 100, 100, 100, 100}, t2{0, 0, 100, 100, 100, 100, 0, 100, 100};
  f.surfaces = {{"S", {t1, t2}, {}, {}}};
  std::string withSurface = testing::LandXmlText(f);
  // This takes the output from its two-space-indented Alignments element up to, but not including,
  // its closing LandXML tag. It is placed just before the closing tag of the surface-only file.
  const std::size_t alignments = text.find("  <Alignments>");
  withSurface.insert(withSurface.rfind("</LandXML>"),
                     text.substr(alignments, text.find("</LandXML>") - alignments));
  WriteBytes(dir.path() / "r.xml", withSurface);
  EXPECT_EQ(ListLandXml(dir.path() / "r.xml").alignments, std::vector<std::string>{"Eixo <1>"});
  WorkingData w(Capacities{100, 10});
  ReadLandXmlFile(w, dir.path() / "r.xml", LandXmlChoice{"", "", 0});
  // Four points are expected, read into slots 1 to 4, hence the i + 1 below.
  ASSERT_EQ(w.LinePointCount, 4);
  for (std::size_t i = 0; i < line.size(); ++i) {
    EXPECT_EQ(w.LinePoints[i + 1].x, line[i].x);
    EXPECT_EQ(w.LinePoints[i + 1].y, line[i].y);
    EXPECT_EQ(w.LinePoints[i + 1].label, line[i].label);
    // The centres are written to the micrometre.
    EXPECT_NEAR(static_cast<double>(w.LinePoints[i + 1].bulge), static_cast<double>(line[i].bulge),
                1e-8);
  }
}

// A LandXML alignment goes back as the file gave it: its own Line, Curve and
// Spiral (not a piece per station or chord), its station equations, and no
// number with rounding noise.
TEST(LandXmlWriter, OwnGeometryAndEquationsAreWrittenBackAsGiven) {
  AlignmentGeometry g;
  g.startStation = 100;
  AlignmentElement line;
  line.kind = AlignmentElement::Kind::Line;
  line.start = {500000.125, 7500000.5};
  line.end = {500030.125, 7500000.5};
  line.length = 30;
  line.startName = "In\xED" "cio";
  line.endName = "TS";
  // A clothoid from straight to a radius of 50 over 20 m, turning left: its
  // end by a fine integration here.
  long double ex = 0, ey = 0;
  // A midpoint-rule integration in 100000 steps of 0.0002 m. The heading at distance s is
  // 0.02·s²/40, which is curvature growing linearly from 0 to 0.02 over 20 m.
  for (int i = 0; i < 100000; ++i) {
    const long double t = (i + 0.5L) * 20 / 100000;
    const long double th = 0.02L * t * t / 40;
    ex += std::cos(th) * 20 / 100000;
    ey += std::sin(th) * 20 / 100000;
  }
  AlignmentElement spiral;
  spiral.kind = AlignmentElement::Kind::Spiral;
  spiral.start = line.end;
  spiral.end = {line.end.x + ex, line.end.y + ey};
  spiral.length = 20;
  spiral.startCurvature = 0;
  spiral.endCurvature = 0.02L;
  spiral.startName = "TS";
  spiral.endName = "SC";
  // Heading at the spiral's end = κ·L/2 = 0.02·20/2 = 0.2 rad.
  const long double heading = 0.02L * 20 / 2;  // radians turned by the spiral
  AlignmentElement arc;
  arc.kind = AlignmentElement::Kind::Curve;
  arc.start = spiral.end;
  // The centre lies 50 m to the left of the end heading, along (−sin, cos), because the curve
  // turns counter-clockwise.
  arc.centre = {spiral.end.x - 50 * std::sin(heading), spiral.end.y + 50 * std::cos(heading)};
  arc.radius = 50;
  arc.delta = 0.3L;
  // The arc's end is its start turned 0.3 rad counter-clockwise about the centre, and 50 · 0.3
  // gives the 15 m length.
  const long double a0 = std::atan2(arc.start.y - arc.centre.y, arc.start.x - arc.centre.x);
  arc.end = {arc.centre.x + 50 * std::cos(a0 + 0.3L), arc.centre.y + 50 * std::sin(a0 + 0.3L)};
  arc.length = 15;
  arc.startName = "SC";
  g.elements = {line, spiral, arc};
  // At internal chainage 140 the stations jump ahead to 1000.
  g.equations = {{140, 1000}};

  RunTable table;
  // The offsets and stations carry rounding noise. -20.000000000006622 must print as -20.000,
  // 6.9e-18 and -0.0000001 as 0.000 (not -0.000), and 120.00000000000003 as 120.000.
  table.SetSectionRows({{"E0", -20.000000000006622, 1, 2, 101.0000000000001, 100},
                        {"E0", 6.9e-18, 1, 2, 100.5, 100},
                        {"E0", -0.0000001, 1, 2, 100.25, 100},
                        {"E1", 5, 1, 2, 99, 120.00000000000003}});
  LandXmlOutput out;
  out.geometry = g;
  out.startChainage = 100;
  const std::string text = LandXmlResultText(table, out);
  // Exactly the three elements.
  const auto count = [&text](const std::string& what) {
    // Counts possibly overlapping occurrences by searching again from one past each match.
    std::size_t n = 0;
    for (std::size_t p = text.find(what); p != std::string::npos; p = text.find(what, p + 1)) ++n;
    return n;
  };
  EXPECT_EQ(count("<Line "), 1u);
  EXPECT_EQ(count("<Spiral "), 1u);
  EXPECT_EQ(count("<Curve "), 1u);
  // Coordinates are written north first, then east. The name's Windows-1252 byte comes out as its
  // two-byte UTF-8 form.
  EXPECT_NE(text.find("<Line length=\"30.000\"><Start name=\"In\xC3\xAD" "cio\">7500000.5 500000.125"
                      "</Start><End name=\"TS\">7500000.5 500030.125</End></Line>"),
            std::string::npos)
      << text;
  // A start curvature of 0 is written as the radius INF; the end radius is 1 / 0.02 = 50.
  EXPECT_NE(text.find("<Spiral length=\"20.000\" radiusStart=\"INF\" radiusEnd=\"50.000\" "
                      "rot=\"ccw\" spiType=\"clothoid\"><Start name=\"TS\">"),
            std::string::npos)
      << text;
  EXPECT_NE(text.find("<Curve rot=\"ccw\" radius=\"50.000\" length=\"15.000\"><Start name=\"SC\">"),
            std::string::npos)
      << text;
  EXPECT_NE(text.find("<StaEquation staInternal=\"140.000\" staBack=\"140.000\" staAhead=\"1000.000\"/>"),
            std::string::npos)
      << text;
  // 30 + 20 + 15 = 65.
  EXPECT_NE(text.find("<Alignment name=\"Eixo\" length=\"65.000\" staStart=\"100.000\">"),
            std::string::npos)
      << text;
  EXPECT_NE(text.find("<CrossSect sta=\"100.000\" name=\"E0\"><CrossSectSurf name=\"Terreno\">"
                      "<PntList2D>-20.000 101.000 0.000 100.500 0.000 100.250</PntList2D>"),
            std::string::npos)
      << text;
  EXPECT_NE(text.find("<CrossSect sta=\"120.000\" name=\"E1\">"), std::string::npos) << text;
  // No exponent notation and no negative zero may appear anywhere in the text.
  EXPECT_EQ(text.find("e-"), std::string::npos);
  EXPECT_EQ(text.find("\"-0"), std::string::npos);
  EXPECT_EQ(text.find(" -0.000"), std::string::npos);
  EXPECT_EQ(text.find(">-0.000"), std::string::npos);
  // The spiral's PI: where its end tangents meet.
  const std::size_t pi = text.find("<PI>");
  ASSERT_NE(pi, std::string::npos);
  double north = 0, east = 0;
  ASSERT_EQ(std::sscanf(text.c_str() + pi + 4, "%lf %lf", &north, &east), 2);
  // The line's tangent is the horizontal through line.end, and the spiral's end tangent runs at
  // 0.2 rad through spiral.end. Going back t = Δy / sin(0.2) along it reaches that horizontal at
  // the PI.
  const double t = static_cast<double>((spiral.end.y - line.end.y) / std::sin(heading));
  EXPECT_NEAR(east, static_cast<double>(spiral.end.x) - t * std::cos(static_cast<double>(heading)), 1e-6);
  EXPECT_NEAR(north, static_cast<double>(line.end.y), 1e-6);
}

// A grade line across an equation going back (internal 40 counts on from
// 20, so stations 20..40 come twice) is written at the stations the
// alignment counts, the equation's own point at the station before it, and
// read back in order to the same chainages.
TEST(LandXmlWriter, AGradeLineAcrossAnEquationGoingBackReadsBackInPlace) {
  AlignmentGeometry g;
  AlignmentElement line;
  line.kind = AlignmentElement::Kind::Line;
  line.start = {10, 50};
  line.end = {90, 50};
  line.length = 80;
  g.elements = {line};
  // Internal chainage 40 becomes station 20, so internal 50 is station 30 and 80 is station 60.
  g.equations = {{40, 20}};
  LandXmlOutput out;
  out.geometry = g;
  const std::vector<double> chainages = {0, 30, 40, 50, 80};
  out.design = DesignProfile{"G", {}};
  // Each elevation is 100 + c/100: 100.000, 100.300, 100.400, 100.500, 100.800.
  for (const double c : chainages) out.design->pvis.push_back({c, 100 + c / 100, {}});
  const std::string text = LandXmlResultText(ProfileTable(), out);
  // Internal 30 and 50 are both written at station 30. Internal 40, the equation's own point, is
  // written at station 40, the station before the jump.
  for (const char* pvi : {"<PVI>0.000 100.000</PVI>", "<PVI>30.000 100.300</PVI>",
                          "<PVI>40.000 100.400</PVI>", "<PVI>30.000 100.500</PVI>",
                          "<PVI>60.000 100.800</PVI>"}) {
    EXPECT_NE(text.find(pvi), std::string::npos) << pvi << "\n" << text;
  }
  ScratchDir dir;
  testing::LandXmlFile f;
  TriangleRec t1{0, 0, 100, 100, 0, 100, 100, 100, 100}, t2{0, 0, 100, 100, 100, 100, 0, 100, 100};
  f.surfaces = {{"S", {t1, t2}, {}, {}}};
  std::string withSurface = testing::LandXmlText(f);
  const std::size_t alignments = text.find("  <Alignments>");
  withSurface.insert(withSurface.rfind("</LandXML>"),
                     text.substr(alignments, text.find("</LandXML>") - alignments));
  WriteBytes(dir.path() / "r.xml", withSurface);
  WorkingData w(Capacities{100, 10});
  LandXmlChoice choice;
  choice.design = "G";
  // Choosing design "G" returns its PVIs in the report. They must come back as the internal
  // chainages in their original order, even though station 30 appears twice.
  const LandXmlReadReport r = ReadLandXmlFile(w, dir.path() / "r.xml", choice);
  ASSERT_TRUE(r.design.has_value());
  std::vector<double> back;
  for (const Pvi& p : r.design->pvis) back.push_back(p.chainage);
  EXPECT_EQ(back, chainages);
}

}  // namespace
}  // namespace perfil
