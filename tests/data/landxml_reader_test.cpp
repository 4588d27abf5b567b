/*
 * Tests for the LandXML reader. Each case writes a document to a scratch file and reads it with
 * ReadLandXmlFile into one WorkingData, then checks the triangles, the line points and the report.
 * A later read in the same test replaces what an earlier one left, so one fixture serves several
 * reads. ListLandXml is checked for the names a file holds, and XmlOutline with ForEachBodyElement
 * for streaming element bodies in slices. Coordinates in the documents are written northing first,
 * so the tests also check that easting lands in x.
 */
#include "data/readers/landxml_reader.h"

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>
#include <string>
#include <vector>

#include "base/error.h"
#include "data/readers/landxml_alignment.h"
#include "data/readers/landxml_stream.h"
#include "data/text/chainage_text.h"
#include "support/landxml_text.h"
#include "support/test_support.h"

namespace perfil {
namespace {

using perfil::testing::ScratchDir;
using perfil::testing::WriteBytes;

constexpr Capacities kCaps{10000, 10000};

// Two triangles over the square (0,0)-(100,100) at elevations about 100.
const std::string kSurface = R"(<Surfaces><Surface name="S">
<Definition surfType="TIN"><Pnts>
<P id="1">0 0 100</P>
<P id="2">0 100 101</P>
<P id="3">100 100 102</P>
<P id="4">100 0 103</P>
</Pnts><Faces>
<F>1 2 3</F>
<F>1 3 4</F>
</Faces></Definition></Surface></Surfaces>
)";

std::string Doc(const std::string& body) {
  return "<?xml version=\"1.0\"?>\n<LandXML version=\"1.2\">\n" + body + "</LandXML>\n";
}

// The attributes are pasted straight after the name's closing quote, so they must begin with a
// space, as in " staStart=\"1230\"".
std::string LineAlignment(const std::string& geometry, const std::string& attributes = "",
                          const std::string& name = "A") {
  return "<Alignments><Alignment name=\"" + name + "\"" + attributes + "><CoordGeom>" + geometry +
         "</CoordGeom></Alignment></Alignments>\n";
}

// Northing first: from (x 10, y 50) east to (x 90, y 50).
const std::string kEastward = "<Line><Start>50 10</Start><End>50 90</End></Line>";

class LandXmlReader : public ::testing::Test {
 protected:
  // Every read in a test overwrites the same file, t.xml by default, which BadInputs relies on
  // when it compares e.file().
  std::filesystem::path Write(const std::string& text, const char* name = "t.xml") {
    const auto p = dir.path() / name;
    WriteBytes(p, text);
    return p;
  }
  LandXmlReadReport Read(const std::string& text, LandXmlChoice choice = {}) {
    return ReadLandXmlFile(w, Write(text), choice);
  }
  // Line points are indexed from 1 to LinePointCount; index 0 is not read.
  std::vector<std::string> Labels() const {
    std::vector<std::string> all;
    for (int i = 1; i <= w.LinePointCount; ++i) all.push_back(w.LinePoints[static_cast<std::size_t>(i)].label);
    return all;
  }
  ScratchDir dir;
  WorkingData w{kCaps};
};

TEST_F(LandXmlReader, SurfaceTakesEastingAsXAndNorthingAsY) {
  const LandXmlReadReport r = Read(Doc(kSurface + LineAlignment(kEastward)));
  EXPECT_EQ(r.surface, "S");
  EXPECT_EQ(r.alignment, "A");
  ASSERT_EQ(w.TriangleCount, 2);
  const TriangleRec& t = w.Triangles[1];
  EXPECT_EQ(t.x1, 0);
  EXPECT_EQ(t.y1, 0);
  EXPECT_EQ(t.z1, 100);
  // Point 2 is written "0 100 101", which is northing 0 and easting 100, so triangle 1 (face 1 2
  // 3) has x2 = 100 and y2 = 0.
  EXPECT_EQ(t.x2, 100);  // "0 100": northing 0, easting 100
  EXPECT_EQ(t.y2, 0);
  EXPECT_EQ(t.z2, 101);
  EXPECT_EQ(w.OriginX, 0);
  EXPECT_EQ(w.OriginY, 0);
}

// The job a sheet's title block names: the Project's name where the file
// gives one.
TEST_F(LandXmlReader, TheProjectsName) {
  // Covers no Project element, a UTF-8 name kept byte for byte, an entity decoded (&amp; becomes
  // &) with other attributes and children ignored, a Project without a name, and a name of blanks
  // only. The last three all give an empty project.
  const struct {
    const char* project;
    const char* name;
  } cases[] = {
      {"", ""},
      {"<Project name=\"Rodovia Ramo A\xC3\xA7u\"/>\n", "Rodovia Ramo A\xC3\xA7u"},
      {"<Project name=\"Acesso &amp; p\xC3\xA1tio\" desc=\"x\"><Feature/></Project>\n",
       "Acesso & p\xC3\xA1tio"},
      {"<Project desc=\"no name\"/>\n", ""},
      {"<Project name=\"   \"/>\n", ""},
  };
  for (const auto& c : cases) {
    const LandXmlReadReport r = Read(Doc(c.project + kSurface + LineAlignment(kEastward)));
    EXPECT_EQ(r.project, c.name) << c.project;
  }
}

TEST_F(LandXmlReader, StationsEveryIntervalAndAtGeometryPoints) {
  LandXmlChoice c;
  c.stationInterval = 20;
  // The line runs from x 10 to x 90, 80 m, so it ends at station 1310. Stations fall on whole
  // multiples of the interval (1240 to 1300), and the start and end stations are added as geometry
  // points.
  Read(Doc(kSurface + LineAlignment(kEastward, " staStart=\"1230\"")), c);
  // 80 m from station 1230: 1230, 1240, 1260, 1280, 1300, 1310.
  EXPECT_EQ(Labels(), (std::vector<std::string>{"1+230.000", "1+240.000", "1+260.000", "1+280.000",
                                                "1+300.000", "1+310.000"}));
  // Station 1240 lies 10 m past the start at x 10, which puts it at x 20.
  EXPECT_DOUBLE_EQ(w.LinePoints[2].x, 20);
  EXPECT_DOUBLE_EQ(w.LinePoints[2].y, 50);
  for (int i = 1; i <= w.LinePointCount; ++i) {
    EXPECT_EQ(w.LinePoints[static_cast<std::size_t>(i)].flag, 1);
    EXPECT_EQ(w.LinePoints[static_cast<std::size_t>(i)].z, 0);
    EXPECT_EQ(w.LinePoints[static_cast<std::size_t>(i)].bulge, 0);
  }
  // With an interval of 0 only the geometry points remain. The second read replaces the first
  // read's points rather than adding to them.
  c.stationInterval = 0;
  Read(Doc(kSurface + LineAlignment(kEastward, " staStart=\"1230\"")), c);
  EXPECT_EQ(Labels(), (std::vector<std::string>{"1+230.000", "1+310.000"}));
}

TEST_F(LandXmlReader, StationLabels) {
  // Labels are kilometres, '+', and metres to three decimals. A negative station takes a leading
  // '-'. Rounding carries into the kilometres: 999.9999 rounds to 1000.000 and prints as
  // 1+000.000.
  EXPECT_EQ(ChainageLabel(0, Millimetres::Always), "0+000.000");
  EXPECT_EQ(ChainageLabel(5.25, Millimetres::Always), "0+005.250");
  EXPECT_EQ(ChainageLabel(1240, Millimetres::Always), "1+240.000");
  EXPECT_EQ(ChainageLabel(-20, Millimetres::Always), "-0+020.000");
  EXPECT_EQ(ChainageLabel(12345.6789, Millimetres::Always), "12+345.679");
  EXPECT_EQ(ChainageLabel(999.9999, Millimetres::Always), "1+000.000");
}

TEST_F(LandXmlReader, NamedPointsKeepTheirNames) {
  // The fields are surface, alignment and station interval. The end of the first line (E1) and the
  // unnamed start of the second are one point, so three labels come out, the shared point keeping
  // E1.
  Read(Doc(kSurface + LineAlignment("<Line><Start name=\"E0\">50 10</Start><End name=\"E1\">50 "
                                    "30</End></Line><Line><Start>50 30</Start><End name=\"Fim\">50 "
                                    "90</End></Line>")),
       LandXmlChoice{"", "", 0});
  EXPECT_EQ(Labels(), (std::vector<std::string>{"E0", "E1", "Fim"}));
}

TEST_F(LandXmlReader, CurvesBecomeBulgesFromTheirCentres) {
  struct Case {
    const char* rot;
    const char* end;  // northing easting
    long double delta;
  };
  // The bulge is tan(delta/4), where delta is the signed swept angle, positive counterclockwise.
  const long double pi = std::numbers::pi_v<long double>;
  // Centre (x 50, y 50), start (x 30, y 50): west of the centre.
  const Case cases[] = {
      {"ccw", "30 50", pi / 2},       // a quarter turn counterclockwise: to the south
      {"cw", "70 50", -pi / 2},       // clockwise: to the north
      {"ccw", "70 50", 3 * pi / 2},   // three quarters counterclockwise
      {"cw", "50 70", -pi},           // a half turn
  };
  // Written northing first, "50 30" is x 30, y 50 and "30 50" is x 50, y 30. Counterclockwise from
  // west to south is therefore a quarter turn.
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.rot) + " " + c.end);
    Read(Doc(kSurface + LineAlignment(std::string("<Curve rot=\"") + c.rot +
                                      "\"><Start>50 30</Start><Center>50 50</Center><End>" + std::string(c.end) +
                                      "</End></Curve>")),
         LandXmlChoice{"", "", 0});
    ASSERT_EQ(w.LinePointCount, 2);
    EXPECT_NEAR(static_cast<double>(w.LinePoints[1].bulge),
                static_cast<double>(std::tan(c.delta / 4)), 1e-15);
    // The last point of the line closes it and carries no bulge.
    EXPECT_EQ(w.LinePoints[2].bulge, 0);
  }
  // Stations on the arc split its angle: four pieces of a quarter turn of 31.4 m.
  Read(Doc(kSurface + LineAlignment("<Curve rot=\"ccw\"><Start>50 30</Start><Center>50 "
                                    "50</Center><End>30 50</End></Curve>")),
       LandXmlChoice{"", "", 10});
  // The radius is 20 m, so the quarter turn is 10π, about 31.416 m long. Stations every 10 m give
  // 0, 10, 20, 30 and the end.
  ASSERT_EQ(w.LinePointCount, 5);  // 0, 10, 20, 30, 31.416
  // Each 10 m piece turns 10/20 = 0.5 rad, so its bulge is tan(0.5/4). The second point lies 0.5
  // rad counterclockwise from west on the circle of radius 20.
  EXPECT_NEAR(static_cast<double>(w.LinePoints[1].bulge), std::tan(10.0 / 20 / 4), 1e-15);
  EXPECT_NEAR(w.LinePoints[2].x, 50 - 20 * std::cos(0.5), 1e-12);
  EXPECT_NEAR(w.LinePoints[2].y, 50 - 20 * std::sin(0.5), 1e-12);
}

