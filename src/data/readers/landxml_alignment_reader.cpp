#include "data/readers/landxml_alignment_reader.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <numbers>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <utility>
#include <vector>

#include "base/cp1252.h"
#include "data/readers/landxml_xml.h"
#include "data/text/number_text.h"

namespace perfil {
namespace {

using LD = long double;

class AlignmentReader {
 public:
  AlignmentReader(const LandXmlDocument& r, LD toMetres) : r_(r), toMetres_(toMetres) {
    for (const XmlNode* cg : Children(r.root(), "CgPoints")) {
      for (const XmlNode* p : Children(*cg, "CgPoint")) {
        if (const auto name = Attribute(*p, "name")) cgPoints_.emplace(*name, p);
      }
    }
  }

  LD Number(const XmlNode& at, std::string_view text, const char* what) const {
    const auto v = ParseDecimalReal(TrimBlanks(text));
    if (!v || !std::isfinite(*v)) {
      r_.Fail(std::string(what) + ": expected a number, found '" + std::string(text) + "'", &at);
    }
    return *v;
  }

  LD Length(const XmlNode& node, const char* attribute, bool required, LD otherwise = 0) const {
    const auto text = Attribute(node, attribute);
    if (!text) {
      if (required) r_.Fail(std::string(LocalName(node)) + " without " + attribute, &node);
      return otherwise;
    }
    return Number(node, *text, attribute) * toMetres_;
  }

  /// A point child (Start, End, Center, PI): "northing easting [elevation]".
  PlanPoint Point(const XmlNode& parent, const char* child, std::string* name = nullptr) const {
    const XmlNode* p = Child(parent, child);
    if (p == nullptr) r_.Fail(std::string(LocalName(parent)) + " without " + child, &parent);
    std::string_view text = Text(*p);
    if (TrimBlanks(text).empty()) {
      if (const auto ref = Attribute(*p, "pntRef")) {
        const auto at = cgPoints_.find(*ref);
        if (at == cgPoints_.end())
          r_.Fail("pntRef '" + std::string(*ref) + "' names no CgPoint", p);
        text = Text(*at->second);
        if (name != nullptr && !Attribute(*p, "name")) *name = Cp1252FromUtf8(*ref);
      }
    }
    if (name != nullptr) {
      if (const auto own = Attribute(*p, "name")) *name = Cp1252FromUtf8(*own);
    }
    return Coordinates(*p, text, child);
  }

  /// "northing easting [elevation]" as a point.
  PlanPoint Coordinates(const XmlNode& at, std::string_view text, const char* what) const {
    std::array<std::string_view, 3> tokens;
    const std::size_t n = Tokens(text, tokens);
    if (n < 2 || n > 3) {
      r_.Fail(std::string(what) + ": expected northing and easting, found '" +
                  std::string(TrimBlanks(text)) + "'",
              &at);
    }
    return {Number(at, tokens[1], what) * toMetres_, Number(at, tokens[0], what) * toMetres_};
  }

  /// A polyline's corners with their names (Windows-1252, may be empty).
  struct Corner {
    PlanPoint at;
    std::string name;
  };

  /// An IrregularLine: its point list (northing easting pairs, or triples
  /// with PntList3D), from its Start to its End.
  std::vector<Corner> IrregularLineCorners(const XmlNode& node) const {
    Corner first, last;
    first.at = Point(node, "Start", &first.name);
    last.at = Point(node, "End", &last.name);
    const XmlNode* list = Child(node, "PntList2D");
    const std::size_t per = list != nullptr ? 2 : 3;
    if (list == nullptr) list = Child(node, "PntList3D");
    std::vector<Corner> corners{first};
    if (list != nullptr) {
      const std::vector<std::string_view> tokens = AllTokens(Text(*list));
      const std::size_t n = tokens.size();
      if (n % per != 0) {
        r_.Fail(std::string(LocalName(*list)) + ": expected " +
                    (per == 2 ? "northing easting pairs" : "northing easting elevation triples"),
                list);
      }
      for (std::size_t i = 0; i < n; i += per) {
        const char* what = LocalName(*list) == "PntList2D" ? "PntList2D" : "PntList3D";
        corners.push_back({{Number(*list, tokens[i + 1], what) * toMetres_,
                            Number(*list, tokens[i], what) * toMetres_},
                           {}});
      }
    }
    corners.push_back(last);
    return corners;
  }

