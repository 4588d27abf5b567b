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
  /// English, with the file's texts in UTF-8 as the reader has them (the
  /// error holds Windows-1252, as every error of the core); `fault` and
  /// `value` (UTF-8 too) for the window's own wording.
  [[noreturn]] void Fail(const std::string& what, const XmlNode* at,
                         Fault fault = Fault::XmlUnusable, std::string_view value = {},
                         std::string_view detail = {}) const;
  /// As Fail, at a line of the file.
  [[noreturn]] void FailAt(const std::string& what, long line, Fault fault = Fault::XmlUnusable,
                           std::string_view value = {}, std::string_view detail = {}) const;

  const XmlNode& root() const { return *root_; }

  /// Every Surface and every Alignment of every Surfaces and Alignments
  /// collection, in file order.
  std::vector<const XmlNode*> Surfaces() const;
  std::vector<const XmlNode*> Alignments() const;

  /// An element's name (UTF-8; what is not well-formed UTF-8 becomes
  /// U+FFFD), or "#n" (its place, from 1) when it has none.
  static std::string NameOf(const XmlNode& node, std::size_t index);

  /// An element chosen by name, and that name.
  struct Chosen {
    const XmlNode* node = nullptr;
    std::string name;
  };
  /// The surface and the alignment named (an empty name: the only one).
  /// What cannot be chosen is said in one error for both kinds: each kind
  /// that is missing, ambiguous or lacks the name asked for, with its names
  /// and the option that chooses.
  std::pair<Chosen, Chosen> Choose(const std::string& surface, const std::string& alignment) const;

  /// The linear unit as the file declares it.
  struct LinearUnit {
    std::string name = "meter";  ///< as LandXML names it
    long double metres = 1;      ///< its length in metres
    bool declared = false;       ///< false: the file has no Units; metres assumed
  };
  LinearUnit Unit() const;

  /// The name of the file's Project (UTF-8, as NameOf reads names); empty
  /// when the file has no Project or it has no name.
  std::string ProjectName() const;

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
