#include "data/readers/landxml_reader.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdio>
#include <optional>
#include <span>
#include <stdexcept>
#include <tuple>
#include <string_view>
#include <unordered_map>

#include "base/cp1252.h"
#include "base/error.h"
#include "base/native_file.h"
#include "data/readers/landxml_alignment.h"
#include "data/readers/landxml_stream.h"
#include "data/text/number_text.h"

namespace perfil {
namespace {

using LD = long double;

std::optional<std::string_view> Attribute(const XmlNode& node, std::string_view name) {
  for (const auto* a = node.first_attribute(); a != nullptr; a = a->next_attribute()) {
    std::string_view n(a->name(), a->name_size());
    const std::size_t colon = n.rfind(':');
    if (colon != std::string_view::npos) n = n.substr(colon + 1);
    if (n == name) return std::string_view(a->value(), a->value_size());
  }
  return std::nullopt;
}

const XmlNode* Child(const XmlNode& node, std::string_view name) {
  for (const XmlNode* c = node.first_node(); c != nullptr; c = c->next_sibling()) {
    if (c->type() == rapidxml::node_element && LocalName(*c) == name) return c;
  }
  return nullptr;
}

std::vector<const XmlNode*> Children(const XmlNode& node, std::string_view name) {
  std::vector<const XmlNode*> all;
  for (const XmlNode* c = node.first_node(); c != nullptr; c = c->next_sibling()) {
    if (c->type() == rapidxml::node_element && LocalName(*c) == name) all.push_back(c);
  }
  return all;
}

std::string_view Text(const XmlNode& node) { return {node.value(), node.value_size()}; }

bool IsSpace(char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; }

/// Splits `text` at white space into at most `out.size()` tokens; the count
/// of tokens found (one more than fits when there are more).
std::size_t Tokens(std::string_view text, std::span<std::string_view> out) {
  std::size_t n = 0, i = 0;
  while (i < text.size()) {
    while (i < text.size() && IsSpace(text[i])) ++i;
    if (i == text.size()) break;
    const std::size_t start = i;
    while (i < text.size() && !IsSpace(text[i])) ++i;
    if (n == out.size()) return n + 1;
    out[n++] = text.substr(start, i - start);
  }
  return n;
}

/// What the reader knows of the file while it reads.
class Reader {
 public:
  Reader(const std::filesystem::path& path) : path_(path), outline_(path) {
    root_ = &outline_.root();
    IndexBodies(*root_);
  }

  /// `what` in English; `fault` and `value` (the data's text, UTF-8) for
  /// the window's own wording.
  [[noreturn]] void Fail(const std::string& what, const XmlNode* at,
                         Fault fault = Fault::XmlUnusable, std::string_view value = {},
                         std::string_view detail = {}) const {
    FailAt(what, at != nullptr ? outline_.LineAt(at->name()) : 0, fault, value, detail);
  }
  [[noreturn]] void FailAt(const std::string& what, long line, Fault fault = Fault::XmlUnusable,
                           std::string_view value = {}, std::string_view detail = {}) const {
    ErrorFacts facts = FileFacts(fault);
    facts.value = Cp1252FromUtf8(value);
    facts.detail = Cp1252FromUtf8(detail);
    throw PerfilError(ErrorKind::Input, what, outline_.fileName(), line, std::move(facts));
  }

  const XmlNode& root() const { return *root_; }

  std::vector<const XmlNode*> Surfaces() const {
    const XmlNode* all = Child(*root_, "Surfaces");
    return all != nullptr ? Children(*all, "Surface") : std::vector<const XmlNode*>{};
  }
  std::vector<const XmlNode*> Alignments() const {
    std::vector<const XmlNode*> found;
    for (const XmlNode* group : Children(*root_, "Alignments")) {
      for (const XmlNode* a : Children(*group, "Alignment")) found.push_back(a);
    }
    return found;
  }

  static std::string NameOf(const XmlNode& node, std::size_t index) {
    const auto name = Attribute(node, "name");
    return name && !name->empty() ? std::string(*name) : "#" + std::to_string(index + 1);
  }