  /// A Chain: the CgPoints it names, in order.
  std::vector<Corner> ChainCorners(const XmlNode& node) const {
    std::vector<Corner> corners;
    for (const std::string_view ref : AllTokens(Text(node))) {
      const auto at = cgPoints_.find(ref);
      if (at == cgPoints_.end()) {
        r_.Fail("Chain names point '" + std::string(ref) + "', which no CgPoint holds", &node);
      }
      corners.push_back(
          {Coordinates(*at->second, Text(*at->second), "CgPoint"), Cp1252FromUtf8(ref)});
    }
    return corners;
  }

  /// A polyline as Lines from corner to corner; corners repeated in a row
  /// make no Line.
  static constexpr LD kSameCorner = 0.0005L;
  void AppendPolyline(const XmlNode& node, const std::vector<Corner>& corners,
                      std::vector<AlignmentElement>& elements) const {
    const std::size_t before = elements.size();
    const Corner* from = corners.empty() ? nullptr : &corners.front();
    for (std::size_t i = 1; i < corners.size(); ++i) {
      const Corner& to = corners[i];
      AlignmentElement e;
      e.kind = AlignmentElement::Kind::Line;
      e.line = r_.outline().LineAt(node.name());
      e.start = from->at;
      e.end = to.at;
      e.length = std::hypot(e.end.x - e.start.x, e.end.y - e.start.y);
      // A corner given twice (the point list repeats Start and End, or
      // rounding moved a copy): one corner, the name it has kept.
      if (!(e.length > kSameCorner)) {
        if (!to.name.empty() && elements.size() > before) elements.back().endName = to.name;
        continue;
      }
      e.startName = from->name;
      e.endName = to.name;
      elements.push_back(std::move(e));
      from = &to;
    }
    if (elements.size() == before)
      r_.Fail("a " + std::string(LocalName(node)) + " of no length", &node);
  }

  /// The centre of a Curve given by its Start, PI and End: where the
  /// normals to the two tangents at Start and End meet. Sets `ccw` to the
  /// way it turns.
  PlanPoint CentreFromPi(const XmlNode& node, PlanPoint start, PlanPoint pi, PlanPoint end,
                         bool& ccw) const {
    const LD ax = pi.x - start.x, ay = pi.y - start.y;  // the tangent in
    const LD bx = end.x - pi.x, by = end.y - pi.y;      // the tangent out
    const LD in = std::hypot(ax, ay), out = std::hypot(bx, by);
    if (!(in > 0) || !(out > 0) || std::fabs(in - out) > 0.001L) {
      r_.Fail("a Curve whose PI is not equally far from its Start and End", &node);
    }
    const LD cross = ax * by - ay * bx, dot = ax * bx + ay * by;
    const LD deflection = std::atan2(std::fabs(cross), dot);
    if (!(deflection > 1e-12L)) r_.Fail("a Curve whose Start, PI and End lie on one line", &node);
    ccw = cross > 0;
    const LD radius = (in + out) / 2 / std::tan(deflection / 2);
    // The left normal of the tangent in for a turn to the left, else the right.
    const LD side = ccw ? 1 : -1;
    return {start.x - side * ay / in * radius, start.y + side * ax / in * radius};
  }

