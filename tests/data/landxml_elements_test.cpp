// Valid LandXML the reader must take as the schema means it: every Surfaces
// collection, Features passed over, polylines (IrregularLine, Chain), curves
// given by their PI, grid faces of four corners, files without Units; and
// one error for every choice left open.
#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <string>
#include <vector>

#include "base/error.h"
#include "data/readers/landxml_reader.h"
#include "support/test_support.h"

namespace perfil {
namespace {

using perfil::testing::ScratchDir;
using perfil::testing::WriteBytes;

// Capacities of 10000 for WorkingData, far above the handful of points and faces these documents
// hold.
constexpr Capacities kCaps{10000, 10000};

// Builds a TIN on a 100 by 100 square, split along the 1–3 diagonal. Points 1 and 2 lie at z, and
// points 3 and 4 at z + 1. A read can therefore be told apart by the first triangle's z1, which is
// 200 for a surface built with z 200.
std::string SquareSurface(const std::string& name, int z) {
  const std::string a = std::to_string(z), b = std::to_string(z + 1);
  return "<Surface name=\"" + name +
         "\"><Definition surfType=\"TIN\"><Pnts>\n"
         "<P id=\"1\">0 0 " +
         a + "</P><P id=\"2\">0 100 " + a +
         "</P>\n"
         "<P id=\"3\">100 100 " +
         b + "</P><P id=\"4\">100 0 " + b +
         "</P>\n"
         "</Pnts><Faces><F>1 2 3</F><F>1 3 4</F></Faces></Definition></Surface>\n";
}

std::string Doc(const std::string& body, bool units = true) {
  return std::string("<?xml version=\"1.0\"?>\n<LandXML version=\"1.2\">\n") +
         (units ? "<Units><Metric linearUnit=\"meter\"/></Units>\n" : "") + body + "</LandXML>\n";
}

// The geometry starts on its own line after the CoordGeom tag; `extra` lands inside Alignment
// after CoordGeom closes.
std::string Alignment(const std::string& name, const std::string& geometry,
                      const std::string& extra = "") {
  return "<Alignment name=\"" + name + "\"><CoordGeom>\n" + geometry + "</CoordGeom>" + extra +
         "</Alignment>\n";
}

const std::string kSurfaces = "<Surfaces>" + SquareSurface("S", 100) + "</Surfaces>\n";
// LandXML gives northing before easting, so this line runs along northing 50 from easting 10 to
// easting 90. The reader's x is the easting, as the expected points (10, 50) to (90, 50) show.
const std::string kEastward = "<Line><Start>50 10</Start><End>50 90</End></Line>\n";

// Every read writes its text to t.xml in the test's scratch directory and loads it into the single
// WorkingData w, so Points and Labels show the latest read.
class LandXmlElements : public ::testing::Test {
 protected:
  LandXmlReadReport Read(const std::string& text, LandXmlChoice choice = {}) {
    WriteBytes(path, text);
    return ReadLandXmlFile(w, path, choice);
  }
  // Returns the reason of the PerfilError the read throws, passing its line out when asked. A read
  // that succeeds returns "no error", which then fails the caller's message check.
  std::string ReadFails(const std::string& text, long* line = nullptr) {
    try {
      Read(text);
    } catch (const PerfilError& e) {
      if (line != nullptr) *line = e.line();
      return e.reason();
    }
    return "no error";
  }
  // LinePoints is used from index 1 to LinePointCount inclusive; both accessors keep to that
  // range.
  std::vector<std::pair<double, double>> Points() const {
    std::vector<std::pair<double, double>> all;
    for (int i = 1; i <= w.LinePointCount; ++i) {
      all.emplace_back(w.LinePoints[static_cast<std::size_t>(i)].x,
                       w.LinePoints[static_cast<std::size_t>(i)].y);
    }
    return all;
  }
  std::vector<std::string> Labels() const {
    std::vector<std::string> all;
    for (int i = 1; i <= w.LinePointCount; ++i)
      all.push_back(w.LinePoints[static_cast<std::size_t>(i)].label);
    return all;
  }
  ScratchDir dir;
  std::filesystem::path path = dir.path() / "t.xml";
  WorkingData w{kCaps};
};

// A second Surfaces collection is as much the file's as the first.
TEST_F(LandXmlElements, EverySurfacesCollectionIsRead) {
  const std::string doc =
      Doc(kSurfaces + "<Surfaces>" + SquareSurface("T", 200) + "</Surfaces>\n<Alignments>" +
          Alignment("A", kEastward) + "</Alignments>\n");
  WriteBytes(path, doc);
  // Surfaces of both collections are listed in document order. Choosing "T" loads the second
  // collection's triangles, whose first z1 is 200.
  EXPECT_EQ(ListLandXml(path).surfaces, (std::vector<std::string>{"S", "T"}));
  LandXmlChoice choice;
  choice.surface = "T";
  Read(doc, choice);
  EXPECT_EQ(w.Triangles[1].z1, 200);
}

// Features carry other programs' data wherever the schema allows them:
// they are passed over, the file is read as without them.
TEST_F(LandXmlElements, FeaturesArePassedOver) {
  const std::string feature =
      "<Feature code=\"x\" source=\"other\"><Property label=\"k\" value=\"v\"/></Feature>\n";
  const std::string doc =
      Doc("<Surfaces>" + feature +
          "<Surface name=\"S\"><Definition surfType=\"TIN\"><Pnts><P id=\"1\">0 0 100</P>"
          "<P id=\"2\">0 100 100</P><P id=\"3\">100 100 101</P><P id=\"4\">100 0 101</P></Pnts>"
          "<Faces><F>1 2 3</F><F>1 3 4</F>" +
          feature + "</Faces>" + feature + "</Definition>" + feature +
          "</Surface></Surfaces>\n<Alignments>" +
          Alignment("A",
                    "<Line><Start>50 10</Start><End>50 50</End>" + feature + "</Line>\n" +
                        "<Line><Start>50 50</Start><End>50 90</End></Line>\n" + feature + feature,
                    feature) +
          feature + "</Alignments>\n");
  LandXmlChoice choice;
  // With stationInterval 0 no stations come between corners, so the points are just the ends of
  // the two Lines, with the shared end counted once.
  choice.stationInterval = 0;
  Read(doc, choice);
  EXPECT_EQ(w.TriangleCount, 2);
  // Features sit inside Faces, Definition, Surface, Line, Alignment and Alignments here. The two
  // faces and three points are still exactly what the file gives without them.
  EXPECT_EQ(Points(), (std::vector<std::pair<double, double>>{{10, 50}, {50, 50}, {90, 50}}));
}

// An IrregularLine is a polyline (its list holds Start and End too); a
// Chain a polyline through the CgPoints it names, whose names label it.
TEST_F(LandXmlElements, PolylinesBecomeLinesThroughTheirCorners) {
  // P2 carries a third value; the Chain case expects only its easting and northing, (30, 60).
  const std::string cgPoints =
      "<CgPoints><CgPoint name=\"P1\">50 10</CgPoint><CgPoint name=\"P2\">60 30 5</CgPoint>"
      "<CgPoint name=\"P3\">60 50</CgPoint></CgPoints>\n";
  struct Case {
    const char* name;
    std::string geometry;
    std::vector<std::pair<double, double>> points;
    std::vector<std::string> labels;
  };
  // Points without a name are labelled by station, the distance along the line. 0+014.142 is the
  // √200 from (10, 50) to (20, 60), and 0+036.503 adds the √500 = 22.361 on to (40, 70). The
  // chain's 0+082.361 is 22.361 + 20 + 40. The 2-D list repeats Start and End, yet each point
  // appears only once.
  const Case cases[] = {
      {"irregular line 2-D",
       "<IrregularLine><Start name=\"A0\">50 10</Start><End name=\"A9\">70 40</End>"
       "<PntList2D>50 10 60 20 70 40</PntList2D></IrregularLine>\n",
       {{10, 50}, {20, 60}, {40, 70}},
       {"A0", "0+014.142", "A9"}},
      {"irregular line 3-D, ends left out of the list",
       "<IrregularLine><Start>50 10</Start><End>70 40</End><PntList3D>60 20 7.5</PntList3D>"
       "</IrregularLine>\n",
       {{10, 50}, {20, 60}, {40, 70}},
       {"0+000.000", "0+014.142", "0+036.503"}},
      {"chain, then a line",
       "<Chain>P1 P2 P3</Chain>\n<Line><Start>60 50</Start><End>60 90</End></Line>\n",
       {{10, 50}, {30, 60}, {50, 60}, {90, 60}},
       {"P1", "P2", "P3", "0+082.361"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    LandXmlChoice choice;
    choice.stationInterval = 0;
    Read(
        Doc(cgPoints + kSurfaces + "<Alignments>" + Alignment("A", c.geometry) + "</Alignments>\n"),
        choice);
    // Positions are compared within 1e-9 and labels exactly, so station strings must match to the
    // last digit.
    ASSERT_EQ(Points().size(), c.points.size());
    for (std::size_t i = 0; i < c.points.size(); ++i) {
      EXPECT_NEAR(Points()[i].first, c.points[i].first, 1e-9) << i;
      EXPECT_NEAR(Points()[i].second, c.points[i].second, 1e-9) << i;
    }
    EXPECT_EQ(Labels(), c.labels);
  }
}

// A Curve may be given by Start, PI and End: the centre lies where the
// normals to the tangents meet, the turn is the PI's. A quarter circle of
// radius 25 about (0, 0), from (25, 0) to (0, 25), by its centre and by its
// PI (25, 25), gives the same line.
TEST_F(LandXmlElements, CurveByItsPiIsTheCurveByItsCentre) {
  // A flat 200 by 200 surface at elevation 10 about the origin, wide enough to hold every curve
  // below.
  const std::string surface =
      "<Surfaces><Surface name=\"S\"><Definition><Pnts><P id=\"1\">-100 -100 10</P>"
      "<P id=\"2\">100 -100 10</P><P id=\"3\">100 100 10</P><P id=\"4\">-100 100 10</P></Pnts>"
      "<Faces><F>1 2 3</F><F>1 3 4</F></Faces></Definition></Surface></Surfaces>\n";
  // Reads the curve with a station every 10 and returns LinePoints 1 to LinePointCount, so each
  // case compares whole point lists.
  const auto line = [&](const std::string& curve) {
    LandXmlChoice choice;
    choice.stationInterval = 10;
    Read(Doc(surface + "<Alignments>" + Alignment("A", curve) + "</Alignments>\n"), choice);
    std::vector<tptLinha> points(w.LinePoints.begin() + 1,
                                 w.LinePoints.begin() + 1 + w.LinePointCount);
    return points;
  };
  const auto byCentre =
      line("<Curve rot=\"ccw\"><Start>0 25</Start><Center>0 0</Center><End>25 0</End></Curve>");
  // The second form has no rot, so the turn comes from the PI alone and must still be the
  // counter-clockwise one.
  for (const char* curve :
       {"<Curve rot=\"ccw\"><Start>0 25</Start><PI>25 25</PI><End>25 0</End></Curve>",
        "<Curve><Start>0 25</Start><PI>25 25</PI><End>25 0</End></Curve>"}) {
    SCOPED_TRACE(curve);
    const auto byPi = line(curve);
    ASSERT_EQ(byPi.size(), byCentre.size());
    // The quarter circle is 25·π/2 ≈ 39.27 long, so stations at 0, 10, 20 and 30 plus its end make
    // five points.
    ASSERT_EQ(byPi.size(), 5u);  // 0, 10, 20, 30 and the end
    for (std::size_t i = 0; i < byPi.size(); ++i) {
      EXPECT_NEAR(byPi[i].x, byCentre[i].x, 1e-9) << i;
      EXPECT_NEAR(byPi[i].y, byCentre[i].y, 1e-9) << i;
      // Bulges must agree as well, so the arc's sweep is the same and not only the sampled points.
      EXPECT_NEAR(static_cast<double>(byPi[i].bulge), static_cast<double>(byCentre[i].bulge), 1e-12)
          << i;
      EXPECT_EQ(byPi[i].label, byCentre[i].label);
    }
  }
  // Turning right: clockwise, the centre on the right of the tangent.
  const auto right = line("<Curve><Start>25 0</Start><PI>25 25</PI><End>0 25</End></Curve>");
  EXPECT_LT(right[0].bulge, 0);
  EXPECT_NEAR(std::hypot(right[2].x, right[2].y), 25, 1e-9);
}

// Start, End, radius and rot leave two arcs, the shorter and the longer: the
// curve's length, middle ordinate or delta picks one, the same curve as by
// its centre.
TEST_F(LandXmlElements, CurveByItsRadiusIsTheCurveByItsCentre) {
  const std::string surface =
      "<Surfaces><Surface name=\"S\"><Definition><Pnts><P id=\"1\">-100 -100 10</P>"
      "<P id=\"2\">100 -100 10</P><P id=\"3\">100 100 10</P><P id=\"4\">-100 100 10</P></Pnts>"
      "<Faces><F>1 2 3</F><F>1 3 4</F></Faces></Definition></Surface></Surfaces>\n";
  const auto line = [&](const std::string& curve) {
    LandXmlChoice choice;
    choice.stationInterval = 10;
    Read(Doc(surface + "<Alignments>" + Alignment("A", curve) + "</Alignments>\n"), choice);
    return std::vector<tptLinha>(w.LinePoints.begin() + 1,
                                 w.LinePoints.begin() + 1 + w.LinePointCount);
  };
  // Each case gives the same arc twice: once by Center, and once by radius with one telling value.
  // The lengths are 39.27 ≈ 25·π/2 and 117.81 ≈ 25·3π/2, and the middle ordinates are 7.32 ≈ 25(1
  // − cos 45°) and 42.68 ≈ 25(1 − cos 135°). The deltas are 1.5708 ≈ π/2 radians and 270 degrees.
  struct Case {
    const char* name;
    const char* byCentre;
    const char* byRadius;
  };
  // From (25, 0) to (0, 25) (northing easting in the file), radius 25: the
  // quarter round (0, 0) or three quarters round (25, 25).
  const Case cases[] = {
      {"short left by length", "<Curve rot=\"ccw\"><Start>0 25</Start><Center>0 0</Center><End>25 0</End></Curve>",
       "<Curve rot=\"ccw\" radius=\"25\" length=\"39.27\"><Start>0 25</Start><End>25 0</End></Curve>"},
      {"long left by length", "<Curve rot=\"ccw\"><Start>0 25</Start><Center>25 25</Center><End>25 0</End></Curve>",
       "<Curve rot=\"ccw\" radius=\"25\" length=\"117.81\"><Start>0 25</Start><End>25 0</End></Curve>"},
      {"short right by midOrd", "<Curve rot=\"cw\"><Start>0 25</Start><Center>25 25</Center><End>25 0</End></Curve>",
       "<Curve rot=\"cw\" radius=\"25\" midOrd=\"7.32\"><Start>0 25</Start><End>25 0</End></Curve>"},
      {"long right by midOrd", "<Curve rot=\"cw\"><Start>0 25</Start><Center>0 0</Center><End>25 0</End></Curve>",
       "<Curve rot=\"cw\" radius=\"25\" midOrd=\"42.68\"><Start>0 25</Start><End>25 0</End></Curve>"},
      {"short left by delta in radians", "<Curve rot=\"ccw\"><Start>0 25</Start><Center>0 0</Center><End>25 0</End></Curve>",
       "<Curve rot=\"ccw\" radius=\"25\" delta=\"1.5708\"><Start>0 25</Start><End>25 0</End></Curve>"},
      {"long left by delta in degrees", "<Curve rot=\"ccw\"><Start>0 25</Start><Center>25 25</Center><End>25 0</End></Curve>",
       "<Curve rot=\"ccw\" radius=\"25\" delta=\"270\"><Start>0 25</Start><End>25 0</End></Curve>"},
  };
  // The telling values are rounded, yet the points match the centre form within 1e-9. They only
  // pick one of the two arcs, while the geometry comes from Start, End, radius and rot.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const auto byCentre = line(c.byCentre);
    const auto byRadius = line(c.byRadius);
    ASSERT_EQ(byRadius.size(), byCentre.size());
    for (std::size_t i = 0; i < byRadius.size(); ++i) {
      EXPECT_NEAR(byRadius[i].x, byCentre[i].x, 1e-9) << i;
      EXPECT_NEAR(byRadius[i].y, byCentre[i].y, 1e-9) << i;
      EXPECT_NEAR(static_cast<double>(byRadius[i].bulge), static_cast<double>(byCentre[i].bulge), 1e-12)
          << i;
    }
  }
  // A half circle is one arc either way.
  const auto half = line("<Curve rot=\"cw\" radius=\"12.5\"><Start>0 0</Start><End>0 25</End></Curve>");
  EXPECT_NEAR(std::hypot(half[1].x - 12.5, half[1].y), 12.5, 1e-9);
}

// What the reader does not draw, or cannot use, it names: the element and
// its line, never another element's complaint.
TEST_F(LandXmlElements, WhatCannotBeReadIsNamed) {
  const std::string cg = "<CgPoints><CgPoint name=\"P1\">50 10</CgPoint></CgPoints>\n";
  struct Case {
    const char* name;
    std::string geometry;
    const char* message;
    long line;
  };
  // The too-short radius fails because 10 is less than half the chord, 25√2 ≈ 35.36. The
  // off-middle PI is about 25.5 from Start and 30 from End.
  const Case cases[] = {
      {"unknown geometry", "<Parabola><Start>50 10</Start><End>50 90</End></Parabola>\n",
       "alignment geometry 'Parabola' is not supported (Line, Curve, Spiral, IrregularLine, Chain)",
       11},
      {"chain naming no point", "<Chain>P1 P7</Chain>\n",
       "Chain names point 'P7', which no CgPoint holds", 11},
      {"chain of one point", "<Chain>P1</Chain>\n", "a Chain of no length", 11},
      {"irregular line, odd list",
       "<IrregularLine><Start>50 10</Start><End>50 90</End><PntList2D>50 10 "
       "50</PntList2D></IrregularLine>\n",
       "PntList2D: expected northing easting pairs", 11},
      {"curve by a PI off the middle",
       "<Curve><Start>0 25</Start><PI>25 30</PI><End>25 0</End></Curve>\n",
       "a Curve whose PI is not equally far from its Start and End", 11},
      {"curve whose rot contradicts its PI",
       "<Curve rot=\"cw\"><Start>0 25</Start><PI>25 25</PI><End>25 0</End></Curve>\n",
       "a Curve whose rot 'cw' turns against its PI", 11},
      {"curve without centre, PI or radius",
       "<Curve rot=\"cw\"><Start>0 25</Start><End>25 0</End></Curve>\n",
       "a Curve without Center, PI or radius", 11},
      {"curve by a radius, which arc untold",
       "<Curve rot=\"cw\" radius=\"25\"><Start>0 25</Start><End>25 0</End></Curve>\n",
       "a Curve given by its radius without Center or PI, whose length, midOrd or delta does not "
       "tell the shorter arc from the longer", 11},
      {"curve by a delta no unit tells",
       "<Curve rot=\"cw\" radius=\"25\" delta=\"90\"><Start>0 25</Start><End>25 0</End></Curve>\n",
       "whose length, midOrd or delta does not tell", 11},
      {"curve by a radius too short",
       "<Curve rot=\"cw\" radius=\"10\" length=\"30\"><Start>0 25</Start><End>25 0</End></Curve>\n",
       "a Curve whose radius is shorter than half the chord from its Start to its End", 11},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    long line = -1;
    const std::string reason = ReadFails(
        Doc(cg + kSurfaces + "<Alignments>" + Alignment("A", c.geometry) + "</Alignments>\n"),
        &line);
    // Messages are matched as substrings, so the delta case checks only the shared tail of the
    // radius message; the line must match exactly.
    EXPECT_NE(reason.find(c.message), std::string::npos) << reason;
    EXPECT_EQ(line, c.line) << reason;
  }
}

// A grid's faces have four corners: each becomes two triangles, split along
// the shorter diagonal that keeps both inside the face (the first corner's
// where the two are equal, so every cell of a square grid is split alike).
TEST_F(LandXmlElements, FourCornerFacesBecomeTwoTriangles) {
  // Each point's elevation equals its id, so the z values of a triangle name its corners, in the
  // order the reader emits them.
  struct Case {
    const char* name;
    std::string points;                         // ids 1..4, in the face's order
    std::vector<std::array<int, 3>> triangles;  // corners by id
  };
  // In the square both diagonals are about 141.4 long, and the tie goes to 1–3. In the rhombus,
  // with easting as x, 2–4 is 60 long against 200 for 1–3. In the dart, point 3 at (10, 10) dents
  // the face, so 2–4 from (100, 0) to (0, 100) would run outside it.
  const Case cases[] = {
      {"square: first corner's diagonal",
       "<P id=\"1\">0 0 1</P><P id=\"2\">0 100 2</P><P id=\"3\">100 100 3</P><P id=\"4\">100 0 "
       "4</P>",
       {{1, 2, 3}, {1, 3, 4}}},
      {"rhombus: the shorter diagonal",
       "<P id=\"1\">0 0 1</P><P id=\"2\">-30 100 2</P><P id=\"3\">0 200 3</P><P id=\"4\">30 100 "
       "4</P>",
       {{1, 2, 4}, {2, 3, 4}}},
      {"dart: the only diagonal inside",
       "<P id=\"1\">0 0 1</P><P id=\"2\">0 100 2</P><P id=\"3\">10 10 3</P><P id=\"4\">100 0 4</P>",
       {{1, 2, 3}, {1, 3, 4}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    LandXmlChoice choice;
    choice.stationInterval = 0;
    Read(
        Doc("<Surfaces><Surface name=\"S\"><Definition surfType=\"grid\"><Pnts>" + c.points +
            "</Pnts><Faces><F>1 2 3 4</F></Faces></Definition></Surface></Surfaces>\n<Alignments>" +
            Alignment("A", "<Line><Start>0 50</Start><End>0 60</End></Line>") + "</Alignments>\n"),
        choice);
    ASSERT_EQ(w.TriangleCount, static_cast<int>(c.triangles.size()));
    for (std::size_t t = 0; t < c.triangles.size(); ++t) {
      const TriangleRec& r = w.Triangles[t + 1];
      EXPECT_EQ((std::array<double, 3>{r.z1, r.z2, r.z3}),
                (std::array<double, 3>{double(c.triangles[t][0]), double(c.triangles[t][1]),
                                       double(c.triangles[t][2])}))
          << t;
    }
  }
  const std::string flat =
      "<P id=\"1\">0 0 1</P><P id=\"2\">0 50 2</P><P id=\"3\">0 100 3</P><P id=\"4\">0 150 4</P>";
  long line = -1;
  const std::string reason = ReadFails(
      Doc("<Surfaces><Surface name=\"S\"><Definition><Pnts>" + flat +
          "</Pnts><Faces>\n<F>1 2 3 4</F></Faces></Definition></Surface></Surfaces>\n<Alignments>" +
          Alignment("A", kEastward) + "</Alignments>\n"),
      &line);
  EXPECT_NE(reason.find("degenerate face 1 2 3 4: its corners are not a quadrilateral"),
            std::string::npos)
      << reason;
  EXPECT_EQ(line, 5);
  // A face of two ids gets the corner-count message instead.
  EXPECT_NE(
      ReadFails(
          Doc("<Surfaces><Surface name=\"S\"><Definition><Pnts>" + flat +
              "</Pnts><Faces><F>1 2</F></Faces></Definition></Surface></Surfaces>\n<Alignments>" +
              Alignment("A", kEastward) + "</Alignments>\n"))
          .find("a face must name three or four points"),
      std::string::npos);
}

// Without Units the file's lengths are taken as metres, and the report
// says the file did not say.
TEST_F(LandXmlElements, AFileWithoutUnitsIsReadInMetresAndSaysSo) {
  // Without Units the scale to metres is 1, so the first point keeps the file's easting of 10.
  const std::string body =
      kSurfaces + "<Alignments>" + Alignment("A", kEastward) + "</Alignments>\n";
  const LandXmlReadReport without = Read(Doc(body, false));
  EXPECT_FALSE(without.unitsDeclared);
  EXPECT_EQ(without.toMetres, 1);
  EXPECT_DOUBLE_EQ(w.LinePoints[1].x, 10);
  EXPECT_TRUE(Read(Doc(body, true)).unitsDeclared);
}

// Every choice left open, and every name not found, in one error with the
// option that chooses each.
TEST_F(LandXmlElements, OneErrorForEveryChoiceLeftOpen) {
  // Two surfaces and two alignments, so neither can be taken by default; each case below names a
  // different mix of open choices and wrong names.
  const std::string doc = Doc("<Surfaces>" + SquareSurface("S", 100) + SquareSurface("T", 200) +
                              "</Surfaces>\n<Alignments>" + Alignment("A", kEastward) +
                              Alignment("B", kEastward) + "</Alignments>\n");
  const struct {
    const char* surface;
    const char* alignment;
    const char* message;
  } cases[] = {
      {"", "",
       "the file holds 2 surfaces (S, T): choose one with --surface; and 2 alignments (A, B): "
       "choose one with --alignment (the window asks which at start)"},
      {"X", "",
       "no surface named 'X' (it holds S, T): choose one with --surface; and 2 alignments"},
      {"T", "Z",
       "the file holds no alignment named 'Z' (it holds A, B): choose one with --alignment"},
  };
  // An empty choice lists both holdings. An unknown surface still reports the open alignment
  // choice after it. A valid surface with an unknown alignment reports only the alignment.
  for (const auto& c : cases) {
    SCOPED_TRACE(c.message);
    WriteBytes(path, doc);
    try {
      ReadLandXmlFile(w, path, LandXmlChoice{c.surface, c.alignment});
      // A read that returns means a choice was made without being named, which fails the test.
      ADD_FAILURE() << "read";
    } catch (const PerfilError& e) {
      EXPECT_NE(e.reason().find(c.message), std::string::npos) << e.reason();
    }
  }
}

}  // namespace
}  // namespace perfil