  /// The chosen element among `all`, by name, or the only one.
  const XmlNode& Choose(const std::vector<const XmlNode*>& all, const std::string& wanted,
                        const char* what, std::string& chosenName) const {
    std::string names;
    for (std::size_t i = 0; i < all.size(); ++i) {
      names += (i > 0 ? ", " : "") + NameOf(*all[i], i);
    }
    if (all.empty()) {
      Fail(std::string("the file holds no ") + what, root_,
           std::string_view(what) == "surface" ? Fault::XmlNoSurface : Fault::XmlNoAlignment);
    }
    if (wanted.empty()) {
      if (all.size() == 1) {
        chosenName = NameOf(*all[0], 0);
        return *all[0];
      }
      Fail("the file holds " + std::to_string(all.size()) + " " + what + "s (" + names +
               "): choose one",
           root_);
    }
    for (std::size_t i = 0; i < all.size(); ++i) {
      if (NameOf(*all[i], i) == wanted) {
        chosenName = wanted;
        return *all[i];
      }
    }
    Fail("the file holds no " + std::string(what) + " named '" + wanted + "' (it holds " + names +
             ")",
         root_);
  }

  /// The linear unit: its name and its length in metres.
  std::pair<std::string, LD> Unit() const {
    const XmlNode* units = Child(*root_, "Units");
    if (units == nullptr) return {"meter", 1};
    const XmlNode* system = Child(*units, "Metric");
    if (system == nullptr) system = Child(*units, "Imperial");
    if (system == nullptr) return {"meter", 1};
    const std::string unit(Attribute(*system, "linearUnit").value_or("meter"));
    if (unit == "meter") return {unit, 1};
    if (unit == "foot") return {unit, 0.3048L};
    if (unit == "USSurveyFoot") return {unit, 1200.0L / 3937.0L};
    Fail("linear unit '" + unit + "' is not supported (meter, foot or USSurveyFoot)", system);
  }

  std::size_t BodyOf(const XmlNode* node) const {
    const auto at = std::find(bodyNodes_.begin(), bodyNodes_.end(), node);
    return static_cast<std::size_t>(at - bodyNodes_.begin());
  }

  const XmlOutline& outline() const { return outline_; }
  const std::filesystem::path& path() const { return path_; }

 private:
  // The Pnts and Faces elements in document order, as the outline found
  // their bodies.
  void IndexBodies(const XmlNode& node) {
    for (const XmlNode* c = node.first_node(); c != nullptr; c = c->next_sibling()) {
      if (c->type() != rapidxml::node_element) continue;
      const std::string_view name = LocalName(*c);
      if (name == "Pnts" || name == "Faces") bodyNodes_.push_back(c);
      IndexBodies(*c);
    }
  }

  std::filesystem::path path_;
  XmlOutline outline_;
  const XmlNode* root_ = nullptr;
  std::vector<const XmlNode*> bodyNodes_;
};

// ---------------------------------------------------------------------------
// The alignment

class AlignmentReader {
 public:
  AlignmentReader(const Reader& r, LD toMetres) : r_(r), toMetres_(toMetres) {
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
  const Reader& r_;
  LD toMetres_;
  std::unordered_map<std::string_view, const XmlNode*> cgPoints_;
};

// ---------------------------------------------------------------------------
// The surface

/// Point ids to the points read, dense for the usual small numbers.
class PointIndex {
 public:
  static constexpr std::uint32_t kNone = 0xFFFFFFFF;

  /// False when the id is already known.
  bool Add(std::string_view id, std::uint32_t index) {
    if (Find(id) != kNone) return false;
    // Numbers near the count of points go in a table; others in the map.
    if (const auto n = SmallNumber(id); n && *n < std::max<std::size_t>(1u << 20, 8 * (index + std::size_t{1}))) {
      if (*n >= dense_.size()) dense_.resize(std::max<std::size_t>(*n + 1, dense_.size() * 2), kNone);
      dense_[*n] = index;
      return true;
    }
    other_.emplace(std::string(id), index);
    return true;
  }

  std::uint32_t Find(std::string_view id) const {
    if (const auto n = SmallNumber(id); n && *n < dense_.size() && dense_[*n] != kNone) {
      return dense_[*n];
    }
    if (other_.empty()) return kNone;
    const auto at = other_.find(std::string(id));
    return at == other_.end() ? kNone : at->second;
  }

 private:
  static constexpr std::size_t kDenseLimit = 1u << 30;
  static std::optional<std::size_t> SmallNumber(std::string_view id) {
    if (id.empty() || id.size() > 9 || (id.size() > 1 && id[0] == '0')) return std::nullopt;
    std::size_t n = 0;
    for (const char c : id) {
      if (c < '0' || c > '9') return std::nullopt;
      n = n * 10 + static_cast<std::size_t>(c - '0');
    }
    if (n >= kDenseLimit) return std::nullopt;
    return n;
  }
  std::vector<std::uint32_t> dense_;
  std::unordered_map<std::string, std::uint32_t> other_;
};

struct SurfacePoint {
  double x, y, z;
};

class SurfaceReader {
 public:
  SurfaceReader(const Reader& r, LD toMetres, WorkingData& w) : r_(r), toMetres_(toMetres), w_(w) {}