  /// The centre of a Curve given by its Start, End, radius and rot alone:
  /// on either side of the chord, one for the shorter arc and one for the
  /// longer. Its length, its middle ordinate or its delta tells which (delta
  /// only where every angular unit agrees: below pi the shorter, above 200
  /// the longer); a half circle needs none of them.
  PlanPoint CentreFromRadius(const XmlNode& node, PlanPoint start, PlanPoint end, bool ccw) const {
    const LD radius = Length(node, "radius", true);
    const LD dx = end.x - start.x, dy = end.y - start.y;
    const LD chord = std::hypot(dx, dy);
    if (!(radius > 0) || !(chord > 0) || chord / 2 - radius > 0.001L) {
      r_.Fail("a Curve whose radius is shorter than half the chord from its Start to its End", &node);
    }
    const LD half = std::min(chord / 2, radius);
    const LD rise = std::sqrt(radius * radius - half * half);  // centre from the chord's middle
    const LD shortArc = 2 * radius * std::asin(half / radius);
    const LD longArc = 2 * std::numbers::pi_v<LD> * radius - shortArc;
    std::optional<bool> shorter;
    if (rise <= 0.0005L) {
      shorter = true;  // a half circle: both arcs are one
    } else if (Attribute(node, "length")) {
      const LD length = Length(node, "length", true);
      shorter = std::fabs(length - shortArc) <= std::fabs(length - longArc);
    } else if (Attribute(node, "midOrd")) {
      shorter = Length(node, "midOrd", true) < radius;
    } else if (const auto delta = Attribute(node, "delta")) {
      const LD angle = std::fabs(Number(node, *delta, "delta"));
      if (angle < std::numbers::pi_v<LD>) shorter = true;
      if (angle > 200) shorter = false;
    }
    if (!shorter) {
      r_.Fail("a Curve given by its radius without Center or PI, whose length, midOrd or delta "
              "does not tell the shorter arc from the longer",
              &node);
    }
    // The shorter arc turning left has its centre on the chord's left.
    const LD side = (*shorter == ccw) ? 1 : -1;
    return {start.x + dx / 2 - side * dy / chord * rise, start.y + dy / 2 + side * dx / chord * rise};
  }

  AlignmentElement Element(const XmlNode& node) const {
    AlignmentElement e;
    e.line = r_.outline().LineAt(node.name());
    const std::string_view kind = LocalName(node);
    e.start = Point(node, "Start", &e.startName);
    e.end = Point(node, "End", &e.endName);
    if (kind == "Line") {
      e.kind = AlignmentElement::Kind::Line;
      e.length = std::hypot(e.end.x - e.start.x, e.end.y - e.start.y);
      if (!(e.length > 0)) r_.Fail("a Line of no length", &node);
      return e;
    }
    if (kind != "Curve" && kind != "Spiral") {
      r_.Fail("alignment geometry '" + std::string(kind) +
                  "' is not supported (Line, Curve, Spiral, IrregularLine, Chain)",
              &node);
    }
    const auto rotation = Attribute(node, "rot");
    const std::string rot(rotation.value_or(""));
    const bool byPi =
        kind == "Curve" && Child(node, "Center") == nullptr && Child(node, "PI") != nullptr;
    // A Curve by its PI turns as the PI says; rot, if given, must agree.
    if ((rot != "cw" && rot != "ccw") && !(byPi && !rotation)) {
      r_.Fail(std::string(kind) + ": rot must be \"cw\" or \"ccw\", found '" + rot + "'", &node);
    }
    bool ccw = rot == "ccw";
    if (kind == "Curve") {
      e.kind = AlignmentElement::Kind::Curve;
      if (byPi) {
        bool piTurnsLeft = false;
        e.centre = CentreFromPi(node, e.start, Point(node, "PI"), e.end, piTurnsLeft);
        if (rotation && piTurnsLeft != ccw) {
          r_.Fail("a Curve whose rot '" + rot + "' turns against its PI", &node);
        }
        ccw = piTurnsLeft;
      } else if (Child(node, "Center") != nullptr) {
        e.centre = Point(node, "Center");
      } else if (Attribute(node, "radius")) {
        e.centre = CentreFromRadius(node, e.start, e.end, ccw);
      } else {
        r_.Fail("a Curve without Center, PI or radius", &node);
      }
      e.radius = std::hypot(e.start.x - e.centre.x, e.start.y - e.centre.y);
      const LD toEnd = std::hypot(e.end.x - e.centre.x, e.end.y - e.centre.y);
      if (!(e.radius > 0) || std::fabs(toEnd - e.radius) > 0.001L) {
        r_.Fail("a Curve whose Start and End are not equally far from its Center", &node);
      }
      if (std::hypot(e.end.x - e.start.x, e.end.y - e.start.y) == 0) {
        r_.Fail("a Curve whose Start and End are the same point (a full circle)", &node);
      }
      e.delta = ArcAngle(e.centre, e.start, e.end, ccw);
      e.length = std::fabs(e.delta) * e.radius;
      return e;
    }
    if (kind == "Spiral") {
      e.kind = AlignmentElement::Kind::Spiral;
      const std::string type(Attribute(node, "spiType").value_or("clothoid"));
      if (type != "clothoid")
        r_.Fail("spiral type '" + type + "' is not supported (clothoid)", &node);
      e.length = Length(node, "length", true);
      const auto curvature = [&](const char* attribute) -> LD {
        const auto text = Attribute(node, attribute);
        if (!text) r_.Fail(std::string("Spiral without ") + attribute, &node);
        const std::string_view t = TrimBlanks(*text);
        if (t == "INF" || t == "inf" || t == "Inf") return 0;
        const LD radius = Number(node, t, attribute) * toMetres_;
        if (radius == 0) r_.Fail(std::string("Spiral: ") + attribute + " of 0", &node);
        return (ccw ? 1 : -1) / std::fabs(radius);
      };
      e.startCurvature = curvature("radiusStart");
      e.endCurvature = curvature("radiusEnd");
      return e;
    }
    return e;
  }

