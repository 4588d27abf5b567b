#include "picture/png_writer.h"

#ifdef PERFIL_HAVE_CAIRO
#include <cairo.h>
#endif

#include <cmath>
#include <memory>
#include <numbers>

#include "base/atomic_file.h"
#include "picture/layer_colours.h"
#include "base/error.h"

namespace perfil {
#ifdef PERFIL_HAVE_CAIRO
namespace {

struct SurfaceDeleter {
  void operator()(cairo_surface_t* s) const { cairo_surface_destroy(s); }
};
struct ContextDeleter {
  void operator()(cairo_t* c) const { cairo_destroy(c); }
};

/// Drawing coordinates to pixels: x to the right, y down.
struct Mapping {
  PictureBox box;
  double scale = 1;
  double X(double x) const { return (x - box.minX) * scale; }
  double Y(double y) const { return (box.maxY - y) * scale; }
};

void Polyline(cairo_t* cr, const Mapping& m, const std::vector<PictureVertex>& vertices) {
  if (vertices.size() < 2) return;
  cairo_move_to(cr, m.X(vertices[0].x), m.Y(vertices[0].y));
  for (std::size_t i = 0; i + 1 < vertices.size(); ++i) {
    const auto points = ArcPoints(vertices[i], vertices[i + 1]);
    for (std::size_t k = 1; k < points.size(); ++k) {
      cairo_line_to(cr, m.X(points[k].x), m.Y(points[k].y));
    }
  }
  cairo_stroke(cr);
}

void Text(cairo_t* cr, const Mapping& m, const PictureText& t) {
  const double size = t.height / kCapHeightPerEm * m.scale;
  if (!(size > 0.5)) return;  // smaller than a pixel: nothing to read
  cairo_save(cr);
  cairo_translate(cr, m.X(t.x), m.Y(t.y));
  cairo_rotate(cr, -t.rotation * std::numbers::pi / 180);
  cairo_set_font_size(cr, size);
  double x = 0, y = 0;
  if (t.centred) {
    cairo_text_extents_t extents;
    cairo_text_extents(cr, t.text.c_str(), &extents);
    x = -extents.x_advance / 2;
    y = t.height * m.scale / 2;  // the middle of the capitals on the point
  }
  cairo_move_to(cr, x, y);
  cairo_show_text(cr, t.text.c_str());
  cairo_restore(cr);
}

cairo_status_t AppendBytes(void* closure, const unsigned char* data, unsigned int length) {
  static_cast<std::string*>(closure)->append(reinterpret_cast<const char*>(data), length);
  return CAIRO_STATUS_SUCCESS;
}

}  // namespace
#endif

PngSize PngSizeFor(const Picture& picture, int width) {
  const PictureBox box = picture.Extents();
  const double height = std::ceil(width * box.Height() / box.Width());
  if (width < 1 || width > kMaxPngSide || !(height >= 1 && height <= kMaxPngSide)) {
    throw PerfilError(ErrorKind::Options,
                      "a picture " + std::to_string(width) + " pixels wide would be " +
                          (std::isfinite(height) ? std::to_string(static_cast<long long>(height))
                                                 : std::string("too many")) +
                          " pixels high; each side must be 1 to " + std::to_string(kMaxPngSide) +
                          " pixels: choose another width");
  }
  return {width, static_cast<int>(height)};
}

#ifdef PERFIL_HAVE_CAIRO
bool PngAvailable() { return true; }

std::string PngImage(const Picture& picture, const PictureStyle& style, int width) {
  const PngSize size = PngSizeFor(picture, width);
  Mapping m{picture.Extents(), 0};
  m.scale = size.width / m.box.Width();

  std::unique_ptr<cairo_surface_t, SurfaceDeleter> surface(
      cairo_image_surface_create(CAIRO_FORMAT_RGB24, size.width, size.height));
  std::unique_ptr<cairo_t, ContextDeleter> context(cairo_create(surface.get()));
  cairo_t* cr = context.get();
  cairo_set_source_rgb(cr, 1, 1, 1);
  cairo_paint(cr);
  cairo_select_font_face(cr, "DejaVu Sans", CAIRO_FONT_SLANT_NORMAL, CAIRO_FONT_WEIGHT_NORMAL);
  cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);

  for (const PictureLayer* layer : picture.DrawingOrder(style)) {
    const LayerLook look = LookOf(*layer, style);
    cairo_set_source_rgb(cr, look.red / 255.0, look.green / 255.0, look.blue / 255.0);
    cairo_set_line_width(cr, look.lineWidth);
    for (const auto& polyline : layer->polylines) Polyline(cr, m, polyline);
    for (const PictureLine& l : layer->lines) {
      cairo_move_to(cr, m.X(l.x1), m.Y(l.y1));
      cairo_line_to(cr, m.X(l.x2), m.Y(l.y2));
      cairo_stroke(cr);
    }
    for (const PictureText& t : layer->texts) Text(cr, m, t);
  }

  std::string bytes;
  cairo_surface_flush(surface.get());
  const cairo_status_t status = cairo_surface_write_to_png_stream(surface.get(), AppendBytes, &bytes);
  if (status != CAIRO_STATUS_SUCCESS || cairo_status(cr) != CAIRO_STATUS_SUCCESS) {
    throw PerfilError(ErrorKind::Output,
                      std::string("cannot draw the picture (") + cairo_status_to_string(status) + ")");
  }
  return bytes;
}
#else
bool PngAvailable() { return false; }

std::string PngImage(const Picture& picture, const PictureStyle&, int width) {
  PngSizeFor(picture, width);
  throw PerfilError(ErrorKind::Options,
                    "PNG pictures are not available in this build; write an SVG picture instead");
}
#endif

void WritePng(const Picture& picture, const PictureStyle& style, int width,
              const std::filesystem::path& path) {
  const std::string bytes = PngImage(picture, style, width);
  WriteFileAtomically(path, bytes, "the picture");
}

}  // namespace perfil
