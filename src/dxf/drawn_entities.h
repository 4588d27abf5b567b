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

/// The entities of one drawing, grouped by layer.
class DrawnEntities {
 public:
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

 private:
  PictureLayer& Layer(std::string_view name);
  std::vector<PictureLayer> layers_;
  /// Index of the open polyline's layer, or -1: an index stays valid when
  /// the layers' vector grows.
  long openLayer_ = -1;
};

}  // namespace perfil
