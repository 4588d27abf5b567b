/*
 * Turns a picture into PNG bytes. PngSizeFor derives the height from the extents' aspect and
 * bounds both sides; PngImage paints the picture onto a white cairo image of that size and streams
 * the encoded file into a string; WritePng stores those bytes atomically. Builds without cairo
 * still check the size before refusing.
 */
#include "picture/png_writer.h"

#ifdef PERFIL_HAVE_CAIRO
#include "picture/cairo_library.h"
#include "picture/cairo_painter.h"
#endif

#include <cmath>
#include <memory>

#include "base/atomic_file.h"
#include "base/error.h"

namespace perfil {
#ifdef PERFIL_HAVE_CAIRO
namespace {

cairo_status_t AppendBytes(void* closure, const unsigned char* data, unsigned int length) {
  static_cast<std::string*>(closure)->append(reinterpret_cast<const char*>(data), length);
  return CAIRO_STATUS_SUCCESS;
}

}  // namespace
#endif

PngSize PngSizeFor(const Picture& picture, int width) {
  const PictureBox box = picture.Extents();
  // The height keeps the drawing's aspect and is rounded up: a box 100 by 40 drawn 2000 pixels
  // wide gives ceil(800) = 800 rows.
  const double height = std::ceil(width * box.Height() / box.Width());
  // The height test is negated, so a NaN or infinite height from a box of zero width fails it too.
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
  const PictureBox box = picture.Extents();
  // The scale is the image width over the box width, so the drawing fills the width exactly; the
  // rounded-up height leaves at most a fraction of a row blank at the bottom.
  const PictureMapping mapping{box.minX, box.maxY, size.width / box.Width(), {}};

  std::unique_ptr<cairo_surface_t, SurfaceDeleter> surface(
      c.image_surface_create(CAIRO_FORMAT_RGB24, size.width, size.height), SurfaceDeleter{&c});
  std::unique_ptr<cairo_t, ContextDeleter> context(c.create(surface.get()), ContextDeleter{&c});
  cairo_t* cr = context.get();
  c.set_source_rgb(cr, 1, 1, 1);
  c.paint(cr);
  CairoPainter painter(c, cr, mapping, 1);
  PaintPicture(picture, style, painter);

  std::string bytes;
  c.surface_flush(surface.get());
  const cairo_status_t status = c.surface_write_to_png_stream(surface.get(), AppendBytes, &bytes);
  // Both the stream's status and the context's are checked, so an error recorded only on the
  // context during painting also throws.
  if (status != CAIRO_STATUS_SUCCESS || c.status(cr) != CAIRO_STATUS_SUCCESS) {
    throw PerfilError(ErrorKind::Output,
                      std::string("cannot draw the picture (") + c.status_to_string(status) + ")");
  }
  return bytes;
}
#else
bool PngAvailable() { return false; }

std::string PngImage(const Picture& picture, const PictureStyle&, int width) {
  // Runs the size check first, so a bad width reports the size error rather than the missing-PNG
  // one.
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
