/*
 * Paints picture elements on a cairo context. Every call maps picture coordinates to the surface
 * through the mapping, then builds and strokes its path at once. BeginLayer and SetTextLook set
 * the colour, and BeginLayer the width, that later strokes and text use.
 */
#include "picture/cairo_painter.h"

#include <numbers>

namespace perfil {

CairoPainter::CairoPainter(const CairoLibrary& c, cairo_t* cr, const PictureMapping& mapping,
                           double widthPerPixel)
    : c_(c), cr_(cr), m_(mapping), widthPerPixel_(widthPerPixel) {
  c_.select_font_face(cr_, "DejaVu Sans", CAIRO_FONT_SLANT_NORMAL, CAIRO_FONT_WEIGHT_NORMAL);
  c_.set_line_join(cr_, CAIRO_LINE_JOIN_ROUND);
}

void CairoPainter::BeginLayer(const PictureLayer&, const LayerLook& look) {
  // Look channels run 0 to 255, while cairo takes 0 to 1: 255 gives 1.0.
  c_.set_source_rgb(cr_, look.red / 255.0, look.green / 255.0, look.blue / 255.0);
  // For example, a 2-pixel look with widthPerPixel 0.5 strokes 1 surface unit wide.
  c_.set_line_width(cr_, look.lineWidth * widthPerPixel_);
}

void CairoPainter::SetTextLook(const LayerLook& look) {
  c_.set_source_rgb(cr_, look.red / 255.0, look.green / 255.0, look.blue / 255.0);
}

void CairoPainter::Polyline(const std::vector<PictureVertex>& vertices) {
  if (vertices.size() < 2) return;
  const auto points = FlatPolyline(vertices);
  const ViewPoint first = m_.ToSurface(points[0].x, points[0].y);
  c_.move_to(cr_, first.x, first.y);
  for (std::size_t k = 1; k < points.size(); ++k) {
    const ViewPoint p = m_.ToSurface(points[k].x, points[k].y);
    c_.line_to(cr_, p.x, p.y);
  }
  c_.stroke(cr_);
}

void CairoPainter::Line(const PictureLine& l) {
  const ViewPoint a = m_.ToSurface(l.x1, l.y1), b = m_.ToSurface(l.x2, l.y2);
  c_.move_to(cr_, a.x, a.y);
  c_.line_to(cr_, b.x, b.y);
  c_.stroke(cr_);
}

void CairoPainter::Text(const PictureText& t) {
  // The text height is a cap height; dividing by kCapHeightPerEm gives the em size that cairo's
  // font size expects, then scale makes it surface units.
  const double size = t.height / kCapHeightPerEm * m_.scale;
  if (!(size > 0.5)) return;  // smaller than a pixel: nothing to read
  const ViewPoint at = m_.ToSurface(t.x, t.y);
  // save and restore keep the translation, rotation and font size to this one text.
  c_.save(cr_);
  c_.translate(cr_, at.x, at.y);
  // Cairo's y axis points down, so the counter-clockwise angle in degrees is negated and converted
  // to radians.
  c_.rotate(cr_, -t.rotation * std::numbers::pi / 180);
  c_.set_font_size(cr_, size);
  double x = 0, y = 0;
  if (t.centred) {
    cairo_text_extents_t extents;
    c_.text_extents(cr_, t.text.c_str(), &extents);
    // Half the advance to the left centres the text horizontally on the point.
    x = -extents.x_advance / 2;
    y = t.height * m_.scale / 2;  // the middle of the capitals on the point
  }
  c_.move_to(cr_, x, y);
  c_.show_text(cr_, t.text.c_str());
  c_.restore(cr_);
}

}  // namespace perfil