TEST_F(LandXmlReader, SpiralsBecomeChordsWithinTheTolerance) {
  // A clothoid of 60 m from straight to a radius of 100 m, counterclockwise,
  // starting at (x 10, y 20) heading east: its end from the same integral.
  const long double L = 60, k1 = 0.01L;
  // This is a midpoint-rule integral over 200000 steps. Curvature grows linearly to k1 = 0.01 at s
  // = L, so the heading is k1 s^2 / (2L). The result (ex, ey) is the end's offset east and north
  // from the start.
  long double ex = 0, ey = 0;
  const int n = 200000;
  for (int i = 0; i < n; ++i) {
    const long double s = (i + 0.5L) * L / n;
    const long double th = k1 * s * s / (2 * L);
    ex += std::cos(th) * L / n;
    ey += std::sin(th) * L / n;
  }
  const std::string geometry =
      "<Spiral length=\"60\" radiusStart=\"INF\" radiusEnd=\"100\" rot=\"ccw\" spiType=\"clothoid\">"
      "<Start>20 10</Start><End>" + testing::Shortest(static_cast<double>(20 + ey)) + " " +
      testing::Shortest(static_cast<double>(10 + ex)) + "</End></Spiral>";
  // The fourth field of LandXmlChoice is the chord tolerance. Both tolerances must keep the same
  // stations while adding chord points.
  for (const long double tolerance : {0.01L, 0.001L}) {
    Read(Doc(kSurface + LineAlignment(geometry)), LandXmlChoice{"", "", 20, tolerance});
    int stations = 0;
    double along = 0;
    for (int i = 1; i <= w.LinePointCount; ++i) {
      const tptLinha& p = w.LinePoints[static_cast<std::size_t>(i)];
      // Stations carry flag 1 and a label. Chord points added along the spiral carry flag 0 and no
      // label.
      stations += p.flag;
      EXPECT_EQ(p.label.empty(), p.flag == 0);
      if (i == 1) continue;
      // The curve strays from a chord by at most k c^2 / 8, k the largest
      // curvature along it (at its far end).
      const tptLinha& q = w.LinePoints[static_cast<std::size_t>(i - 1)];
      const double c = std::hypot(p.x - q.x, p.y - q.y);
      along += c;
      // The running sum of chords stands in for the arc length, so 0.01 * along / 60 is the
      // curvature at the chord's far end. The factor 1.001 allows for that approximation.
      EXPECT_LE(0.01 * along / 60 * c * c / 8, static_cast<double>(tolerance) * 1.001);
    }
    EXPECT_EQ(stations, 4);  // 0, 20, 40 and the end at 60
    // The four stations alone would make 4 points. More than 5 shows that chord points were
    // inserted between them.
    EXPECT_GT(w.LinePointCount, 5);
  }
}

