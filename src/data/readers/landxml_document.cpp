#include "data/readers/landxml_document.h"

#include <algorithm>

#include "base/cp1252.h"
#include "data/readers/landxml_xml.h"

namespace perfil {

LandXmlDocument::LandXmlDocument(const std::filesystem::path& path) : path_(path), outline_(path) {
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
  facts.value = Cp1252FromUtf8(value);
  facts.detail = Cp1252FromUtf8(detail);
  throw PerfilError(ErrorKind::Input, what, outline_.fileName(), line, std::move(facts));
}

std::vector<const XmlNode*> LandXmlDocument::Surfaces() const {
  const XmlNode* all = Child(*root_, "Surfaces");
  return all != nullptr ? Children(*all, "Surface") : std::vector<const XmlNode*>{};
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
  return name && !name->empty() ? std::string(*name) : "#" + std::to_string(index + 1);
}

const XmlNode& LandXmlDocument::Choose(const std::vector<const XmlNode*>& all,
                                       const std::string& wanted, const char* what,
                                       std::string& chosenName) const {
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

std::pair<std::string, long double> LandXmlDocument::Unit() const {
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

const XmlBody& LandXmlDocument::BodyOf(const XmlNode* node) const {
  const auto at = std::find(bodyNodes_.begin(), bodyNodes_.end(), node);
  return outline_.body(static_cast<std::size_t>(at - bodyNodes_.begin()));
}

void LandXmlDocument::IndexBodies(const XmlNode& node) {
  for (const XmlNode* c = node.first_node(); c != nullptr; c = c->next_sibling()) {
    if (c->type() != rapidxml::node_element) continue;
    const std::string_view name = LocalName(*c);
    if (name == "Pnts" || name == "Faces") bodyNodes_.push_back(c);
    IndexBodies(*c);
  }
}

}  // namespace perfil
