// Whether a file is LandXML rather than a terrain exchange file, from its
// first bytes.
#include <cstdio>
#include <string_view>

#include "base/native_file.h"
#include "data/readers/landxml_reader.h"

namespace perfil {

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
