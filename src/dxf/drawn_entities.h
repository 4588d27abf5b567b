// What the DXF writer drew, entity by entity, with the values before they are
// formatted: the picture of a drawing is made from the very calls that make
// the drawing, never from a layout of its own. The writer keeps this record
// when the run asks for a picture.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace perfil {

/// One TEXT as the drawing holds it.
struct DrawnText {
  std::string_view layer;
  long double x = 0;  ///< insertion point: left end of the baseline
  long double y = 0;
  long double height = 0;  ///< capital height, drawing units
  std::string_view text;   ///< Windows-1252 bytes
  long double rotation = 0;  ///< degrees, counterclockwise
  /// Centred texts stand with their middle on (ax, ay) instead.
  bool centred = false;
  long double ax = 0;
  long double ay = 0;
};

struct PictureVertex {
  double x = 0;
  double y = 0;
  double bulge = 0;  ///< of the piece to the next vertex
};

struct PictureText {
  double x = 0;  ///< where the text stands: the left end of its baseline, or
  double y = 0;  ///< its middle when centred
  double height = 0;  ///< capital height, drawing units
  double rotation = 0;  ///< degrees, counterclockwise
  bool centred = false;
  std::string text;  ///< UTF-8
};

struct PictureLine {
  double x1 = 0, y1 = 0, x2 = 0, y2 = 0;
};

struct PictureLayer {
  std::string name;  ///< Windows-1252 bytes, as in the drawing
  std::vector<std::vector<PictureVertex>> polylines;
  std::vector<PictureLine> lines;
  std::vector<PictureText> texts;
};

/// Where a part of a drawing belongs: on the sheet (the profile, or one
/// section of the sheet of sections) or over the site in plan, at world
/// coordinates far from the sheet.
enum class PartKind { Sheet, Plan };

/// How many entities of each kind a layer holds at some moment.
struct EntityCounts {
  std::size_t polylines = 0, lines = 0, texts = 0;
};

/// A stretch of the drawing made by one stage: one section, or one cross
/// line in plan. A drawing that marks no part is one sheet part.
struct DrawnPart {
  PartKind kind = PartKind::Sheet;
  std::string label;  ///< UTF-8: the station of a section
  double chainage = 0;  ///< of the section's station
  /// Per layer (by index), where the part's entities start; a layer that
  /// first appears later starts at 0.
  std::vector<EntityCounts> begin;
};

/// The entities of one drawing, grouped by layer.
class DrawnEntities {
 public:
  /// The entities recorded from now on belong to a new part; `label` in
  /// Windows-1252 bytes.
  void BeginPart(PartKind kind, std::string_view label = {}, double chainage = 0);
  void BeginPolyline(std::string_view layer);
  /// `bulge` as the DXF convention has it: tan(included angle / 4) of the
  /// piece to the next vertex, 0 straight.
  void Vertex(long double x, long double y, long double bulge);
  void EndPolyline();
  void Line(std::string_view layer, long double x1, long double y1, long double x2,
            long double y2);
  void Text(const DrawnText& text);

  /// Layers in the order they first appear in the drawing.
  const std::vector<PictureLayer>& layers() const { return layers_; }
  bool empty() const { return layers_.empty(); }
  /// The parts as marked; at least one (the whole drawing, when none was marked).
  std::size_t PartCount() const { return parts_.empty() ? 1 : parts_.size(); }
  /// Whether the drawing marked its parts (the sheet of sections does).
  bool HasParts() const { return !parts_.empty(); }
  const DrawnPart& Part(std::size_t part) const;
  /// The entities of `layer` (an index of layers()) in `part`: from `begin`
  /// up to `end`.
  EntityCounts PartBegin(std::size_t part, std::size_t layer) const;
  EntityCounts PartEnd(std::size_t part, std::size_t layer) const;

 private:
  PictureLayer& Layer(std::string_view name);
  std::vector<PictureLayer> layers_;
  std::vector<DrawnPart> parts_;
  /// Index of the open polyline's layer, or -1: an index stays valid when
  /// the layers' vector grows.
  long openLayer_ = -1;
};

}  // namespace perfil
