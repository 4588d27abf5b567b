#include "picture/png_writer.h"

#ifdef PERFIL_HAVE_CAIRO
#include "picture/cairo_library.h"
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
  const CairoLibrary* c;
  void operator()(cairo_surface_t* s) const { c->surface_destroy(s); }
};
struct ContextDeleter {
  const CairoLibrary* c;
  void operator()(cairo_t* cr) const { c->destroy(cr); }
};

/// Drawing coordinates to pixels: x to the right, y down.
struct Mapping {
  PictureBox box;
  double scale = 1;
  double X(double x) const { return (x - box.minX) * scale; }
  double Y(double y) const { return (box.maxY - y) * scale; }
};

void Polyline(const CairoLibrary& c, cairo_t* cr, const Mapping& m,
              const std::vector<PictureVertex>& vertices) {
  if (vertices.size() < 2) return;
  c.move_to(cr, m.X(vertices[0].x), m.Y(vertices[0].y));
  for (std::size_t i = 0; i + 1 < vertices.size(); ++i) {
    const auto points = ArcPoints(vertices[i], vertices[i + 1]);
    for (std::size_t k = 1; k < points.size(); ++k) {
      c.line_to(cr, m.X(points[k].x), m.Y(points[k].y));
    }
  }
  c.stroke(cr);
}

void Text(const CairoLibrary& c, cairo_t* cr, const Mapping& m, const PictureText& t) {
  const double size = t.height / kCapHeightPerEm * m.scale;
  if (!(size > 0.5)) return;  // smaller than a pixel: nothing to read
  c.save(cr);
  c.translate(cr, m.X(t.x), m.Y(t.y));
  c.rotate(cr, -t.rotation * std::numbers::pi / 180);
  c.set_font_size(cr, size);
  double x = 0, y = 0;
  if (t.centred) {
    cairo_text_extents_t extents;
    c.text_extents(cr, t.text.c_str(), &extents);
    x = -extents.x_advance / 2;
    y = t.height * m.scale / 2;  // the middle of the capitals on the point
  }
  c.move_to(cr, x, y);
  c.show_text(cr, t.text.c_str());
  c.restore(cr);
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
bool PngAvailable() { return LoadCairo() != nullptr; }

std::string PngImage(const Picture& picture, const PictureStyle& style, int width) {
  const PngSize size = PngSizeFor(picture, width);
  const CairoLibrary* library = LoadCairo();
  if (library == nullptr) {
    throw PerfilError(ErrorKind::Options,
                      "PNG pictures need the cairo library (libcairo2), which is not installed; "
                      "write an SVG picture instead");
  }
  const CairoLibrary& c = *library;
  Mapping m{picture.Extents(), 0};
  m.scale = size.width / m.box.Width();

  std::unique_ptr<cairo_surface_t, SurfaceDeleter> surface(
      c.image_surface_create(CAIRO_FORMAT_RGB24, size.width, size.height), SurfaceDeleter{&c});
  std::unique_ptr<cairo_t, ContextDeleter> context(c.create(surface.get()), ContextDeleter{&c});
  cairo_t* cr = context.get();
  c.set_source_rgb(cr, 1, 1, 1);
  c.paint(cr);
  c.select_font_face(cr, "DejaVu Sans", CAIRO_FONT_SLANT_NORMAL, CAIRO_FONT_WEIGHT_NORMAL);
  c.set_line_join(cr, CAIRO_LINE_JOIN_ROUND);

  for (const PictureLayer* layer : picture.DrawingOrder(style)) {
    const LayerLook look = LookOf(*layer, style);
    c.set_source_rgb(cr, look.red / 255.0, look.green / 255.0, look.blue / 255.0);
    c.set_line_width(cr, look.lineWidth);
    for (const auto& polyline : layer->polylines) Polyline(c, cr, m, polyline);
    for (const PictureLine& l : layer->lines) {
      c.move_to(cr, m.X(l.x1), m.Y(l.y1));
      c.line_to(cr, m.X(l.x2), m.Y(l.y2));
      c.stroke(cr);
    }
    for (const PictureText& t : layer->texts) Text(c, cr, m, t);
  }

  std::string bytes;
  c.surface_flush(surface.get());
  const cairo_status_t status = c.surface_write_to_png_stream(surface.get(), AppendBytes, &bytes);
  if (status != CAIRO_STATUS_SUCCESS || c.status(cr) != CAIRO_STATUS_SUCCESS) {
    throw PerfilError(ErrorKind::Output,
                      std::string("cannot draw the picture (") + c.status_to_string(status) + ")");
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
