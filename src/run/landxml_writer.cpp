#include "run/landxml_writer.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <numbers>
#include <span>

#include "base/atomic_file.h"
#include "base/cp1252.h"
#include "base/xml_text.h"
#include "geometry/plane_geometry.h"
#include "interp/grade_line.h"

namespace perfil {
namespace {

using LD = long double;

/// Stations, offsets, elevations, lengths: to the millimetre, as the table.
std::string Mm(LD v) { return TableNumber(static_cast<double>(v), '.'); }

/// A coordinate: the digits that read back the same double (the file's own
/// text, for a file in metres), to the micrometre at most, in plain decimals.
std::string Coordinate(LD value) {
  const double v = static_cast<double>(value);
  char buf[400];
  std::string text(buf, std::to_chars(buf, buf + sizeof buf, v, std::chars_format::fixed).ptr);
  const std::size_t point = text.find('.');
  if (point != std::string::npos && text.size() - point - 1 > 6) {
    text.assign(buf, std::to_chars(buf, buf + sizeof buf, v, std::chars_format::fixed, 6).ptr);
    while (text.back() == '0') text.pop_back();
    if (text.back() == '.') text.pop_back();
  }
  if (text.find_first_not_of("-0.") == std::string::npos) return "0";
  return text;
}

/// Text for an attribute or element.
std::string Escaped(std::string_view utf8) {
  std::string out;
  AppendXmlText(out, utf8);
  return out;
}

/// "northing easting", as LandXML orders a point.
std::string Point(LD x, LD y) { return Coordinate(y) + " " + Coordinate(x); }

/// <Start name="E1">n e</Start>; `name` in Windows-1252.
void PointElement(std::string& out, const char* tag, LD x, LD y, const std::string& name) {
  out += std::string("<") + tag;
  if (!name.empty()) out += " name=\"" + Escaped(Utf8FromCp1252(name)) + "\"";
  out += ">" + Point(x, y) + "</" + tag + ">";
}

// The line's own pieces, one per pair of points: what a terrain exchange
// file gives (its points are its stations).
void LineCoordGeom(std::string& out, const std::vector<tptLinha>& line) {
  out += "      <CoordGeom>\n";
  for (std::size_t i = 0; i + 1 < line.size(); ++i) {
    const tptLinha& a = line[i];
    const tptLinha& b = line[i + 1];
    const LD length = SegmentLength(a, b);
    if (a.bulge == 0) {
      out += "        <Line length=\"" + Mm(length) + "\">";
      PointElement(out, "Start", a.x, a.y, a.label);
      PointElement(out, "End", b.x, b.y, b.label);
      out += "</Line>\n";
      continue;
    }
    // The centre: from the chord's middle, to the left by half the chord
    // times cot(delta / 2) (to the right for a clockwise arc).
    const LD delta = 4 * std::atan(a.bulge);
    const LD k = 0.5L / std::tan(delta / 2);
    const LD cx = (a.x + b.x) / 2.0L - (b.y - a.y) * k;
    const LD cy = (a.y + b.y) / 2.0L + (b.x - a.x) * k;
    const LD radius = std::hypot(a.x - cx, a.y - cy);
    out += std::string("        <Curve rot=\"") + (a.bulge > 0 ? "ccw" : "cw") + "\" radius=\"" +
           Mm(radius) + "\" length=\"" + Mm(length) + "\">";
    PointElement(out, "Start", a.x, a.y, a.label);
    out += "<Center>" + Point(cx, cy) + "</Center>";
    PointElement(out, "End", b.x, b.y, b.label);
    out += "</Curve>\n";
  }
  out += "      </CoordGeom>\n";
}

std::string Radius(LD curvature) {
  return curvature == 0 ? std::string("INF") : Mm(1 / std::fabs(curvature));
}

// Where the tangents at a spiral's two ends meet (LandXML asks for it); the
// middle of the chord for a spiral that does not turn.
PlanPoint SpiralPi(const AlignmentElement& e) {
  const TravelDirection u = ElementDirection(e, 0);
  const TravelDirection v = ElementDirection(e, e.length);
  const LD cross = u.east * v.north - u.north * v.east;
  const LD dx = e.end.x - e.start.x, dy = e.end.y - e.start.y;
  const LD scale = std::hypot(u.east, u.north) * std::hypot(v.east, v.north);
  if (std::fabs(cross) <= 1e-12L * scale) return {e.start.x + dx / 2, e.start.y + dy / 2};
  const LD t = (dx * v.north - dy * v.east) / cross;
  return {e.start.x + t * u.east, e.start.y + t * u.north};
}

// The alignment's own elements, as the file gave them.
void ElementsCoordGeom(std::string& out, const AlignmentGeometry& g) {
  out += "      <CoordGeom>\n";
  for (const AlignmentElement& e : g.elements) {
    switch (e.kind) {
      case AlignmentElement::Kind::Line:
        out += "        <Line length=\"" + Mm(e.length) + "\">";
        PointElement(out, "Start", e.start.x, e.start.y, e.startName);
        PointElement(out, "End", e.end.x, e.end.y, e.endName);
        out += "</Line>\n";
        break;
      case AlignmentElement::Kind::Curve:
        out += std::string("        <Curve rot=\"") + (e.delta > 0 ? "ccw" : "cw") +
               "\" radius=\"" + Mm(e.radius) + "\" length=\"" + Mm(e.length) + "\">";
        PointElement(out, "Start", e.start.x, e.start.y, e.startName);
        out += "<Center>" + Point(e.centre.x, e.centre.y) + "</Center>";
        PointElement(out, "End", e.end.x, e.end.y, e.endName);
        out += "</Curve>\n";
        break;
      case AlignmentElement::Kind::Spiral: {
        // The turn of whichever end curves tells the way the spiral turns.
        const LD turn = e.endCurvature != 0 ? e.endCurvature : e.startCurvature;
        const PlanPoint pi = SpiralPi(e);
        out += "        <Spiral length=\"" + Mm(e.length) + "\" radiusStart=\"" +
               Radius(e.startCurvature) + "\" radiusEnd=\"" + Radius(e.endCurvature) +
               "\" rot=\"" + (turn < 0 ? "cw" : "ccw") + "\" spiType=\"clothoid\">";
        PointElement(out, "Start", e.start.x, e.start.y, e.startName);
        out += "<PI>" + Point(pi.x, pi.y) + "</PI>";
        PointElement(out, "End", e.end.x, e.end.y, e.endName);
        out += "</Spiral>\n";
        break;
      }
    }
  }
  out += "      </CoordGeom>\n";
}

// The station equations, where the count restarts: at the internal station
// (from the start chainage written, along the alignment), the station before
// and the station after.
void StationEquations(std::string& out, const AlignmentGeometry& g, LD startChainage) {
  LD back = 0;  // station minus internal station before each equation
  for (const StationEquation& q : g.equations) {
    const LD internal = q.internal - g.startStation + startChainage;
    out += "      <StaEquation staInternal=\"" + Mm(internal) + "\" staBack=\"" +
           Mm(q.internal + back) + "\" staAhead=\"" + Mm(q.ahead) + "\"/>\n";
    back = q.ahead - q.internal;
  }
}

/// One PntList2D of (first, second) pairs.
struct Pairs {
  std::string text;
  int count = 0;
  void Add(double a, double b) {
    if (count++ > 0) text += ' ';
    text += Mm(a);
    text += ' ';
    text += Mm(b);
  }
};

/// The alignment's station equations, where it came with them.
std::span<const StationEquation> Equations(const LandXmlOutput& o) {
  if (!o.geometry) return {};
  return o.geometry->equations;
}

/// The station a PVI at internal station `internal` is written at. On an
/// equation's own point (to the millimetre written) it is the station before
/// the equation: where the count goes back, the station after it also names
/// an earlier place, which a reader taking the PVIs in order would choose.
LD PviStation(std::span<const StationEquation> equations, LD internal) {
  constexpr LD kHalfMillimetre = 0.0005L;
  for (std::size_t k = 0; k < equations.size(); ++k) {
    if (std::fabs(internal - equations[k].internal) <= kHalfMillimetre) {
      return StationOfInternal(equations.first(k), internal);
    }
  }
  return StationOfInternal(equations, internal);
}

/// The grade line as a ProfAlign: each PVI as the element of its curve, at
/// its station as the alignment counts it (through `equations`).
void ProfAlign(std::string& out, const DesignProfile& design,
               std::span<const StationEquation> equations) {
  const GradeLine line(design.pvis);
  out += "        <ProfAlign name=\"" + Escaped(design.name) + "\">\n";
  for (std::size_t k = 0; k < design.pvis.size(); ++k) {
    const Pvi& p = design.pvis[k];
    const std::string at =
        Mm(static_cast<double>(PviStation(equations, p.chainage))) + " " + Mm(p.elevation);
    const VerticalCurve& c = p.curve;
    const VerticalCurveFacts* facts = nullptr;
    for (const VerticalCurveFacts& f : line.curves()) {
      if (f.pvi == static_cast<int>(k)) facts = &f;
    }
    if (facts == nullptr) {
      out += "          <PVI>" + at + "</PVI>\n";
    } else if (c.kind == VerticalCurveKind::Parabola && c.lengthIn == c.lengthOut) {
      out += "          <ParaCurve length=\"" + Mm(c.lengthIn + c.lengthOut) + "\">" + at +
             "</ParaCurve>\n";
    } else if (c.kind == VerticalCurveKind::Parabola) {
      out += "          <UnsymParaCurve lengthIn=\"" + Mm(c.lengthIn) + "\" lengthOut=\"" +
             Mm(c.lengthOut) + "\">" + at + "</UnsymParaCurve>\n";
    } else {
      // Both the radius and the length along the arc, whichever was given.
      const LD turn = std::fabs(std::atan(static_cast<LD>(facts->gradeOut) / 100) -
                                std::atan(static_cast<LD>(facts->gradeIn) / 100));
      const LD arc = c.arcLength > 0 ? c.arcLength : facts->radius * turn;
      out += "          <CircCurve length=\"" + Mm(arc) + "\" radius=\"" + Mm(facts->radius) +
             "\">" + at + "</CircCurve>\n";
    }
  }
  out += "        </ProfAlign>\n";
}

/// A line's (position, elevation) points cut into pieces between the points
/// without elevation, as the drawing breaks its polyline there.
template <class Points, class Position, class Elevation>
std::vector<Pairs> PiecesOf(const Points& points, Position position, Elevation elevation) {
  std::vector<Pairs> pieces(1);
  for (const auto& p : points) {
    if (elevation(p) == NoElevation) {
      if (pieces.back().count > 0) pieces.emplace_back();
      continue;
    }
    pieces.back().Add(position(p), elevation(p));
  }
  if (pieces.back().count == 0) pieces.pop_back();
  return pieces;
}

/// A surface's ProfSurfs: one per piece, named after the surface (numbered
/// when there are several).
void ProfSurfs(std::string& out, const std::vector<Pairs>& pieces, const std::string& surface) {
  for (std::size_t k = 0; k < pieces.size(); ++k) {
    const std::string name =
        pieces.size() == 1 ? surface : surface + " " + std::to_string(k + 1);
    out += "        <ProfSurf name=\"" + Escaped(name) + "\"><PntList2D>" + pieces[k].text +
           "</PntList2D></ProfSurf>\n";
  }
}

const auto kPosition = [](const SurfacePoint& p) { return p.position; };
const auto kElevation = [](const SurfacePoint& p) { return p.elevation; };

void Profile(std::string& out, const RunTable& table, const LandXmlOutput& o) {
  out += "      <Profile name=\"" + Escaped(o.surfaceName) + "\">\n";
  ProfSurfs(out,
            PiecesOf(table.profile(), [](const ProfileTableRow& r) { return r.chainage; },
                     [](const ProfileTableRow& r) { return r.elevation; }),
            o.surfaceName);
  for (const FurtherSurfaceLines& surface : o.furtherSurfaces) {
    ProfSurfs(out, PiecesOf(surface.profile, kPosition, kElevation), surface.name);
  }
  if (o.design) ProfAlign(out, *o.design, Equations(o));
  out += "      </Profile>\n";
}

void Sections(std::string& out, const RunTable& table, const LandXmlOutput& o) {
  out += "      <CrossSects>\n";
  const auto& rows = table.sections();
  std::string lastSta;
  std::vector<std::size_t> next(o.furtherSurfaces.size(), 0);
  for (std::size_t i = 0; i < rows.size();) {
    std::size_t end = i;
    while (end < rows.size() && rows[end].chainage == rows[i].chainage &&
           rows[end].station == rows[i].station) {
      ++end;
    }
    // The surface's pieces between the points without elevation (a hole, the
    // terrain's edge): one point list each, never a line across the gap.
    const std::vector<Pairs> pieces =
        PiecesOf(std::span<const SectionTableRow>(rows.data() + i, end - i),
                 [](const SectionTableRow& r) { return r.offset; },
                 [](const SectionTableRow& r) { return r.elevation; });
    // Each further surface's line at this station (the next of its lines at
    // the same chainage and label).
    std::vector<std::vector<Pairs>> further;
    for (std::size_t k = 0; k < o.furtherSurfaces.size(); ++k) {
      const std::vector<SurfaceSectionLine>& lines = o.furtherSurfaces[k].sections;
      std::size_t& j = next[k];
      while (j < lines.size() &&
             !(lines[j].chainage == rows[i].chainage && lines[j].station == rows[i].station)) {
        ++j;
      }
      further.push_back(j < lines.size() ? PiecesOf(lines[j].points, kPosition, kElevation)
                                         : std::vector<Pairs>{});
      if (j < lines.size()) ++j;
    }
    // A CrossSect's station is its key: a second station at the same place
    // (a point repeated in the line) would make the file invalid.
    const std::string sta = Mm(rows[i].chainage);
    if (sta != lastSta) {
      out += "        <CrossSect sta=\"" + sta + "\"";
      if (!rows[i].station.empty()) {
        out += " name=\"" + Escaped(Utf8FromCp1252(rows[i].station)) + "\"";
      }
      out += ">";
      const auto surf = [&out](const std::vector<Pairs>& list, const std::string& name) {
        if (list.empty()) return;
        out += "<CrossSectSurf name=\"" + Escaped(name) + "\">";
        for (const Pairs& piece : list) out += "<PntList2D>" + piece.text + "</PntList2D>";
        out += "</CrossSectSurf>";
      };
      surf(pieces, o.surfaceName);
      for (std::size_t k = 0; k < further.size(); ++k) surf(further[k], o.furtherSurfaces[k].name);
      out += "</CrossSect>\n";
    }
    lastSta = sta;
    i = end;
  }
  out += "      </CrossSects>\n";
}

}  // namespace

std::string LandXmlResultText(const RunTable& table, const LandXmlOutput& o) {
  LD length = 0;
  if (o.geometry) {
    for (const AlignmentElement& e : o.geometry->elements) length += e.length;
  } else {
    for (std::size_t i = 1; i < o.line.size(); ++i) length += SegmentLength(o.line[i - 1], o.line[i]);
  }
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
      "    <Alignment name=\"" + Escaped(o.alignmentName) + "\" length=\"" + Mm(length) +
      "\" staStart=\"" + Mm(o.startChainage) + "\">\n";
  if (o.geometry) {
    ElementsCoordGeom(out, *o.geometry);
    StationEquations(out, *o.geometry, o.startChainage);
  } else {
    LineCoordGeom(out, o.line);
  }
  if (table.sectionMode()) {
    // The sections' grade line, in a profile of its own.
    if (o.design) {
      out += "      <Profile name=\"" + Escaped(o.design->name) + "\">\n";
      ProfAlign(out, *o.design, Equations(o));
      out += "      </Profile>\n";
    }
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