TEST_F(LandXmlReader, StationEquationsRestartTheCount) {
  // 80 m from station 0; at internal station 30 the count jumps to 1000.
  Read(Doc(kSurface + "<Alignments><Alignment name=\"A\" staStart=\"0\"><CoordGeom>" + kEastward +
           "</CoordGeom><StaEquation staBack=\"30\" staAhead=\"1000\"/></Alignment></Alignments>"),
       LandXmlChoice{"", "", 20});
  EXPECT_EQ(Labels(), (std::vector<std::string>{"0+000.000", "0+020.000", "1+000.000", "1+020.000",
                                                "1+040.000", "1+050.000"}));
  // Station 1000 is internal 30, which is 30 m past the start at x 10, so x 40.
  EXPECT_DOUBLE_EQ(w.LinePoints[3].x, 40);
}

TEST_F(LandXmlReader, FeetAreConvertedToMetres) {
  struct Case {
    const char* unit;
    long double metres;
  };
  // The expected factors are compared exactly, as long doubles: 0.3048 for foot and 1200/3937 for
  // the survey foot.
  for (const Case& c : {Case{"foot", 0.3048L}, Case{"USSurveyFoot", 1200.0L / 3937.0L}}) {
    SCOPED_TRACE(c.unit);
    const LandXmlReadReport r =
        Read(Doc(std::string("<Units><Imperial linearUnit=\"") + c.unit + "\"/></Units>" + kSurface +
                 LineAlignment(kEastward, " staStart=\"100\"")),
             LandXmlChoice{"", "", 0});
    EXPECT_EQ(r.linearUnit, c.unit);
    EXPECT_EQ(r.toMetres, c.metres);
    // The start station, point coordinates, elevations and line points are all converted by the
    // same factor.
    EXPECT_EQ(r.startStation, 100 * c.metres);
    EXPECT_DOUBLE_EQ(w.Triangles[1].x2, static_cast<double>(100 * c.metres));
    EXPECT_DOUBLE_EQ(w.Triangles[1].z2, static_cast<double>(101 * c.metres));
    EXPECT_DOUBLE_EQ(w.LinePoints[2].x, static_cast<double>(90 * c.metres));
  }
}