  void Points(const XmlNode& pnts) {
    const XmlBody& body = r_.outline().body(r_.BodyOf(&pnts));
    ForEachBodyElement(r_.path(), body, [&](const XmlNode& p, long line) {
      if (p.type() != rapidxml::node_element) return;
      if (LocalName(p) != "P") r_.FailAt("Pnts holds a " + std::string(LocalName(p)) + " element", line);
      const auto id = Attribute(p, "id");
      if (!id) r_.FailAt("a P without id", line);
      std::array<std::string_view, 3> t;
      const std::size_t n = Tokens(Text(p), t);
      if (n == 2) {
        r_.FailAt("point " + std::string(*id) + " is 2-D: it has no elevation", line,
                  Fault::XmlFlatPoint, *id);
      }
      if (n != 3) {
        r_.FailAt("point " + std::string(*id) + ": expected northing, easting and elevation", line);
      }
      SurfacePoint s{};
      double* const fields[3] = {&s.y, &s.x, &s.z};
      for (int k = 0; k < 3; ++k) {
        const auto v = ParseDecimalDouble(t[static_cast<std::size_t>(k)]);
        if (!v) {
          r_.FailAt("point " + std::string(*id) + ": expected a number, found '" +
                        std::string(t[static_cast<std::size_t>(k)]) + "'",
                    line);
        }
        *fields[k] = toMetres_ == 1 ? *v : static_cast<double>(*v * toMetres_);
      }
      if (points_.size() >= PointIndex::kNone) r_.FailAt("too many points", line);
      if (!index_.Add(*id, static_cast<std::uint32_t>(points_.size()))) {
        r_.FailAt("point id " + std::string(*id) + " appears twice", line);
      }
      points_.push_back(s);
    });
  }

  void Faces(const XmlNode& faces) {
    const XmlBody& body = r_.outline().body(r_.BodyOf(&faces));
    // Room for as many faces as the body can hold, reserved at once (pages
    // are taken as they are written): growing would hold the triangles twice.
    const std::uint64_t most = (body.end - body.begin) / 12 + static_cast<std::uint64_t>(w_.TriangleCount) + 1;
    w_.Triangles.reserve(static_cast<std::size_t>(
        std::min<std::uint64_t>(most, static_cast<std::uint64_t>(w_.capacity.triangles) + 1)));
    ForEachBodyElement(r_.path(), body, [&](const XmlNode& f, long line) {
      if (f.type() != rapidxml::node_element) return;
      if (LocalName(f) != "F") r_.FailAt("Faces holds a " + std::string(LocalName(f)) + " element", line);
      ++faceNumber_;
      if (const auto i = Attribute(f, "i"); i && TrimBlanks(*i) == "1") {
        ++invisible_;
        return;
      }
      std::array<std::string_view, 3> t;
      if (Tokens(Text(f), t) != 3) r_.FailAt("a face must name three points", line);
      std::array<std::uint32_t, 3> at{};
      for (std::size_t k = 0; k < 3; ++k) {
        at[k] = index_.Find(t[k]);
        if (at[k] == PointIndex::kNone) {
          r_.FailAt("the face names point " + std::string(t[k]) + ", which Pnts does not hold", line,
                    Fault::XmlMissingPoint, t[k]);
        }
      }
      const SurfacePoint& a = points_[at[0]];
      const SurfacePoint& b = points_[at[1]];
      const SurfacePoint& c = points_[at[2]];
      const double area = (b.x - a.x) * (c.y - a.y) - (c.x - a.x) * (b.y - a.y);
      if (at[0] == at[1] || at[1] == at[2] || at[0] == at[2] || area == 0) {
        r_.FailAt("degenerate face " + std::string(t[0]) + " " + std::string(t[1]) + " " +
                      std::string(t[2]) + ": its corners are not a triangle",
                  line, Fault::XmlBadFace);
      }
      if (w_.TriangleCount >= w_.capacity.triangles) {
        r_.FailAt("more than " + std::to_string(w_.capacity.triangles) + " triangles", line);
      }
      std::sort(at.begin(), at.end());
      keys_.push_back({at[0], at[1], at[2], faceNumber_});
      const TriangleRec tri{a.x, a.y, a.z, b.x, b.y, b.z, c.x, c.y, c.z};
      const auto slot = static_cast<std::size_t>(w_.TriangleCount) + 1;
      if (slot < w_.Triangles.size()) {
        w_.Triangles[slot] = tri;
      } else {
        w_.Triangles.push_back(tri);
      }
      ++w_.TriangleCount;
    });
  }

