// The LandXML result: the table's numbers in Profile/ProfSurf pieces and
// CrossSects, the alignment read back by our reader as it was given.
#include "run/landxml_writer.h"

#include <gtest/gtest.h>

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
  WorkingData w(Capacities{100, 10});
  w.GrowLine(6, "test");
  w.LinePointCount = 6;
  const double z[] = {0, 101.5, 102.25, 0, 0, 103, 104.125};
  for (int i = 1; i <= 6; ++i) {
    w.LinePoints[static_cast<std::size_t>(i)] = P(10.0 * i, 5, 0, i == 1 ? "E\xC7" : "");
    w.LinePoints[static_cast<std::size_t>(i)].z = z[i];
    w.LinePoints[static_cast<std::size_t>(i)].flag = 1;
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
  EXPECT_NE(text.find("<ProfSurf name=\"Terreno 1\"><PntList2D>110 101.5 120 102.25</PntList2D>"),
            std::string::npos)
      << text;
  EXPECT_NE(text.find("<ProfSurf name=\"Terreno 2\"><PntList2D>150 103 160 104.125</PntList2D>"),
            std::string::npos)
      << text;
  EXPECT_NE(text.find("<Alignment name=\"Eixo\" length=\"50\" staStart=\"110\">"), std::string::npos);
  // Namespace, version and the order of the Alignment's children.
  EXPECT_NE(text.find("<LandXML xmlns=\"http://www.landxml.org/schema/LandXML-1.2\""), std::string::npos);
  EXPECT_LT(text.find("<CoordGeom>"), text.find("<Profile "));
}

TEST(LandXmlWriter, SectionsAreACrossSectPerStation) {
  // Two cross lines as the sections give them: E0 at chainage 1000 (its
  // middle point without elevation), E1 20 m further.
  RunTable table;
  table.SetSectionRows({{"E0", -5, 0, 5, 101, 1000},
                        {"E0", 0, 0, 0, NoElevation, 1000},
                        {"E0", 5, 0, -5, 102, 1000},
                        {"E1", -5, 20, 5, 102, 1020},
                        {"E1", 0, 20, 0, 101, 1020},
                        {"E1", 5, 20, -5, 102, 1020}});
  WorkingData w(Capacities{100, 10});
  w.GrowSectionPoints(2);
  w.SectionPoints[1] = P(0, 0, 0, "E0");
  w.SectionPoints[2] = P(20, 0, 0, "E1");
  LandXmlOutput out;
  out.line = {w.SectionPoints[1], w.SectionPoints[2]};
  const std::string text = LandXmlResultText(table, out);
  EXPECT_NE(text.find("<CrossSect sta=\"1000\" name=\"E0\"><CrossSectSurf name=\"Terreno\">"
                      "<PntList2D>-5 101 5 102</PntList2D></CrossSectSurf></CrossSect>"),
            std::string::npos)
      << text;
  EXPECT_NE(text.find("<CrossSect sta=\"1020\" name=\"E1\"><CrossSectSurf name=\"Terreno\">"
                      "<PntList2D>-5 102 0 101 5 102</PntList2D>"),
            std::string::npos)
      << text;
}

// The alignment written goes back through our reader to the same line.
TEST(LandXmlWriter, AlignmentReadsBackAsItWasGiven) {
  ScratchDir dir;
  const std::vector<tptLinha> line = {P(10, 10, 0, "A&B"), P(40, 12, 0.2L, "E1"),
                                      P(60, 30, -0.35L, "E2"), P(80, 50, 0, "E\xC7")};
  LandXmlOutput out;
  out.alignmentName = "Eixo <1>";
  out.line = line;
  const std::string text = LandXmlResultText(ProfileTable(), out);
  // Our reader needs a surface under it: the output's alignment beside one.
  testing::LandXmlFile f;
  TriangleRec t1{0, 0, 100, 100, 0, 100, 100, 100, 100}, t2{0, 0, 100, 100, 100, 100, 0, 100, 100};
  f.surfaces = {{"S", {t1, t2}, {}, {}}};
  std::string withSurface = testing::LandXmlText(f);
  const std::size_t alignments = text.find("  <Alignments>");
  withSurface.insert(withSurface.rfind("</LandXML>"),
                     text.substr(alignments, text.find("</LandXML>") - alignments));
  WriteBytes(dir.path() / "r.xml", withSurface);
  EXPECT_EQ(ListLandXml(dir.path() / "r.xml").alignments, std::vector<std::string>{"Eixo <1>"});
  WorkingData w(Capacities{100, 10});
  ReadLandXmlFile(w, dir.path() / "r.xml", LandXmlChoice{"", "", 0});
  ASSERT_EQ(w.LinePointCount, 4);
  for (std::size_t i = 0; i < line.size(); ++i) {
    EXPECT_EQ(w.LinePoints[i + 1].x, line[i].x);
    EXPECT_EQ(w.LinePoints[i + 1].y, line[i].y);
    EXPECT_EQ(w.LinePoints[i + 1].label, line[i].label);
    EXPECT_NEAR(static_cast<double>(w.LinePoints[i + 1].bulge), static_cast<double>(line[i].bulge),
                1e-12);
  }
}

}  // namespace
}  // namespace perfil