  AlignmentGeometry Geometry(const XmlNode& alignment) const {
    AlignmentGeometry g;
    g.startStation = Length(alignment, "staStart", false);
    const XmlNode* coordGeom = Child(alignment, "CoordGeom");
    if (coordGeom == nullptr) r_.Fail("an Alignment without CoordGeom", &alignment);
    for (const XmlNode* c = coordGeom->first_node(); c != nullptr; c = c->next_sibling()) {
      if (c->type() != rapidxml::node_element) continue;
      const std::string_view kind = LocalName(*c);
      if (kind == "Feature") continue;  // other programs' own data, not geometry
      if (kind == "IrregularLine") {
        AppendPolyline(*c, IrregularLineCorners(*c), g.elements);
      } else if (kind == "Chain") {
        AppendPolyline(*c, ChainCorners(*c), g.elements);
      } else {
        g.elements.push_back(Element(*c));
      }
    }
    if (g.elements.empty()) r_.Fail("an Alignment whose CoordGeom is empty", coordGeom);
    // Station equations; without staInternal the back station tells where.
    LD offset = 0;  // station minus internal station before the equation
    std::vector<std::pair<const XmlNode*, StationEquation>> equations;
    for (const XmlNode* q : Children(alignment, "StaEquation")) {
      StationEquation eq;
      eq.ahead = Length(*q, "staAhead", true);
      const LD back = Length(*q, "staBack", true);
      eq.internal = Attribute(*q, "staInternal") ? Length(*q, "staInternal", true) : back - offset;
      offset = eq.ahead - eq.internal;
      equations.emplace_back(q, eq);
    }
    std::stable_sort(equations.begin(), equations.end(), [](const auto& a, const auto& b) {
      return a.second.internal < b.second.internal;
    });
    for (const auto& [node, eq] : equations) g.equations.push_back(eq);
    return g;
  }

 private:
  const LandXmlDocument& r_;
  LD toMetres_;
  std::unordered_map<std::string_view, const XmlNode*> cgPoints_;
};

}  // namespace

AlignmentGeometry ReadAlignmentGeometry(const LandXmlDocument& doc, const XmlNode& alignment,
                                        long double toMetres) {
  return AlignmentReader(doc, toMetres).Geometry(alignment);
}

}  // namespace perfil
