/*
 * Builds one layer name per surface, each within the R12 length limit and unlike any name it is
 * compared with. Each UTF-8 name is converted to Windows-1252, each byte goes through
 * SafeCharacter, and the result is framed by kSurfaceLayerPrefix and the suffix. A numbered mark
 * is added until the upper-cased name differs from every taken or earlier name.
 */
#include "dxf/surface_layers.h"

#include <algorithm>
#include <cctype>

#include "base/cp1252.h"

namespace perfil {
namespace {

// The plain letter of Windows-1252's accented Latin letters 0xC0..0xFF
// ('_' where there is none: ×, ÷, Æ, Ð, Þ, ß...).
constexpr std::string_view kPlainLatin1 =
    "AAAAAA_CEEEEIIII_NOOOOO_OUUUUY__"
    "aaaaaa_ceeeeiiii_nooooo_ouuuuy_y";

char SafeCharacter(unsigned char c) {
  if (std::isalnum(c) != 0 && c < 0x80) return static_cast<char>(c);
  if (c == '_' || c == '-' || c == '$') return static_cast<char>(c);
  // Indexes the 64-byte table from 0xC0, so 0xC7 (Ç) lands on index 7, 'C'.
  if (c >= 0xC0) return kPlainLatin1[c - 0xC0];
  if (c == 0x8A) return 'S';  // Š
  if (c == 0x9A) return 's';  // š
  if (c == 0x8E) return 'Z';  // Ž
  if (c == 0x9E) return 'z';  // ž
  return '_';
}

std::string Folded(std::string_view name) {
  std::string folded(name);
  for (char& c : folded) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  return folded;
}

}  // namespace

std::vector<std::string> SurfaceLayerNames(std::span<const std::string> names,
                                           std::string_view suffix,
                                           std::span<const std::string> taken) {
  std::vector<std::string> used;
  for (const std::string& t : taken) used.push_back(Folded(t));
  std::vector<std::string> layers;
  const std::size_t fixed = kSurfaceLayerPrefix.size() + suffix.size();
  // Characters left for the surface's name: with "_perfil" that is 31 - 4 - 7 = 20.
  const std::size_t room = kR12LayerNameLength > fixed ? kR12LayerNameLength - fixed : 0;
  for (const std::string& name : names) {
    std::string safe;
    for (const char c : Cp1252FromUtf8(name)) safe += SafeCharacter(static_cast<unsigned char>(c));
    if (safe.empty()) safe = "_";
    std::string layer;
    for (int n = 1;; ++n) {
      const std::string mark = n == 1 ? "" : "_" + std::to_string(n);
      // The mark takes its room from the name, so "_2" keeps 18 characters and the whole still
      // fits.
      const std::string body = safe.substr(0, room > mark.size() ? room - mark.size() : 0) + mark;
      layer = std::string(kSurfaceLayerPrefix) + body + std::string(suffix);
      if (std::find(used.begin(), used.end(), Folded(layer)) == used.end()) break;
    }
    // Recording the choice makes a later surface with the same safe form move on to the next mark.
    used.push_back(Folded(layer));
    layers.push_back(layer);
  }
  return layers;
}

}  // namespace perfil
