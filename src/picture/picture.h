// The drawing of one run held in memory, entity by entity, as the DXF writer
// made it: what the SVG, the PNG and the window's preview show.
#pragma once

#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "data/working/working_data.h"
#include "dxf/drawn_entities.h"

namespace perfil {

/// Drawing coordinates: x to the right, y up.
struct PictureBox {
  double minX = 0, minY = 0, maxX = 0, maxY = 0;
  double Width() const { return maxX - minX; }
  double Height() const { return maxY - minY; }
};

/// A box grown point by point; a point that is not finite is passed over.
struct PictureBoxBuilder {
  PictureBox box;
  bool any = false;  ///< false: no finite point yet, `box` means nothing
  void Add(double x, double y);
};

/// The texts of a sheet's title block and labels, in the caller's language
/// (Portuguese unless it says otherwise).
struct SheetWords {
  std::string sheet = "Folha";
  std::string range = "%1 a %2";  ///< a sheet's chainages: "0+000 a 0+240"
  std::string surface = "Superf\u00edcie:";
  std::string alignment = "Eixo:";
  std::string author = "Autor:";
  std::string company = "Empresa:";
  std::string date = "Data:";
  std::string noScale = "sem escala";
  std::string scale = "Escala";
  std::string newDatum = "Nova refer\u00eancia";
};

/// How the layers look: the run names its terrain and grid layers, the rest
/// (frame, labels) is drawn plainly.
struct PictureStyle {
  std::string terrainLayer;
  std::string gridLayer;
  /// What a printed sheet says of the drawing: the run's scales (the
  /// drawing is made to be plotted at 1:hScale) and its file (UTF-8).
  double hScale = 0;
  double vScale = 0;
  std::string drawingFile;
  /// What the title block of every sheet names besides (UTF-8): the job
  /// (empty: the drawing's file), the surface and the alignment drawn, and
  /// the user's own title, name and company.
  std::string job{};
  std::string surface{};
  std::string alignment{};
  std::string title{};
  std::string author{};
  std::string company{};
  SheetWords words{};
  /// The layers' colour fields as typed (an AutoCAD colour number, or
  /// anything else for the default look).
  std::string terrainColour{};
  std::string frameColour{};
  std::string gridColour{};
  /// The grade line's layer (its colour is its own: it has no field).
  std::string designLayer{};
  /// The further surfaces' layers, in the order of the surfaces (each a
  /// colour of its own, none of the others').
  std::vector<std::string> surfaceLayers{};
  /// A section's cut and fill layers (hatching and areas; colours of their
  /// own, like the grade line's).
  std::string cutLayer{};
  std::string fillLayer{};
};

class ProfileStretches;

/// The terrain and grid layers of the run's drawing (profile or sections)
/// and its scales; the caller names the file.
PictureStyle StyleOf(const WorkingData& w);

/// Capital height over font size of the sans-serif face the pictures use:
/// a text of height h is set at font size h / kCapHeightPerEm.
inline constexpr double kCapHeightPerEm = 0.73;

/// A drawing's entities as the writer made them, with what the screens and
/// files need to show them.
class Picture final : public DrawnEntities {
 public:
  /// Everything drawn on the sheet (not the plan), texts by their estimated
  /// box, plus a margin of 2 % of the larger side; a unit box around the
  /// origin for an empty picture.
  PictureBox Extents() const;
  /// The entities of one part, without a margin; nothing for an empty part.
  std::optional<PictureBox> PartExtents(std::size_t part) const;
  /// Layers in drawing order: the grid first, the terrain last, the rest
  /// between as they first appear.
  std::vector<const PictureLayer*> DrawingOrder(const PictureStyle& style) const;

  /// A profile's picture can be drawn anew for any stretch of its chainage
  /// (the sheets on paper); empty for other pictures.
  std::shared_ptr<const ProfileStretches> stretches;
};

/// Corners of a text's box (estimated width: 0.6 em per character), for the
/// extents and for tests; drawing coordinates.
std::vector<PictureVertex> TextBox(const PictureText& text);

/// Points along the arc from `from` to `to` with `from.bulge`, both ends
/// included; just the two ends for a straight piece.
std::vector<PictureVertex> ArcPoints(const PictureVertex& from, const PictureVertex& to,
                                     int segments = 24);

}  // namespace perfil