TEST_F(LandXmlReader, InvisibleFacesAreLeftOut) {
  std::string surface = kSurface;
  // The original face 1 3 4 is replaced by an invisible copy (i="1") and a visible one (i="0").
  // Only the invisible face is dropped and counted, and the pair is not refused as a repeat.
  surface.replace(surface.find("<F>1 3 4</F>"), 12, "<F i=\"1\">1 3 4</F><F i=\"0\">1 3 4</F>");
  const LandXmlReadReport r = Read(Doc(surface + LineAlignment(kEastward)));
  EXPECT_EQ(r.invisibleFaces, 1);
  EXPECT_EQ(w.TriangleCount, 2);
}

TEST_F(LandXmlReader, SeveralSurfacesAndAlignmentsAreChosenByName) {
  std::string second = kSurface;
  second.replace(second.find("name=\"S\""), 8, "name=\"T\"");
  second.replace(second.find("0 0 100"), 7, "0 0 200");
  // The surfaces before the closing </Surfaces> are kept, then the second Surface is appended; its
  // own closing </Surfaces> ends the list.
  std::string both = std::string(kSurface).substr(0, std::string(kSurface).rfind("</Surfaces>"));
  both += second.substr(second.find("<Surface "));
  const std::string alignments =
      "<Alignments><Alignment name=\"A\"><CoordGeom>" + kEastward +
      "</CoordGeom></Alignment><Alignment name=\"B\"><CoordGeom><Line><Start>10 10</Start><End>90 "
      "90</End></Line></CoordGeom></Alignment></Alignments>";
  const std::string doc = Doc(both + alignments);
  const LandXmlContents names = ListLandXml(Write(doc));
  EXPECT_EQ(names.surfaces, (std::vector<std::string>{"S", "T"}));
  EXPECT_EQ(names.alignments, (std::vector<std::string>{"A", "B"}));
  // With two surfaces and no choice, the surface error comes first. Once the surface is chosen,
  // the alignment choice is asked for.
  try {
    Read(doc);
    FAIL() << "no choice made";
  } catch (const PerfilError& e) {
    EXPECT_NE(e.reason().find("2 surfaces (S, T): choose one"), std::string::npos) << e.what();
  }
  try {
    Read(doc, LandXmlChoice{"T", ""});
    FAIL() << "no alignment chosen";
  } catch (const PerfilError& e) {
    EXPECT_NE(e.reason().find("2 alignments (A, B): choose one"), std::string::npos) << e.what();
  }
  try {
    Read(doc, LandXmlChoice{"X", "A"});
    FAIL() << "no such surface";
  } catch (const PerfilError& e) {
    EXPECT_NE(e.reason().find("no surface named 'X' (it holds S, T)"), std::string::npos) << e.what();
  }
  Read(doc, LandXmlChoice{"T", "B"});
  // Surface T's point 1 was given elevation 200, and alignment B runs from (10, 10) to (90, 90).
  EXPECT_EQ(w.Triangles[1].z1, 200);
  EXPECT_DOUBLE_EQ(w.LinePoints[1].x, 10);
  EXPECT_DOUBLE_EQ(w.LinePoints[w.LinePointCount].y, 90);
}

