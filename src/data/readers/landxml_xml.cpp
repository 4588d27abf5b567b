/*
 * Helpers that read a parsed rapidxml element. Attribute and child lookups compare only the name's
 * part after its last colon, so "lx:P" matches "P". Text returns a view into the parsed buffer,
 * and Tokens splits that view without copying.
 */
#include "data/readers/landxml_xml.h"

namespace perfil {
namespace {

// Only these four ASCII characters separate tokens.
bool IsSpace(char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; }

}  // namespace

std::optional<std::string_view> Attribute(const XmlNode& node, std::string_view name) {
  for (const auto* a = node.first_attribute(); a != nullptr; a = a->next_attribute()) {
    std::string_view n(a->name(), a->name_size());
    // rfind keeps what follows the last colon; a name without a colon is compared whole.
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

std::size_t Tokens(std::string_view text, std::span<std::string_view> out) {
  std::size_t n = 0, i = 0;
  while (i < text.size()) {
    while (i < text.size() && IsSpace(text[i])) ++i;
    if (i == text.size()) break;
    const std::size_t start = i;
    while (i < text.size() && !IsSpace(text[i])) ++i;
    // Once out is full and another token remains, the count out.size() + 1 is returned without
    // storing it. Asking for 3 on "1 2 3 4" gives 4, so a caller can tell too many tokens from
    // exactly enough.
    if (n == out.size()) return n + 1;
    out[n++] = text.substr(start, i - start);
  }
  return n;
}

}  // namespace perfil
