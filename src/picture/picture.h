// The drawing of one run held in memory, entity by entity, as the DXF writer
// made it: what the SVG, the PNG and the window's preview show.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "data/working/working_data.h"
#include "dxf/drawing_listener.h"

namespace perfil {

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

/// Drawing coordinates: x to the right, y up.
struct PictureBox {
  double minX = 0, minY = 0, maxX = 0, maxY = 0;
  double Width() const { return maxX - minX; }
  double Height() const { return maxY - minY; }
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
};

/// The terrain and grid layers of the run's drawing (profile or sections)
/// and its scales; the caller names the file.
PictureStyle StyleOf(const WorkingData& w);

/// Capital height over font size of the sans-serif face the pictures use:
/// a text of height h is set at font size h / kCapHeightPerEm.
inline constexpr double kCapHeightPerEm = 0.73;

class Picture final : public DrawingListener {
 public:
  void BeginPolyline(std::string_view layer) override;
  void Vertex(long double x, long double y, long double bulge) override;
  void EndPolyline() override;
  void Line(std::string_view layer, long double x1, long double y1, long double x2,
            long double y2) override;
  void Text(const DrawnText& text) override;

  /// Layers in the order they first appear in the drawing.
  const std::vector<PictureLayer>& layers() const { return layers_; }
  bool empty() const { return layers_.empty(); }
  /// Everything drawn, texts by their estimated box, plus a margin of 2 % of
  /// the larger side; a unit box around the origin for an empty picture.
  PictureBox Extents() const;
  /// Layers in drawing order: the grid first, the terrain last, the rest
  /// between as they first appear.
  std::vector<const PictureLayer*> DrawingOrder(const PictureStyle& style) const;

 private:
  PictureLayer& Layer(std::string_view name);
  std::vector<PictureLayer> layers_;
  std::vector<PictureVertex>* open_ = nullptr;
};

/// Corners of a text's box (estimated width: 0.6 em per character), for the
/// extents and for tests; drawing coordinates.
std::vector<PictureVertex> TextBox(const PictureText& text);

/// Points along the arc from `from` to `to` with `from.bulge`, both ends
/// included; just the two ends for a straight piece.
std::vector<PictureVertex> ArcPoints(const PictureVertex& from, const PictureVertex& to,
                                     int segments = 24);

}  // namespace perfil
