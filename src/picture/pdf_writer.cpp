/*
 * Builds a PDF in memory through cairo, loaded at run time, and writes it to a file. PrintLayout
 * chooses a fitted or an at-scale layout, labels it and sets its footer. PdfDocument paints every
 * sheet onto a cairo PDF stream surface through PdfSheets, which turns SheetSurface calls into
 * cairo pages, clips and painters in points. Without PERFIL_HAVE_CAIRO, both queries return false
 * and PdfDocument throws.
 */
#include "picture/pdf_writer.h"

#ifdef PERFIL_HAVE_CAIRO
#include "picture/cairo_library.h"
#include "picture/cairo_painter.h"
#endif

#include <memory>

#include "base/atomic_file.h"
#include "base/error.h"
#include "base/version.h"

namespace perfil {
namespace {

#ifdef PERFIL_HAVE_CAIRO
// PDF's unit, the point, is 1/72 inch.
constexpr double kPointsPerMm = 72 / 25.4;
// The look's one-pixel lines come out 0.5 pt (0.18 mm), the terrain's twice that.
constexpr double kPointsPerPixel = 0.5;

// cairo's write callback: each chunk is appended to the string passed as the closure, and success
// is always reported.
cairo_status_t AppendBytes(void* closure, const unsigned char* data, unsigned int length) {
  static_cast<std::string*>(closure)->append(reinterpret_cast<const char*>(data), length);
  return CAIRO_STATUS_SUCCESS;
}

class PdfSheets final : public SheetSurface {
 public:
  PdfSheets(const CairoLibrary& c, cairo_t* cr) : c_(c), cr_(cr) {}
  void NextSheet() override { c_.show_page(cr_); }
  void Clip(const SheetArea& a) override {
    // The save lets Unclip's restore drop the clip, so Clip and Unclip must be paired.
    c_.save(cr_);
    c_.rectangle(cr_, a.left * kPointsPerMm, a.top * kPointsPerMm, a.width * kPointsPerMm,
                 a.height * kPointsPerMm);
    c_.clip(cr_);
  }
  void Unclip() override { c_.restore(cr_); }
  std::unique_ptr<PicturePainter> Painter(const PictureMapping& mm) override {
    // Millimetres become points, and one pixel of a look's line width becomes 0.5 pt.
    return std::make_unique<CairoPainter>(c_, cr_, InSurfaceUnits(mm, kPointsPerMm),
                                          kPointsPerPixel);
  }

 private:
  const CairoLibrary& c_;
  cairo_t* cr_;
};
#endif

}  // namespace

SheetLayout PrintLayout(const Picture& picture, const PictureStyle& style, SheetSize sheet,
                        bool fit, const std::string& date, const SheetWords& words) {
  const PictureBox box = picture.Extents();
  // A fitted layout ignores hScale; AtScale throws for a bad scale or too many sheets.
  SheetLayout layout = fit ? FittedToOneSheet(box, sheet) : AtScale(box, style.hScale, sheet);
  LabelSheets(layout, words);
  layout.footer = FooterLine(
      {style.drawingFile, style.hScale, style.vScale, date, "Perfil " + std::string(ProgramVersion())});
  return layout;
}

#ifdef PERFIL_HAVE_CAIRO
bool PdfBuilt() { return true; }
bool PdfAvailable() { return LoadCairo() != nullptr; }

std::string PdfDocument(const Picture& picture, const PictureStyle& style,
                        const SheetLayout& layout) {
  const CairoLibrary* library = LoadCairo();
  if (library == nullptr) {
    throw PerfilError(ErrorKind::Options,
                      "PDF needs the cairo library (libcairo2), which is not installed");
  }
  const CairoLibrary& c = *library;
  std::string bytes;
  std::unique_ptr<cairo_surface_t, SurfaceDeleter> surface(
      c.pdf_surface_create_for_stream(AppendBytes, &bytes, layout.size.width * kPointsPerMm,
                                      layout.size.height * kPointsPerMm),
      SurfaceDeleter{&c});
  cairo_status_t status = CAIRO_STATUS_SUCCESS;
  {
    // The context lives in its own scope so that it is destroyed before the surface is finished,
    // and its status is read first.
    std::unique_ptr<cairo_t, ContextDeleter> context(c.create(surface.get()), ContextDeleter{&c});
    PdfSheets sheets(c, context.get());
    PaintSheets(picture, style, layout, sheets);
    // NextSheet only comes between sheets, so this call ends the last page.
    c.show_page(context.get());
    status = c.status(context.get());
  }
  // Finishing pushes the remaining bytes through AppendBytes. The context's error is reported
  // first, and the surface's only if the context had none.
  c.surface_finish(surface.get());
  if (status == CAIRO_STATUS_SUCCESS) status = c.surface_status(surface.get());
  if (status != CAIRO_STATUS_SUCCESS) {
    throw PerfilError(ErrorKind::Output,
                      std::string("cannot draw the PDF (") + c.status_to_string(status) + ")");
  }
  return bytes;
}
#else
bool PdfBuilt() { return false; }
bool PdfAvailable() { return false; }

std::string PdfDocument(const Picture&, const PictureStyle&, const SheetLayout&) {
  throw PerfilError(ErrorKind::Options, "PDF is not available in this build of Perfil");
}
#endif

void WritePdf(const Picture& picture, const PictureStyle& style, const SheetLayout& layout,
              const std::filesystem::path& path) {
  // The whole document is built, or has thrown, before the file is written.
  WriteFileAtomically(path, PdfDocument(picture, style, layout), "the PDF");
}

}  // namespace perfil
