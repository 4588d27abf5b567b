// A LandXML file as the reader sees it: the outline parsed (everything but
// the bodies of Pnts and Faces), its surfaces and alignments by name, its
// linear unit, and the errors that name the file and the line.
#pragma once

#include <cstddef>
#include <filesystem>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "base/error.h"
#include "data/readers/landxml_stream.h"

namespace perfil {

class LandXmlDocument {
 public:
  /// Reads and parses the outline of `path` (throws PerfilError(Input)).
  explicit LandXmlDocument(const std::filesystem::path& path);

  /// Throws PerfilError(Input) for the file at `at`'s line. `what` in
  /// English; `fault` and `value` (the data's text, UTF-8) for the window's
  /// own wording.
  [[noreturn]] void Fail(const std::string& what, const XmlNode* at,
                         Fault fault = Fault::XmlUnusable, std::string_view value = {},
                         std::string_view detail = {}) const;
  /// As Fail, at a line of the file.
  [[noreturn]] void FailAt(const std::string& what, long line, Fault fault = Fault::XmlUnusable,
                           std::string_view value = {}, std::string_view detail = {}) const;

  const XmlNode& root() const { return *root_; }

  /// Every Surface and every Alignment, in file order.
  std::vector<const XmlNode*> Surfaces() const;
  std::vector<const XmlNode*> Alignments() const;

  /// An element's name, or "#n" (its place, from 1) when it has none.
  static std::string NameOf(const XmlNode& node, std::size_t index);

  /// The chosen element among `all`, by name, or the only one; its name in
  /// `chosenName`.
  const XmlNode& Choose(const std::vector<const XmlNode*>& all, const std::string& wanted,
                        const char* what, std::string& chosenName) const;

  /// The linear unit: its name and its length in metres.
  std::pair<std::string, long double> Unit() const;

  /// The body of a Pnts or Faces element of the outline.
  const XmlBody& BodyOf(const XmlNode* node) const;

  const XmlOutline& outline() const { return outline_; }
  const std::filesystem::path& path() const { return path_; }

 private:
  void IndexBodies(const XmlNode& node);

  std::filesystem::path path_;
  XmlOutline outline_;
  const XmlNode* root_ = nullptr;
  // The Pnts and Faces elements in document order, as the outline found
  // their bodies.
  std::vector<const XmlNode*> bodyNodes_;
};

}  // namespace perfil
