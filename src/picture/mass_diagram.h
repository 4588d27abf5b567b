// The mass diagram of a sections run: the mass ordinate (running cut times
// the swell factor less running fill) against chainage, as a picture of its
// own, with its grid, its axes named and a title, for a PNG, an SVG or the
// last sheet of the PDF. It reads the volume table's points and computes
// nothing of the earthwork.
#pragma once

#include <memory>
#include <span>
#include <string>
#include <string_view>

#include "picture/page_layout.h"
#include "picture/picture.h"

namespace perfil {

/// One station of the diagram: its chainage (m) and mass ordinate (m³).
struct MassPoint {
  double chainage = 0;
  double ordinate = 0;
  /// Whether the line comes to it from the station before: not where the
  /// volume between them is unknown (a station without areas).
  bool reached = true;
};

/// The diagram's texts in the caller's language (UTF-8; Portuguese unless
/// it says otherwise).
struct MassDiagramWords {
  std::string title = "Diagrama de massas";
  std::string chainage = "Estaqueamento (m)";
  std::string ordinate = "Ordenada de massa (m\u00b3)";
};

/// The diagram's layers, fixed names: the ordinate's line (blue, wide), its
/// grid (grey) and its texts and zero line (black).
inline constexpr std::string_view kMassLineLayer = "Diagrama_massas";
inline constexpr std::string_view kMassGridLayer = "Grade_massas";
inline constexpr std::string_view kMassTextLayer = "Textos_massas";

/// The diagram in drawing units: chainage 1:1 along x, the ordinates scaled
/// so that the diagram stands 0.4 of its length high; grid lines on round
/// steps (1, 2 or 5 times a power of ten, about ten of them each way) with
/// their values, the zero line drawn across. The line is broken before
/// every point not reached, and a lone point draws none. Empty for no point.
Picture MassDiagramPicture(std::span<const MassPoint> points, const MassDiagramWords& words);

/// How the diagram's picture looks on its own (a PNG or an SVG): its line
/// as the terrain, its grid as the grid. `drawingFile` names it on a sheet.
PictureStyle MassDiagramStyle(std::string drawingFile = {});

/// A sheet with the diagram fitted on it (not turned: a PDF has one paper
/// size) appended to `layout`, which is numbered anew; the title block
/// states `range` (the chainages) and no scale.
void AppendMassDiagramSheet(SheetLayout& layout, std::shared_ptr<const Picture> diagram,
                            const SheetWords& words, std::string range);

}  // namespace perfil
