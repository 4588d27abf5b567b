// A second receiver of what the DXF writer draws, entity by entity, with the
// values before they are formatted: the picture of the drawing is made from
// the very calls that make the drawing, never from a layout of its own.
#pragma once

#include <string_view>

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

class DrawingListener {
 public:
  virtual ~DrawingListener() = default;
  virtual void BeginPolyline(std::string_view layer) = 0;
  /// `bulge` as the DXF convention has it: tan(included angle / 4) of the
  /// piece to the next vertex, 0 straight.
  virtual void Vertex(long double x, long double y, long double bulge) = 0;
  virtual void EndPolyline() = 0;
  virtual void Line(std::string_view layer, long double x1, long double y1, long double x2,
                    long double y2) = 0;
  virtual void Text(const DrawnText& text) = 0;
};

}  // namespace perfil
