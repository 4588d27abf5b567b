/*
 * Writes LandXML text for the tests from plain records. LandXmlText emits the header, a Units
 * element chosen by the file's unit and an optional Project. It then writes each surface through
 * WriteSurface and each alignment through WriteAlignment, dividing every length by the unit's
 * length in metres. Straight pieces become Line elements; bulged pieces become Curve elements
 * whose centre ArcCentreOf derives.
 */
#include "support/landxml_text.h"

#include <charconv>
#include <cmath>
#include <map>
#include <utility>

namespace perfil::testing {

// std::to_chars without a precision gives the shortest text that reads back to the same double, so
// 0.1 stays "0.1"; 64 characters hold any double.
std::string Shortest(double v) {
  char buf[64];
  return std::string(buf, std::to_chars(buf, buf + sizeof buf, v).ptr);
}

// delta is the arc's signed included angle. A negative bulge makes k negative and puts the centre
// right of the chord. A bulge above 1 makes delta exceed pi, which flips k's sign so the centre
// crosses the chord. Example: a (0, 0), b (2, 0), bulge tan(pi/8) give delta pi/2, k 0.5 and
// centre (1, 1).
void ArcCentreOf(const tptLinha& a, const tptLinha& b, long double bulge, double& cx, double& cy) {
  const long double delta = 4 * std::atan(bulge);
  const long double dx = b.x - a.x, dy = b.y - a.y;
  // From the chord's middle, to the left by half the chord times cot(delta / 2).
  const long double k = 0.5L / std::tan(delta / 2);
  cx = static_cast<double>((a.x + b.x) / 2.0L - dy * k);
  cy = static_cast<double>((a.y + b.y) / 2.0L + dx * k);
}

namespace {

// Any other unit name counts as metres.
double UnitLength(const std::string& unit) {
  if (unit == "foot") return 0.3048;
  if (unit == "USSurveyFoot") return 1200.0 / 3937.0;
  return 1;
}

// y is written before x, both scaled to the file's unit.
std::string Point(double x, double y, double unit) {
  return Shortest(y / unit) + " " + Shortest(x / unit);
}

std::string Named(const char* tag, const std::string& name, const std::string& text) {
  const std::string attr = name.empty() ? "" : " name=\"" + name + "\"";
  return std::string("<") + tag + attr + ">" + text + "</" + tag + ">";
}

void WriteSurface(std::string& out, const LandXmlSurface& s, double unit) {
  // Points are keyed by plan position only and numbered from 1 in order of first use. A later
  // corner at the same x and y reuses the id and keeps the first corner's z.
  std::map<std::pair<double, double>, int> ids;
  std::string pnts, faces;
  const auto id = [&](double x, double y, double z) {
    const auto [at, fresh] = ids.emplace(std::make_pair(x, y), static_cast<int>(ids.size()) + 1);
    if (fresh) {
      pnts += "      <P id=\"" + std::to_string(at->second) + "\">" + Point(x, y, unit) + " " +
              Shortest(z / unit) + "</P>\n";
    }
    return std::to_string(at->second);
  };
  const auto face = [&](const TriangleRec& t, bool invisible) {
    const std::string a = id(t.x1, t.y1, t.z1), b = id(t.x2, t.y2, t.z2), c = id(t.x3, t.y3, t.z3);
    faces += std::string("      <F") + (invisible ? " i=\"1\"" : "") + ">" + a + " " + b + " " + c +
             "</F>\n";
  };
  for (const TriangleRec& t : s.triangles) face(t, false);
  // Hole faces come after the visible ones and share their point ids.
  for (const TriangleRec& t : s.holes) face(t, true);
  out += "    <Surface name=\"" + s.name + "\">\n     <Definition surfType=\"TIN\">\n     <Pnts>\n" +
         pnts + "     </Pnts>\n     <Faces>\n" + faces + "     </Faces>\n    </Definition>\n   </Surface>\n";
}

void WriteAlignment(std::string& out, const LandXmlAlignment& a, double unit) {
  out += "    <Alignment name=\"" + a.name + "\" staStart=\"" + Shortest(a.staStart / unit) +
         "\">\n     <CoordGeom>\n";
  for (std::size_t i = 0; i + 1 < a.line.size(); ++i) {
    const tptLinha& p = a.line[i];
    const tptLinha& q = a.line[i + 1];
    const std::string start = Named("Start", p.label, Point(p.x, p.y, unit));
    const std::string end = Named("End", q.label, Point(q.x, q.y, unit));
    // A point's bulge describes the piece from it to the next point, so the last point's bulge is
    // never read. With fewer than two points, CoordGeom stays empty.
    if (p.bulge == 0) {
      out += "      <Line>" + start + end + "</Line>\n";
    } else {
      double cx = 0, cy = 0;
      ArcCentreOf(p, q, p.bulge, cx, cy);
      out += std::string("      <Curve rot=\"") + (p.bulge > 0 ? "ccw" : "cw") + "\">" + start +
             "<Center>" + Point(cx, cy, unit) + "</Center>" + end + "</Curve>\n";
    }
  }
  out += "     </CoordGeom>\n" + a.extraElements + "    </Alignment>\n";
}

}  // namespace

std::string LandXmlText(const LandXmlFile& file) {
  const double unit = UnitLength(file.unit);
  std::string out =
      "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
      "<LandXML xmlns=\"http://www.landxml.org/schema/LandXML-1.2\" version=\"1.2\" "
      "date=\"2026-12-13\" time=\"12:00:00\">\n <Units>\n";
  out += file.unit == "meter"
             ? "  <Metric areaUnit=\"squareMeter\" linearUnit=\"meter\" volumeUnit=\"cubicMeter\" "
               "temperatureUnit=\"celsius\" pressureUnit=\"HPA\"/>\n"
             : "  <Imperial areaUnit=\"squareFoot\" linearUnit=\"" + file.unit +
                   "\" volumeUnit=\"cubicFeet\" temperatureUnit=\"fahrenheit\" "
                   "pressureUnit=\"inHG\"/>\n";
  out += " </Units>\n";
  if (!file.project.empty()) out += " <Project name=\"" + file.project + "\"/>\n";
  // An empty list leaves out its wrapping element entirely.
  if (!file.surfaces.empty()) {
    out += " <Surfaces>\n";
    for (const LandXmlSurface& s : file.surfaces) WriteSurface(out, s, unit);
    out += " </Surfaces>\n";
  }
  if (!file.alignments.empty()) {
    out += " <Alignments>\n";
    for (const LandXmlAlignment& a : file.alignments) WriteAlignment(out, a, unit);
    out += " </Alignments>\n";
  }
  return out + "</LandXML>\n";
}

LandXmlFile RisingSquares(int surfaces, int alignments, double staStart) {
  LandXmlFile file;
  for (int s = 0; s < surfaces; ++s) {
    const double z = 100 + 10 * s;
    LandXmlSurface surface;
    surface.name = "Terreno " + std::to_string(s + 1);
    surface.triangles = {{0, 0, z, 100, 0, z + 20, 100, 100, z + 20},
                         {0, 0, z, 100, 100, z + 20, 0, 100, z}};
    file.surfaces.push_back(surface);
  }
  for (int a = 0; a < alignments; ++a) {
    LandXmlAlignment alignment;
    alignment.name = "Eixo " + std::to_string(a + 1);
    const double y = 30 + 20 * a;
    tptLinha start, end;
    // Alignment a runs from (10, 30 + 20 a) to (90, 35 + 20 a); for a = 1 that is (10, 50) to (90,
    // 55).
    start.x = 10, start.y = y, end.x = 90, end.y = y + 5;
    alignment.line = {start, end};
    alignment.staStart = staStart;
    file.alignments.push_back(alignment);
  }
  return file;
}

}  // namespace perfil::testing
