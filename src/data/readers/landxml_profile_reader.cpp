/*
 * Picks one ProfAlign of an alignment, either by name or as its only one, and reads its PVI and
 * curve elements in order into the PVIs of a DesignProfile. ProfAlignReader builds two parallel
 * lists as Add is called for each element: the PVIs, and the XML nodes they came from. It carries
 * the last PVI's chainage and equation stretch forward so that file stations become increasing
 * chainages. Read then checks the sequence as a whole. Each problem goes through doc.Fail, which
 * the header documents as throwing PerfilError(Input).
 */
#include "data/readers/landxml_profile_reader.h"

#include <array>
#include <span>
#include <cmath>
#include <limits>
#include <string_view>
#include <utility>
#include <vector>

#include "data/readers/landxml_xml.h"
#include "data/text/number_text.h"

namespace perfil {
namespace {

using LD = long double;

/// Every ProfAlign of every Profile of the alignment, in file order.
std::vector<const XmlNode*> ProfAligns(const XmlNode& alignment) {
  std::vector<const XmlNode*> all;
  // Profiles come in file order, then the ProfAligns within each, so index i is the same position
  // in ProfAlignNames, NameList and the search for `wanted`.
  for (const XmlNode* profile : Children(alignment, "Profile")) {
    for (const XmlNode* p : Children(*profile, "ProfAlign")) all.push_back(p);
  }
  return all;
}

std::string NameList(const std::vector<const XmlNode*>& all) {
  std::string names;
  for (std::size_t i = 0; i < all.size(); ++i) {
    // NameOf gets the position in the flat list, so an unnamed ProfAlign has the same name in
    // messages, listings and `--design`.
    names += (i > 0 ? ", " : "") + LandXmlDocument::NameOf(*all[i], i);
  }
  return names;
}

/// Reads one ProfAlign's elements into PVIs, each with the element it came from.
class ProfAlignReader {
 public:
  ProfAlignReader(const LandXmlDocument& doc, LD toMetres,
                  std::span<const StationEquation> equations)
      : doc_(doc), toMetres_(toMetres), equations_(equations) {}

  std::vector<Pvi> Read(const XmlNode& profAlign) {
    for (const XmlNode* c = profAlign.first_node(); c != nullptr; c = c->next_sibling()) {
      // Text and comment nodes among the children are passed over.
      if (c->type() != rapidxml::node_element) continue;
      const std::string_view kind = LocalName(*c);
      if (kind == "Feature") continue;  // other programs' own data
      if (kind != "PVI" && kind != "ParaCurve" && kind != "UnsymParaCurve" && kind != "CircCurve") {
        doc_.Fail("ProfAlign element '" + std::string(kind) +
                      "' is not supported (PVI, ParaCurve, UnsymParaCurve, CircCurve)",
                  c);
      }
      Add(*c, kind);
    }
    // One grade needs two PVIs, so fewer cannot form a grade line.
    if (pvis_.size() < 2) {
      doc_.Fail("a grade line needs at least two PVIs; ProfAlign '" +
                    LandXmlDocument::NameOf(profAlign, 0) + "' holds " +
                    std::to_string(pvis_.size()),
                &profAlign);
    }
    const auto hasCurve = [](const Pvi& p) { return p.curve.kind != VerticalCurveKind::None; };
    if (hasCurve(pvis_.front())) {
      doc_.Fail("the first PVI can have no vertical curve (there is no grade before it)",
                nodes_.front());
    }
    if (hasCurve(pvis_.back())) {
      doc_.Fail("the last PVI can have no vertical curve (there is no grade after it)",
                nodes_.back());
    }
    // pvis_ is moved out while nodes_ and stretch_ are kept, so a reader serves one ProfAlign;
    // ReadProfAlign builds a fresh one per call.
    return std::move(pvis_);
  }

 private:
  LD Number(const XmlNode& at, std::string_view text, const std::string& what) const {
    const auto v = ParseDecimalReal(TrimBlanks(text));
    // Blanks are trimmed before parsing, and infinities and NaN are refused along with text that
    // is not a number.
    if (!v || !std::isfinite(*v)) {
      doc_.Fail(what + ": expected a number, found '" + std::string(text) + "'", &at);
    }
    return *v;
  }

  /// A curve's length or radius: required, not negative, in metres.
  double Length(const XmlNode& node, const char* attribute) const {
    const std::string what = std::string(LocalName(node)) + " " + attribute;
    const auto text = Attribute(node, attribute);
    if (!text) doc_.Fail(std::string(LocalName(node)) + " without " + attribute, &node);
    const LD v = Number(node, *text, what);
    // Zero is accepted: for UnsymParaCurve and CircCurve it means the PVI has no curve.
    if (v < 0) doc_.Fail(what + ": a negative length, '" + std::string(*text) + "'", &node);
    // The value is converted to metres in long double and only then narrowed to double.
    return static_cast<double>(v * toMetres_);
  }

