#include "run/landxml_writer.h"

#include <charconv>
#include <cmath>
#include <numbers>

#include "base/atomic_file.h"
#include "base/cp1252.h"
#include "base/xml_text.h"
#include "geometry/plane_geometry.h"

namespace perfil {
namespace {

void Number(std::string& out, double v) {
  char buf[32];
  out.append(buf, std::to_chars(buf, buf + sizeof buf, v).ptr);
}

std::string Text(long double v) {
  std::string s;
  Number(s, static_cast<double>(v));
  return s;
}

/// Text for an attribute or element.
std::string Escaped(std::string_view utf8) {
  std::string out;
  AppendXmlText(out, utf8);
  return out;
}

/// "northing easting", as LandXML orders a point.
std::string Point(double x, double y) {
  std::string s;
  Number(s, y);
  s += ' ';
  Number(s, x);
  return s;
}

void PointElement(std::string& out, const char* tag, const tptLinha& p) {
  out += std::string("<") + tag;
  if (!p.label.empty()) out += " name=\"" + Escaped(Utf8FromCp1252(p.label)) + "\"";
  out += ">" + Point(p.x, p.y) + "</" + tag + ">";
}

void CoordGeom(std::string& out, const std::vector<tptLinha>& line) {
  out += "      <CoordGeom>\n";
  for (std::size_t i = 0; i + 1 < line.size(); ++i) {
    const tptLinha& a = line[i];
    const tptLinha& b = line[i + 1];
    const long double length = SegmentLength(a, b);
    if (a.bulge == 0) {
      out += "        <Line length=\"" + Text(length) + "\">";
      PointElement(out, "Start", a);
      PointElement(out, "End", b);
      out += "</Line>\n";
      continue;
    }
    // The centre: from the chord's middle, to the left by half the chord
    // times cot(delta / 2) (to the right for a clockwise arc).
    const long double delta = 4 * std::atan(a.bulge);
    const long double k = 0.5L / std::tan(delta / 2);
    const long double cx = (a.x + b.x) / 2.0L - (b.y - a.y) * k;
    const long double cy = (a.y + b.y) / 2.0L + (b.x - a.x) * k;
    const long double radius = std::hypot(a.x - cx, a.y - cy);
    out += std::string("        <Curve rot=\"") + (a.bulge > 0 ? "ccw" : "cw") + "\" radius=\"" +
           Text(radius) + "\" length=\"" + Text(length) + "\">";
    PointElement(out, "Start", a);
    out += "<Center>" + Point(static_cast<double>(cx), static_cast<double>(cy)) + "</Center>";
    PointElement(out, "End", b);
    out += "</Curve>\n";
  }
  out += "      </CoordGeom>\n";
}

/// One PntList2D of (first, second) pairs.
struct Pairs {
  std::string text;
  int count = 0;
  void Add(double a, double b) {
    if (count++ > 0) text += ' ';
    Number(text, a);
    text += ' ';
    Number(text, b);
  }
};

void Profile(std::string& out, const RunTable& table, const LandXmlOutput& o) {
  // Pieces of the terrain line between the points without elevation, as
  // the drawing breaks its polyline there.
  std::vector<Pairs> pieces(1);
  for (const ProfileTableRow& r : table.profile()) {
    if (r.elevation == NoElevation) {
      if (pieces.back().count > 0) pieces.emplace_back();
      continue;
    }
    pieces.back().Add(r.chainage, r.elevation);
  }
  if (pieces.back().count == 0) pieces.pop_back();
  out += "      <Profile name=\"" + Escaped(o.surfaceName) + "\">\n";
  for (std::size_t k = 0; k < pieces.size(); ++k) {
    const std::string name =
        pieces.size() == 1 ? o.surfaceName : o.surfaceName + " " + std::to_string(k + 1);
    out += "        <ProfSurf name=\"" + Escaped(name) + "\"><PntList2D>" + pieces[k].text +
           "</PntList2D></ProfSurf>\n";
  }
  out += "      </Profile>\n";
}

void Sections(std::string& out, const RunTable& table, const LandXmlOutput& o) {
  out += "      <CrossSects>\n";
  const auto& rows = table.sections();
  for (std::size_t i = 0; i < rows.size();) {
    std::size_t end = i;
    while (end < rows.size() && rows[end].chainage == rows[i].chainage &&
           rows[end].station == rows[i].station) {
      ++end;
    }
    Pairs pairs;
    for (std::size_t k = i; k < end; ++k) {
      if (rows[k].elevation != NoElevation) pairs.Add(rows[k].offset, rows[k].elevation);
    }
    out += "        <CrossSect sta=\"" + Text(rows[i].chainage) + "\"";
    if (!rows[i].station.empty()) out += " name=\"" + Escaped(Utf8FromCp1252(rows[i].station)) + "\"";
    out += ">";
    if (pairs.count > 0) {
      out += "<CrossSectSurf name=\"" + Escaped(o.surfaceName) + "\"><PntList2D>" + pairs.text +
             "</PntList2D></CrossSectSurf>";
    }
    out += "</CrossSect>\n";
    i = end;
  }
  out += "      </CrossSects>\n";
}

}  // namespace

std::string LandXmlResultText(const RunTable& table, const LandXmlOutput& o) {
  long double length = 0;
  for (std::size_t i = 1; i < o.line.size(); ++i) length += SegmentLength(o.line[i - 1], o.line[i]);
  std::string out =
      "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
      "<LandXML xmlns=\"http://www.landxml.org/schema/LandXML-1.2\" "
      "xmlns:xsi=\"http://www.w3.org/2001/XMLSchema-instance\" "
      "xsi:schemaLocation=\"http://www.landxml.org/schema/LandXML-1.2 "
      "http://www.landxml.org/schema/LandXML-1.2/LandXML-1.2.xsd\" "
      "date=\"" + o.date + "\" time=\"" + o.time + "\" version=\"1.2\">\n"
      "  <Units>\n"
      "    <Metric areaUnit=\"squareMeter\" linearUnit=\"meter\" volumeUnit=\"cubicMeter\" "
      "temperatureUnit=\"celsius\" pressureUnit=\"HPA\"/>\n"
      "  </Units>\n"
      "  <Application name=\"Perfil\" manufacturer=\"Perfil\"/>\n"
      "  <Alignments>\n"
      "    <Alignment name=\"" + Escaped(o.alignmentName) + "\" length=\"" + Text(length) +
      "\" staStart=\"" + Text(o.startChainage) + "\">\n";
  CoordGeom(out, o.line);
  if (table.sectionMode()) {
    Sections(out, table, o);
  } else {
    Profile(out, table, o);
  }
  out += "    </Alignment>\n  </Alignments>\n</LandXML>\n";
  return out;
}

void WriteLandXmlResult(const RunTable& table, const LandXmlOutput& out,
                        const std::filesystem::path& path) {
  WriteFileAtomically(path, LandXmlResultText(table, out), "the LandXML file");
}

}  // namespace perfil