  /// A face given twice (the same three points, in any order) is an error.
  void CheckRepeats(const std::vector<const XmlNode*>& faces) {
    std::sort(keys_.begin(), keys_.end());
    for (std::size_t k = 1; k < keys_.size(); ++k) {
      const Key& a = keys_[k - 1];
      const Key& b = keys_[k];
      if (a[0] != b[0] || a[1] != b[1] || a[2] != b[2]) continue;
      const std::uint32_t later = std::max(a[3], b[3]);
      const std::uint32_t earlier = std::min(a[3], b[3]);
      // Only now is the line of the face worth finding.
      long line = 0;
      std::uint32_t seen = 0;
      for (const XmlNode* node : faces) {
        try {
          ForEachBodyElement(r_.path(), r_.outline().body(r_.BodyOf(node)),
                             [&](const XmlNode& f, long at) {
                               if (f.type() == rapidxml::node_element && ++seen == later) {
                                 line = at;
                                 throw later;
                               }
                             });
        } catch (std::uint32_t) {
          break;
        }
      }
      r_.FailAt("face " + std::to_string(later) + " repeats face " + std::to_string(earlier) +
                    " (the same three points)",
                line, Fault::XmlBadFace);
    }
    keys_.clear();
    keys_.shrink_to_fit();
  }

  long invisible() const { return invisible_; }