// Further surfaces go to working data of their own, in the order asked;
// the ground stays in w. One the file lacks, or one asked twice (the ground
// again too), is refused by name.
TEST_F(LandXmlReader, FurtherSurfacesAreReadBesideTheGround) {
  std::string both = std::string(kSurface).substr(0, std::string(kSurface).rfind("</Surfaces>"));
  for (const char* name : {"T", "U"}) {
    std::string other = kSurface;
    other.replace(other.find("name=\"S\""), 8, std::string("name=\"") + name + "\"");
    other.replace(other.find("0 0 100"), 7, name == std::string("T") ? "0 0 200" : "0 0 300");
    // Only each Surface element is appended, without its closing </Surfaces>, which is added once
    // after the loop.
    both += other.substr(other.find("<Surface "), other.rfind("</Surfaces>") - other.find("<Surface "));
  }
  const std::string doc = Doc(both + "</Surfaces>" + LineAlignment(kEastward));
  LandXmlChoice choice{"S", ""};
  // U is asked for before T, and the further surfaces keep this order, not the file's.
  choice.furtherSurfaces = {"U", "T"};
  const LandXmlReadReport r = Read(doc, choice);
  EXPECT_EQ(r.surface, "S");
  EXPECT_EQ(r.furtherSurfaces, (std::vector<std::string>{"U", "T"}));
  EXPECT_EQ(w.Triangles[1].z1, 100);
  ASSERT_EQ(w.furtherSurfaces.size(), 2u);
  EXPECT_EQ(w.furtherSurfaces[0].lines.name, "U");
  EXPECT_EQ(w.furtherSurfaces[0].data->TriangleCount, 2);
  EXPECT_EQ(w.furtherSurfaces[0].data->Triangles[1].z1, 300);
  EXPECT_EQ(w.furtherSurfaces[1].data->Triangles[1].z1, 200);

  const struct {
    std::vector<std::string> further;
    const char* said;
  } refusals[] = {
      {{"X"}, "no surface named 'X' (it holds S, T, U)"},
      {{"T", "T"}, "surface 'T' is asked for twice"},
      {{"S"}, "surface 'S' is asked for twice"},
  };
  for (const auto& c : refusals) {
    LandXmlChoice bad{"S", ""};
    bad.furtherSurfaces = c.further;
    try {
      Read(doc, bad);
      FAIL() << c.said;
    } catch (const PerfilError& e) {
      EXPECT_NE(e.reason().find(c.said), std::string::npos) << e.what();
    }
  }
}

