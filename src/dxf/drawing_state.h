// What the drawing stages hand on to one another while one drawing is being
// written: its layers, where the profile or the current section stands on the
// sheet, and the top of the elevation grid just drawn. A drawing starts with a
// fresh state at the origin read from the terrain file; nothing of it
// outlives the drawing, and the stages read the working data as const.
#pragma once

#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "data/working/working_data.h"
#include "dxf/surface_layers.h"

namespace perfil {

/// The layer of the grade line, its PVIs and grades, named like the
/// drawings' own layers ("Quadro_perfil", "Grade_secao"). Only a drawing
/// with a grade line has it.
inline constexpr std::string_view kProfileDesignLayer = "Greide_perfil";
inline constexpr std::string_view kSectionDesignLayer = "Greide_secao";
/// The layers of a section's cut and fill (hatching and areas), named the
/// same way. Only a sections drawing with a finished surface has them.
inline constexpr std::string_view kSectionCutLayer = "Corte_secao";
inline constexpr std::string_view kSectionFillLayer = "Aterro_secao";

/// Layers of one drawing: the terrain or section line; the frame, label rows
/// and annotations; the grid and its labels; the grade line; each further
/// surface's line and name (none without further surfaces).
struct DrawingLayers {
  std::string line, frame, grid;
  std::string design;
  std::vector<std::string> surfaces{};
};

/// The further surfaces' layers of w's drawing (SurfaceLayerNames), apart
/// from the drawing's own `layers`.
inline std::vector<std::string> FurtherSurfaceLayers(const WorkingData& w,
                                                     const DrawingLayers& layers) {
  std::vector<std::string> names;
  for (const FurtherSurface& surface : w.furtherSurfaces) names.push_back(surface.lines.name);
  const std::string own[] = {layers.line, layers.frame, layers.grid, layers.design};
  return SurfaceLayerNames(names, w.SectionMode ? kSectionLayerSuffix : kProfileLayerSuffix, own);
}

inline DrawingLayers ProfileLayers(const RunOptions& o) {
  return {o.profileLayer, o.profileFrameLayer, o.profileGridLayer,
          std::string(kProfileDesignLayer)};
}
inline DrawingLayers SectionLayers(const RunOptions& o) {
  return {o.sectionLayer, o.sectionFrameLayer, o.sectionGridLayer,
          std::string(kSectionDesignLayer)};
}

struct DrawingState {
  DrawingLayers layers;
  /// x of chainage 0 (profile), or of the left end of the section being drawn.
  long double originX = 0;
  /// y of the base line of the profile, or of the section being drawn.
  long double originY = 0;
  /// Sections: the y read from the terrain file, where every column starts.
  long double sheetTopY = 0;
  /// y of the highest line of the elevation grid drawn last: the top of the
  /// vertical grid lines that follow it.
  double gridTopY = 0;
  /// Sections: a section stands on the sheet already, so the next one is
  /// placed below it (or opens a new column).
  bool sectionPlaced = false;
};

/// The state a drawing on `layers` starts from: the origin of the working
/// data (the profile's OriginX already shifted by the start chainage).
inline DrawingState StartDrawing(const WorkingData& w, DrawingLayers layers) {
  DrawingState s;
  s.layers = std::move(layers);
  s.layers.surfaces = FurtherSurfaceLayers(w, s.layers);
  s.originX = w.OriginX;
  s.originY = w.OriginY;
  s.sheetTopY = w.OriginYAsRead;
  return s;
}

}  // namespace perfil