 private:
  using Key = std::array<std::uint32_t, 4>;  // three point indexes, sorted; the face's number
  const Reader& r_;
  LD toMetres_;
  WorkingData& w_;
  std::vector<SurfacePoint> points_;
  PointIndex index_;
  std::vector<Key> keys_;
  std::uint32_t faceNumber_ = 0;
  long invisible_ = 0;
};

// ---------------------------------------------------------------------------
// Whether the line meets the surface

bool Inside(const TriangleRec& t, double x, double y) {
  const double d1 = (t.x2 - t.x1) * (y - t.y1) - (t.y2 - t.y1) * (x - t.x1);
  const double d2 = (t.x3 - t.x2) * (y - t.y2) - (t.y3 - t.y2) * (x - t.x2);
  const double d3 = (t.x1 - t.x3) * (y - t.y3) - (t.y1 - t.y3) * (x - t.x3);
  const bool negative = d1 < 0 || d2 < 0 || d3 < 0;
  const bool positive = d1 > 0 || d2 > 0 || d3 > 0;
  return !(negative && positive);
}

/// True when a point of the line lies on a triangle: the points are put in
/// a grid of cells, and each triangle looks only at the cells it covers.
bool LineMeetsSurface(const WorkingData& w) {
  const auto n = static_cast<std::size_t>(w.LinePointCount);
  if (n == 0 || w.TriangleCount == 0) return false;
  double x0 = 1e300, y0 = 1e300, x1 = -1e300, y1 = -1e300;
  for (std::size_t i = 1; i <= n; ++i) {
    x0 = std::min(x0, w.LinePoints[i].x), x1 = std::max(x1, w.LinePoints[i].x);
    y0 = std::min(y0, w.LinePoints[i].y), y1 = std::max(y1, w.LinePoints[i].y);
  }
  const int cells = std::clamp(static_cast<int>(std::sqrt(static_cast<double>(n))), 1, 1024);
  const double cw = std::max((x1 - x0) / cells, 1e-9), ch = std::max((y1 - y0) / cells, 1e-9);
  // Clamped before the conversion: a triangle far off the line's box gives a
  // cell number no int can hold.
  const auto cellOf = [&](double v, double origin, double size) {
    return static_cast<int>(std::clamp(std::floor((v - origin) / size), 0.0, double(cells - 1)));
  };
  std::vector<std::vector<std::size_t>> grid(static_cast<std::size_t>(cells) * static_cast<std::size_t>(cells));
  for (std::size_t i = 1; i <= n; ++i) {
    const int cx = cellOf(w.LinePoints[i].x, x0, cw), cy = cellOf(w.LinePoints[i].y, y0, ch);
    grid[static_cast<std::size_t>(cy * cells + cx)].push_back(i);
  }
  for (std::int32_t k = 1; k <= w.TriangleCount; ++k) {
    const TriangleRec& t = w.Triangles[static_cast<std::size_t>(k)];
    const double tx0 = std::min({t.x1, t.x2, t.x3}), tx1 = std::max({t.x1, t.x2, t.x3});
    const double ty0 = std::min({t.y1, t.y2, t.y3}), ty1 = std::max({t.y1, t.y2, t.y3});
    if (tx1 < x0 || tx0 > x1 || ty1 < y0 || ty0 > y1) continue;
    for (int cy = cellOf(ty0, y0, ch); cy <= cellOf(ty1, y0, ch); ++cy) {
      for (int cx = cellOf(tx0, x0, cw); cx <= cellOf(tx1, x0, cw); ++cx) {
        for (const std::size_t i : grid[static_cast<std::size_t>(cy * cells + cx)]) {
          if (Inside(t, w.LinePoints[i].x, w.LinePoints[i].y)) return true;
        }
      }
    }
  }
  return false;
}

}  // namespace

LandXmlContents ListLandXml(const std::filesystem::path& path) {
  const Reader r(path);
  LandXmlContents contents;
  const auto surfaces = r.Surfaces();
  for (std::size_t i = 0; i < surfaces.size(); ++i) {
    contents.surfaces.push_back(Reader::NameOf(*surfaces[i], i));
  }
  const auto alignments = r.Alignments();
  for (std::size_t i = 0; i < alignments.size(); ++i) {
    contents.alignments.push_back(Reader::NameOf(*alignments[i], i));
  }
  return contents;
}

LandXmlReadReport ReadLandXmlFile(WorkingData& w, const std::filesystem::path& path,
                                  const LandXmlChoice& choice) {
  const Reader r(path);
  LandXmlReadReport report;
  const XmlNode& surface = r.Choose(r.Surfaces(), choice.surface, "surface", report.surface);
  const XmlNode& alignment = r.Choose(r.Alignments(), choice.alignment, "alignment", report.alignment);
  std::tie(report.linearUnit, report.toMetres) = r.Unit();

  // The line first: its errors come before a long read of the faces.
  const AlignmentReader alignments(r, report.toMetres);
  const AlignmentGeometry geometry = alignments.Geometry(alignment);
  report.startStation = geometry.startStation;
  report.geometry = geometry;
  std::vector<tptLinha> line;
  AlignmentPointsGeometry lineGeometry;
  try {
    line = AlignmentPoints(geometry, choice.stationInterval, choice.spiralTolerance,
                           static_cast<std::size_t>(w.capacity.linePoints), &lineGeometry);
  } catch (const std::invalid_argument& e) {
    throw PerfilError(ErrorKind::Input, "alignment '" + report.alignment + "': " + e.what(),
                      r.outline().fileName(), 0, FileFacts(Fault::XmlUnusable));
  }

  const XmlNode* definition = Child(surface, "Definition");
  if (definition == nullptr) r.Fail("surface '" + report.surface + "' has no Definition", &surface);
  const XmlNode* pnts = Child(*definition, "Pnts");
  const std::vector<const XmlNode*> faces = Children(*definition, "Faces");
  if (pnts == nullptr || faces.empty()) {
    r.Fail("surface '" + report.surface + "' has no Pnts or no Faces", definition);
  }

  w.OriginX = 0;
  w.OriginY = 0;
  w.OriginYAsRead = 0;
  w.LinePointCount = 0;
  w.lineGeometry.clear();
  w.TriangleCount = 0;
  ++w.terrainGeneration;  // another terrain from here on
  {
    SurfaceReader s(r, report.toMetres, w);
    s.Points(*pnts);
    for (const XmlNode* f : faces) s.Faces(*f);
    s.CheckRepeats(faces);
    report.invisibleFaces = s.invisible();
  }
  if (w.TriangleCount == 0) r.Fail("surface '" + report.surface + "' has no visible face", definition);

  w.RequireLineCapacity(static_cast<long long>(line.size()), "The alignment");
  w.GrowLine(static_cast<long long>(line.size()), "The alignment");
  for (std::size_t i = 0; i < line.size(); ++i) w.LinePoints[i + 1] = std::move(line[i]);
  w.LinePointCount = static_cast<std::int32_t>(line.size());
  w.lineGeometry = std::move(lineGeometry);
  if (!LineMeetsSurface(w)) {
    r.Fail("alignment '" + report.alignment + "' lies outside surface '" + report.surface +
               "': none of its points is on a triangle",
           &alignment, Fault::XmlLineOffSurface, report.alignment, report.surface);
  }
  return report;
}

bool LooksLikeXml(const std::filesystem::path& path) {
  std::FILE* f = OpenFileStream(path, "rb");
  if (f == nullptr) return false;
  char buf[256];
  const std::size_t got = std::fread(buf, 1, sizeof buf, f);
  std::fclose(f);
  std::string_view head(buf, got);
  if (head.starts_with("\xEF\xBB\xBF")) head.remove_prefix(3);
  const std::size_t first = head.find_first_not_of(" \t\r\n");
  return first != std::string_view::npos && head[first] == '<';
}

}  // namespace perfil
