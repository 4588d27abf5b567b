// The layers of the further surfaces: one per surface, named after it so
// that a CAD user finds it, in the form every DXF R12 reader accepts.
#pragma once

#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace perfil {

/// Suffixes of the drawings' layers ("Quadro_perfil", "Grade_secao").
inline constexpr std::string_view kProfileLayerSuffix = "_perfil";
inline constexpr std::string_view kSectionLayerSuffix = "_secao";
/// What every surface's layer starts with: apart from the drawing's own
/// layers whatever the surface is called (a surface named "Grade" would
/// otherwise share the grid's layer).
inline constexpr std::string_view kSurfaceLayerPrefix = "Sup_";
/// The most characters a layer name has in a DXF R12 drawing.
inline constexpr std::size_t kR12LayerNameLength = 31;

/// The layer of each surface named in `names` (UTF-8), in order:
/// kSurfaceLayerPrefix, the name made safe, then `suffix`. Safe: the letters
/// A-Z and a-z, the digits, "_", "-" and "$" kept; an accented Latin letter
/// as its plain letter ("Açu" -> "Acu"); every other character "_". Names
/// longer than kR12LayerNameLength are cut. A name already in `taken` or
/// given to an earlier surface (compared as AutoCAD does, ignoring case)
/// gets "_2", "_3", ... (cut before it to fit).
std::vector<std::string> SurfaceLayerNames(std::span<const std::string> names,
                                           std::string_view suffix,
                                           std::span<const std::string> taken);

}  // namespace perfil
