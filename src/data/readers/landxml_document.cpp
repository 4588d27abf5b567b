/*
 * Implements LandXmlDocument. The constructor parses the outline and then lists every Pnts and
 * Faces element in document order, so BodyOf can map a node to the body stored at the same
 * position in the outline. Every error goes through Fail or FailAt, which turn a node into its
 * line and throw a PerfilError of kind Input with its texts in Windows-1252. Surfaces and
 * Alignments gather elements from every collection. Choose picks one of each by name, and Unit and
 * ProjectName read the file's Units and Project.
 */
#include "data/readers/landxml_document.h"

#include <algorithm>

#include "base/cp1252.h"
#include "base/utf8.h"
#include "data/readers/landxml_xml.h"

namespace perfil {

LandXmlDocument::LandXmlDocument(const std::filesystem::path& path) : path_(path), outline_(path) {
  // root_ must be set before IndexBodies walks the tree, and BodyOf depends on the order that walk
  // produces.
  root_ = &outline_.root();
  IndexBodies(*root_);
}

void LandXmlDocument::Fail(const std::string& what, const XmlNode* at, Fault fault,
                           std::string_view value, std::string_view detail) const {
  FailAt(what, at != nullptr ? outline_.LineAt(at->name()) : 0, fault, value, detail);
}

void LandXmlDocument::FailAt(const std::string& what, long line, Fault fault,
                             std::string_view value, std::string_view detail) const {
  ErrorFacts facts = FileFacts(fault);
  // The reader holds the file's texts as UTF-8, but errors carry Windows-1252, so every text is
  // converted before the throw.
  facts.value = Cp1252FromUtf8(value);
  facts.detail = Cp1252FromUtf8(detail);
  throw PerfilError(ErrorKind::Input, Cp1252FromUtf8(what), outline_.fileName(), line,
                    std::move(facts));
}

std::vector<const XmlNode*> LandXmlDocument::Surfaces() const {
  std::vector<const XmlNode*> found;
  for (const XmlNode* group : Children(*root_, "Surfaces")) {
    for (const XmlNode* s : Children(*group, "Surface")) found.push_back(s);
  }
  return found;
}

std::vector<const XmlNode*> LandXmlDocument::Alignments() const {
  std::vector<const XmlNode*> found;
  for (const XmlNode* group : Children(*root_, "Alignments")) {
    for (const XmlNode* a : Children(*group, "Alignment")) found.push_back(a);
  }
  return found;
}

std::string LandXmlDocument::NameOf(const XmlNode& node, std::size_t index) {
  const auto name = Attribute(node, "name");
  // A missing or empty name becomes the element's place counted from 1, so the element at index 2
  // is "#3".
  return name && !name->empty() ? WellFormedUtf8(*name) : "#" + std::to_string(index + 1);
}

namespace {

/// "S, T" for the names of `all`.
std::string NameList(const std::vector<const XmlNode*>& all) {
  std::string names;
  for (std::size_t i = 0; i < all.size(); ++i) {
    names += (i > 0 ? ", " : "") + LandXmlDocument::NameOf(*all[i], i);
  }
  return names;
}

}  // namespace

std::pair<LandXmlDocument::Chosen, LandXmlDocument::Chosen> LandXmlDocument::Choose(
    const std::string& surface, const std::string& alignment) const {
  const std::vector<const XmlNode*> surfaces = Surfaces();
  const std::vector<const XmlNode*> alignments = Alignments();
  if (surfaces.empty()) Fail("the file holds no surface", root_, Fault::XmlNoSurface);
  if (alignments.empty()) Fail("the file holds no alignment", root_, Fault::XmlNoAlignment);
  std::vector<std::string> problems;
  const auto pick = [&](const std::vector<const XmlNode*>& all, const std::string& wanted,
                        const char* what, const char* option) {
    Chosen chosen;
    // With no name asked for, one candidate is taken; two or more is a problem that lists them
    // all.
    if (wanted.empty() && all.size() == 1) {
      chosen = {all[0], NameOf(*all[0], 0)};
    } else if (wanted.empty()) {
      problems.push_back(std::to_string(all.size()) + " " + what + "s (" + NameList(all) +
                         "): choose one with " + option);
    } else {
      // On duplicate names, the first in file order wins.
      for (std::size_t i = 0; i < all.size() && chosen.node == nullptr; ++i) {
        if (NameOf(*all[i], i) == wanted) chosen = {all[i], wanted};
      }
      if (chosen.node == nullptr) {
        problems.push_back(std::string("no ") + what + " named '" + wanted + "' (it holds " +
                           NameList(all) + "): choose one with " + option);
      }
    }
    return chosen;
  };
  // Both picks run before anything fails, so a single error can report both kinds. A braced list
  // evaluates left to right, so a surface problem comes first.
  std::pair<Chosen, Chosen> both{pick(surfaces, surface, "surface", "--surface"),
                                 pick(alignments, alignment, "alignment", "--alignment")};
  if (!problems.empty()) {
    std::string what = "the file holds " + problems[0];
    // Each pick adds at most one problem, so there are never more than two.
    if (problems.size() > 1) what += "; and " + problems[1];
    Fail(what + " (the window asks which at start)", root_);
  }
  return both;
}

LandXmlDocument::LinearUnit LandXmlDocument::Unit() const {
  LinearUnit unit;
  const XmlNode* units = Child(*root_, "Units");
  // A file with no Units keeps metres and leaves declared false.
  if (units == nullptr) return unit;
  unit.declared = true;
  const XmlNode* system = Child(*units, "Metric");
  if (system == nullptr) system = Child(*units, "Imperial");
  // Units without a Metric or Imperial child still counts as declared, but in metres.
  if (system == nullptr) return unit;
  unit.name = std::string(Attribute(*system, "linearUnit").value_or("meter"));
  if (unit.name == "meter") return unit;
  if (unit.name == "foot") {
    unit.metres = 0.3048L;
    return unit;
  }
  if (unit.name == "USSurveyFoot") {
    // The US survey foot is exactly 1200/3937 m, about 0.3048006 m, a little longer than the
    // international foot.
    unit.metres = 1200.0L / 3937.0L;
    return unit;
  }
  // Fail never returns, so no value is needed after it.
  Fail("linear unit '" + unit.name + "' is not supported (meter, foot or USSurveyFoot)", system);
}

std::string LandXmlDocument::ProjectName() const {
  const XmlNode* project = Child(*root_, "Project");
  if (project == nullptr) return {};
  std::string_view name = Attribute(*project, "name").value_or("");
  // A name of blanks names nothing: the file's own name is the job then.
  while (!name.empty() && (name.front() == ' ' || name.front() == '\t')) name.remove_prefix(1);
  while (!name.empty() && (name.back() == ' ' || name.back() == '\t')) name.remove_suffix(1);
  return WellFormedUtf8(name);
}

const XmlBody& LandXmlDocument::BodyOf(const XmlNode* node) const {
  // The node's position among bodyNodes_ is the index of its body in the outline.
  const auto at = std::find(bodyNodes_.begin(), bodyNodes_.end(), node);
  return outline_.body(static_cast<std::size_t>(at - bodyNodes_.begin()));
}

void LandXmlDocument::IndexBodies(const XmlNode& node) {
  for (const XmlNode* c = node.first_node(); c != nullptr; c = c->next_sibling()) {
    // Text and other non-element nodes are skipped. The depth-first walk visits parents before
    // their children, which keeps the list in document order.
    if (c->type() != rapidxml::node_element) continue;
    const std::string_view name = LocalName(*c);
    if (name == "Pnts" || name == "Faces") bodyNodes_.push_back(c);
    IndexBodies(*c);
  }
}

}  // namespace perfil
