// The two passes of the LandXML reader over the file: its outline (the whole
// document except the bodies of Pnts and Faces, which hold nearly all of a
// large file), and the body of one such element in bounded slices of whole
// elements. Both are handed to rapidxml as UTF-8, whatever the file's own
// encoding; nothing here interprets XML beyond finding where those bodies
// start and end. Offsets are the file's bytes.
#pragma once

#include <cstdint>
#include <filesystem>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include <rapidxml.hpp>

#include "data/readers/xml_encoding.h"

namespace perfil {

using XmlNode = rapidxml::xml_node<char>;

/// The body of a Pnts or Faces element, as it lies in the file.
struct XmlBody {
  std::uint64_t begin = 0;  ///< file offset of its first byte
  std::uint64_t end = 0;    ///< file offset of its closing tag
  long line = 1;            ///< line of its first byte
  XmlEncoding encoding = XmlEncoding::Utf8;  ///< the file's
};

/// The document without the bodies of its Pnts and Faces elements, parsed.
class XmlOutline {
 public:
  /// Reads and parses `path`. Throws PerfilError(Input) with the line of a
  /// malformed spot, for an empty file, or for an encoding not read.
  explicit XmlOutline(const std::filesystem::path& path);

  const XmlNode& root() const { return *root_; }
  /// The body of the n-th Pnts or Faces element in document order.
  const XmlBody& body(std::size_t n) const { return bodies_.at(n); }
  std::size_t bodyCount() const { return bodies_.size(); }
  /// The file's line of a spot in the parsed outline (a node's name).
  long LineAt(const char* where) const;
  const std::string& fileName() const { return fileName_; }
  XmlEncoding encoding() const { return encoding_; }

 private:
  static std::string_view TrimSpace(std::string_view s);
  struct Cut {
    std::size_t at;       ///< outline offset where bytes were left out
    long linesLeftOut;    ///< lines left out before `at`, in all
  };
  std::string fileName_;
  XmlEncoding encoding_ = XmlEncoding::Utf8;
  std::string text_;
  std::vector<XmlBody> bodies_;
  std::vector<Cut> cuts_;
  rapidxml::xml_document<char> doc_;
  const XmlNode* root_ = nullptr;
};

/// Parses the body `body` of `path` in slices of whole elements of at most
/// about `sliceBytes` (larger only for a larger element), and calls `each`
/// with every top-level element and its line. Throws PerfilError(Input) with
/// the line of a malformed spot.
void ForEachBodyElement(const std::filesystem::path& path, const XmlBody& body,
                        const std::function<void(const XmlNode&, long line)>& each,
                        std::size_t sliceBytes = 1 << 20);

/// The local part of an element's or attribute's name ("lx:P" -> "P").
std::string_view LocalName(const XmlNode& node);

}  // namespace perfil