// The bad inputs: each a clear error naming what is wrong and, where there
// is one, the line.
TEST_F(LandXmlReader, BadInputs) {
  std::string missing = kSurface;
  missing.replace(missing.find("<F>1 3 4</F>"), 12, "<F>1 3 9</F>");
  std::string degenerate = kSurface;
  degenerate.replace(degenerate.find("<F>1 3 4</F>"), 12, "<F>1 3 3</F>");
  std::string collinear = kSurface;
  // Point 4 moves to (50, 50), on the diagonal from point 1 to point 3, so face 1 3 4 has no area
  // and is refused as degenerate.
  collinear.replace(collinear.find("<P id=\"4\">100 0 103</P>"), 23, "<P id=\"4\">50 50 103</P>");
  std::string repeated = kSurface;
  repeated.replace(repeated.find("<F>1 3 4</F>"), 12, "<F>1 3 4</F>\n<F>3 2 1</F>");
  std::string badPoint = kSurface;
  badPoint.replace(badPoint.find("102</P>"), 7, "102</Q>");
  std::string flat = kSurface;
  flat.replace(flat.find("0 100 101"), 9, "0 100");
  struct Case {
    const char* name;
    std::string text;
    const char* message;
    long line;
  };
  const Case cases[] = {
      {"malformed", Doc(kSurface + "<Alignments><Alignment name=\"A\">\n</Alignments>"),
       "malformed XML", 14},
      {"malformed inside the points", Doc(badPoint + LineAlignment(kEastward)), "malformed XML", 7},
      {"missing point", Doc(missing + LineAlignment(kEastward)), "names point 9, which Pnts does not hold", 11},
      {"degenerate face", Doc(degenerate + LineAlignment(kEastward)), "degenerate face 1 3 3", 11},
      {"collinear face", Doc(collinear + LineAlignment(kEastward)), "degenerate face 1 3 4", 11},
      {"repeated face", Doc(repeated + LineAlignment(kEastward)), "face 3 repeats face 1", 12},
      {"2-D point", Doc(flat + LineAlignment(kEastward)), "point 2 is 2-D", 6},
      {"outside", Doc(kSurface + LineAlignment("<Line><Start>500 500</Start><End>600 600</End></Line>")),
       "lies outside surface 'S'", 13},
      {"empty", "", "the file is empty", 1},
      {"blank", "  \n\n", "the file is empty", 1},
      {"not LandXML", "<kml/>", "not a LandXML file", 1},
      {"no alignment", Doc(kSurface), "the file holds no alignment", 2},
      {"gap", Doc(kSurface + LineAlignment(kEastward + "<Line><Start>60 90</Start><End>60 95</End></Line>")),
       "does not start where the one before ends (10.000 m apart) (line 13)", 0},
      {"unit", Doc("<Units><Metric linearUnit=\"millimeter\"/></Units>" + std::string(kSurface) +
                   LineAlignment(kEastward)),
       "linear unit 'millimeter' is not supported", 3},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    try {
      Read(c.text);
      ADD_FAILURE() << "no error";
    } catch (const PerfilError& e) {
      EXPECT_EQ(e.kind(), ErrorKind::Input);
      EXPECT_NE(e.reason().find(c.message), std::string::npos) << e.what();
      EXPECT_EQ(e.line(), c.line) << e.what();
      EXPECT_EQ(e.file(), (dir.path() / "t.xml").string());
    }
  }
}

// Bodies are parsed in slices of whole elements: slices of a few bytes give
// the same elements and lines as one slice.
TEST_F(LandXmlReader, BodiesReadInSlicesKeepTheirLines) {
  const auto path = Write(Doc(kSurface + LineAlignment(kEastward)));
  const XmlOutline outline(path);
  ASSERT_EQ(outline.bodyCount(), 2u);
  for (const std::size_t slice : {std::size_t{1}, std::size_t{7}, std::size_t{1} << 20}) {
    std::vector<std::pair<std::string, long>> seen;
    ForEachBodyElement(path, outline.body(0), [&](const XmlNode& n, long line) {
      seen.emplace_back(std::string(n.value(), n.value_size()), line);
    }, slice);
    EXPECT_EQ(seen, (std::vector<std::pair<std::string, long>>{
                        {"0 0 100", 5}, {"0 100 101", 6}, {"100 100 102", 7}, {"100 0 103", 8}}));
  }
}

}  // namespace
}  // namespace perfil
