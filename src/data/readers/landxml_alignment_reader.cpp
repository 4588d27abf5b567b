#include "data/readers/landxml_alignment_reader.h"

#include <algorithm>
#include <array>
#include <cmath>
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
    if (const XmlNode* cg = Child(r.root(), "CgPoints")) {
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
        if (at == cgPoints_.end()) r_.Fail("pntRef '" + std::string(*ref) + "' names no CgPoint", p);
        text = Text(*at->second);
        if (name != nullptr && !Attribute(*p, "name")) *name = Cp1252FromUtf8(*ref);
      }
    }
    std::array<std::string_view, 3> tokens;
    const std::size_t n = Tokens(text, tokens);
    if (n < 2 || n > 3) {
      r_.Fail(std::string(child) + ": expected northing and easting, found '" +
                  std::string(TrimBlanks(text)) + "'",
              p);
    }
    if (name != nullptr) {
      if (const auto own = Attribute(*p, "name")) *name = Cp1252FromUtf8(*own);
    }
    return {Number(*p, tokens[1], child) * toMetres_, Number(*p, tokens[0], child) * toMetres_};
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
    const std::string rot(Attribute(node, "rot").value_or(""));
    if (rot != "cw" && rot != "ccw") {
      r_.Fail(std::string(kind) + ": rot must be \"cw\" or \"ccw\", found '" + rot + "'", &node);
    }
    const bool ccw = rot == "ccw";
    if (kind == "Curve") {
      e.kind = AlignmentElement::Kind::Curve;
      e.centre = Point(node, "Center");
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
      if (type != "clothoid") r_.Fail("spiral type '" + type + "' is not supported (clothoid)", &node);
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
    r_.Fail("alignment geometry '" + std::string(kind) + "' is not supported (Line, Curve, Spiral)",
            &node);
  }

  AlignmentGeometry Geometry(const XmlNode& alignment) const {
    AlignmentGeometry g;
    g.startStation = Length(alignment, "staStart", false);
    const XmlNode* coordGeom = Child(alignment, "CoordGeom");
    if (coordGeom == nullptr) r_.Fail("an Alignment without CoordGeom", &alignment);
    for (const XmlNode* c = coordGeom->first_node(); c != nullptr; c = c->next_sibling()) {
      if (c->type() == rapidxml::node_element) g.elements.push_back(Element(*c));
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
    std::stable_sort(equations.begin(), equations.end(),
                     [](const auto& a, const auto& b) { return a.second.internal < b.second.internal; });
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