  void Add(const XmlNode& node, std::string_view kind) {
    const std::string element(kind);
    std::array<std::string_view, 2> tokens;
    // The text must be exactly two tokens, station then elevation, such as "120.5 43.2".
    if (Tokens(Text(node), tokens) != 2) {
      doc_.Fail(element + ": expected \"station elevation\", found '" +
                    std::string(TrimBlanks(Text(node))) + "'",
                &node);
    }
    Pvi p;
    // The file counts its stations through the alignment's equations; the
    // profile's chainage runs on without them. The PVIs follow each other
    // along the alignment: a station counted twice (an equation going back)
    // is the place after the PVI before it.
    const LD after = pvis_.empty() ? -std::numeric_limits<LD>::infinity()
                                   : static_cast<LD>(pvis_.back().chainage);
    p.chainage = static_cast<double>(InternalOfStation(
        equations_, Number(node, tokens[0], element + " station") * toMetres_, stretch_, after));
    p.elevation = static_cast<double>(Number(node, tokens[1], element + " elevation") * toMetres_);
    if (kind == "ParaCurve") {
      p.curve = SymmetricParabola(Length(node, "length"));
    } else if (kind == "UnsymParaCurve") {
      const double in = Length(node, "lengthIn"), out = Length(node, "lengthOut");
      // One side zero and the other positive is refused; both zero gives a plain PVI.
      if ((in > 0) != (out > 0)) {
        doc_.Fail("UnsymParaCurve: a parabola needs a length on both sides of its PVI", &node);
      }
      if (in > 0) {
        p.curve.kind = VerticalCurveKind::Parabola;
        p.curve.lengthIn = in;
        p.curve.lengthOut = out;
      }
    } else if (kind == "CircCurve") {
      const double radius = Length(node, "radius"), length = Length(node, "length");
      // Either value above zero makes a circle; both zero leaves a plain PVI.
      if (radius > 0 || length > 0) {
        p.curve.kind = VerticalCurveKind::Circle;
        p.curve.radius = radius;
        p.curve.arcLength = length;
      }
    }
    // Chainages must rise strictly: a PVI at 100 after one at 100 fails, as does one at 99.
    if (!pvis_.empty() && !(p.chainage > pvis_.back().chainage)) {
      doc_.Fail(element + " station " + PlainNumber(p.chainage) + " does not follow " +
                    PlainNumber(pvis_.back().chainage) + " (stations must increase)",
                &node);
    }
    pvis_.push_back(p);
    // nodes_ stays parallel to pvis_, so Read can point its end-curve errors at the right element.
    nodes_.push_back(&node);
  }

  const LandXmlDocument& doc_;
  LD toMetres_;
  std::span<const StationEquation> equations_;
  std::size_t stretch_ = 0;  // the stretch between equations of the last PVI
  std::vector<Pvi> pvis_;
  std::vector<const XmlNode*> nodes_;
};

}  // namespace

std::vector<std::string> ProfAlignNames(const XmlNode& alignment) {
  const std::vector<const XmlNode*> all = ProfAligns(alignment);
  std::vector<std::string> names;
  for (std::size_t i = 0; i < all.size(); ++i) names.push_back(LandXmlDocument::NameOf(*all[i], i));
  return names;
}

DesignProfile ReadProfAlign(const LandXmlDocument& doc, const XmlNode& alignment,
                            const std::string& alignmentName, const std::string& wanted,
                            long double toMetres, std::span<const StationEquation> equations) {
  const std::vector<const XmlNode*> all = ProfAligns(alignment);
  if (all.empty()) {
    doc.Fail("alignment '" + alignmentName + "' holds no ProfAlign (grade line) for --design",
             &alignment);
  }
  DesignProfile design;
  const XmlNode* chosen = nullptr;
  // With no name given, exactly one ProfAlign must exist; several are refused with their names
  // listed.
  if (wanted.empty()) {
    if (all.size() > 1) {
      doc.Fail("alignment '" + alignmentName + "' holds " + std::to_string(all.size()) +
                   " ProfAligns (" + NameList(all) + "): choose one with --design NAME",
               &alignment);
    }
    chosen = all.front();
    design.name = LandXmlDocument::NameOf(*chosen, 0);
  } else {
    // When names repeat, the first ProfAlign with the name is taken.
    for (std::size_t i = 0; i < all.size() && chosen == nullptr; ++i) {
      if (LandXmlDocument::NameOf(*all[i], i) == wanted) chosen = all[i];
    }
    if (chosen == nullptr) {
      doc.Fail("alignment '" + alignmentName + "' holds no ProfAlign named '" + wanted +
                   "' (it holds " + NameList(all) + "): choose one with --design",
               &alignment);
    }
    // The name asked for is kept as the design's name, and it equals NameOf of the one found.
    design.name = wanted;
  }
  design.pvis = ProfAlignReader(doc, toMetres, equations).Read(*chosen);
  return design;
}

}  // namespace perfil
