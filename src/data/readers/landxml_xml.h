// Small questions asked of a parsed LandXML element: its attributes and
// child elements by local name (namespace prefixes ignored), its text, and
// the white-space separated tokens of that text.
#pragma once

#include <cstddef>
#include <optional>
#include <span>
#include <string_view>
#include <vector>

#include "data/readers/landxml_stream.h"

namespace perfil {

/// The value of the attribute `name` (its local part), if the element has it.
std::optional<std::string_view> Attribute(const XmlNode& node, std::string_view name);

/// The first child element called `name`; null when there is none.
const XmlNode* Child(const XmlNode& node, std::string_view name);

/// Every child element called `name`, in document order.
std::vector<const XmlNode*> Children(const XmlNode& node, std::string_view name);

/// The element's own text.
std::string_view Text(const XmlNode& node);

/// Splits `text` at white space into at most `out.size()` tokens; the count
/// of tokens found (one more than fits when there are more).
std::size_t Tokens(std::string_view text, std::span<std::string_view> out);

}  // namespace perfil
