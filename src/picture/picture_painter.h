// One walk over a picture's entities and the few things a surface must do to
// show them: every output (SVG, PNG, PDF, the windows, the printer, the
// clipboard) is a painter, so a new one never copies the walk.
#pragma once

#include <vector>

#include "picture/layer_colours.h"
#include "picture/picture.h"

namespace perfil {

/// A point on a surface: x to the right, y down.
struct ViewPoint {
  double x = 0;
  double y = 0;
};

/// Drawing units to a surface's units: the drawing point (left, top) lands on
/// `offset`, `scale` surface units per drawing unit, y turned downwards.
/// Counted from a corner near the drawing, so that survey coordinates in the
/// millions keep their precision.
struct PictureMapping {
  double left = 0;
  double top = 0;
  double scale = 1;
  ViewPoint offset;
  ViewPoint ToSurface(double x, double y) const {
    return {offset.x + (x - left) * scale, offset.y + (top - y) * scale};
  }
};

class PicturePainter {
 public:
  virtual ~PicturePainter() = default;
  /// Before a layer's entities: how they look.
  virtual void BeginLayer(const PictureLayer& layer, const LayerLook& look) = 0;
  virtual void EndLayer() {}
  /// Vertices with the bulges of their arcs (FlatPolyline draws them straight).
  virtual void Polyline(const std::vector<PictureVertex>& vertices) = 0;
  virtual void Line(const PictureLine& line) = 0;
  virtual void Text(const PictureText& text) = 0;
  /// Before a layer's texts where they look other than its lines (a light
  /// layer's labels are painted darker): the texts' colour from here to the
  /// layer's end; its lines keep theirs.
  virtual void SetTextLook(const LayerLook& look) = 0;
  /// Entities too small to show one by one, merged: a dot of the layer's
  /// pen at each point (drawing units). Drawn as lines of no length unless
  /// the surface has a quicker way.
  virtual void Dots(const std::vector<PictureVertex>& points);
};

/// The layers in drawing order (grid first, terrain last), each with its
/// polylines, then its lines, then its texts: what lies on the sheet, not
/// the cross lines in plan.
void PaintPicture(const Picture& picture, const PictureStyle& style, PicturePainter& painter);

/// The same walk over one part of the picture (one section).
void PaintPart(const Picture& picture, const PictureStyle& style, std::size_t part,
               PicturePainter& painter);

/// Before a layer's first text: the texts' look (TextLook) where it is not
/// the lines' own.
void BeginTexts(const LayerLook& lines, PicturePainter& painter);

/// The polyline's points with its arcs as short straight pieces, for surfaces
/// that draw no arcs of their own.
std::vector<PictureVertex> FlatPolyline(const std::vector<PictureVertex>& vertices);

}  // namespace perfil
