/*
 * Turns a picture into a PNG, the clipboard's two forms and printed sheets, all with GDI.
 * PaintOnWhite is the shared step: it clears a device to white and paints the picture scaled so
 * that its extents fill the given width. GdiPlusPng paints into a screen-compatible bitmap and has
 * GDI+ encode it into a memory stream. PictureMetafile and PictureBitmap hand their results to the
 * caller. GdiSheets maps the sheet layout's millimetres to device units, and PrintSheetsOn wraps
 * the painting of every sheet in one printer document.
 */
#include "winui/picture_files.h"

#include <objidl.h>
// GDI+'s headers need min and max as the Windows headers once gave them.
#include <algorithm>
namespace Gdiplus {
using std::max;
using std::min;
}  // namespace Gdiplus
#include <gdiplus.h>

#include <memory>

#include "base/error.h"
#include "picture/picture_painter.h"
#include "picture/png_writer.h"
#include "winui/gdi_picture_painter.h"

namespace perfil::winui {
namespace {

// On paper the look's one-pixel lines are this wide (the terrain twice).
constexpr double kPrintedLineMm = 0.18;

// The scale is pixels per picture unit, and maxY is at the top edge. For example, a picture 500
// units wide drawn at 1000 pixels maps 2 pixels to a unit.
PictureMapping FullWidth(const Picture& picture, int width) {
  const PictureBox box = picture.Extents();
  return {box.minX, box.maxY, width / box.Width(), {}};
}

void PaintOnWhite(HDC dc, const Picture& picture, const PictureStyle& style, PngSize size) {
  const RECT all{0, 0, size.width, size.height};
  FillRect(dc, &all, static_cast<HBRUSH>(GetStockObject(WHITE_BRUSH)));
  GdiPicturePainter painter(dc, FullWidth(picture, size.width));
  PaintPicture(picture, style, painter);
}

// GDI+ started for as long as one is alive.
class GdiPlus {
 public:
  GdiPlus() {
    Gdiplus::GdiplusStartupInput input;
    if (Gdiplus::GdiplusStartup(&token_, &input, nullptr) != Gdiplus::Ok) {
      throw PerfilError(ErrorKind::Output, "GDI+ could not be started to write the PNG");
    }
  }
  ~GdiPlus() { Gdiplus::GdiplusShutdown(token_); }
  GdiPlus(const GdiPlus&) = delete;
  GdiPlus& operator=(const GdiPlus&) = delete;

 private:
  ULONG_PTR token_ = 0;
};

// GDI+'s PNG encoder.
constexpr CLSID kPngEncoder = {0x557cf406, 0x1a04, 0x11d3, {0x9a, 0x73, 0x00, 0x00, 0xf8, 0x1e, 0xf3, 0x2e}};

}  // namespace

// Device units per millimetre come from the DC's dots per inch: 600 dpi gives about 23.6 units a
// millimetre.
GdiSheets::GdiSheets(HDC dc)
    : dc_(dc),
      unitsPerMmX_(GetDeviceCaps(dc, LOGPIXELSX) / 25.4),
      unitsPerMmY_(GetDeviceCaps(dc, LOGPIXELSY) / 25.4),
      // A printer's origin is its printable area's corner, not the paper's.
      offsetX_(GetDeviceCaps(dc, PHYSICALOFFSETX)),
      offsetY_(GetDeviceCaps(dc, PHYSICALOFFSETY)) {}

// The offsets are negated, so X and Y add the sheet's corner instead of taking off a printer's
// margin. thinnestLine_ of 1 keeps lines at least a pixel wide.
GdiSheets::GdiSheets(HDC dc, double pixelsPerMm, double left, double top)
    : dc_(dc),
      unitsPerMmX_(pixelsPerMm),
      unitsPerMmY_(pixelsPerMm),
      offsetX_(-left),
      offsetY_(-top),
      thinnestLine_(1) {}

// Ends the printed page and starts the next one. PrintSheetsOn opens the first page and closes the
// last.
void GdiSheets::NextSheet() {
  EndPage(dc_);
  StartPage(dc_);
}

void GdiSheets::Clip(const SheetArea& a) {
  // SaveDC keeps the earlier clip region for Unclip, which restores the most recent saved state,
  // so each Clip must be paired with one Unclip.
  SaveDC(dc_);
  IntersectClipRect(dc_, X(a.left), Y(a.top), X(a.left + a.width), Y(a.top + a.height));
}

void GdiSheets::Unclip() { RestoreDC(dc_, -1); }

std::unique_ptr<PicturePainter> GdiSheets::Painter(const PictureMapping& mm) {
  // InSurfaceUnits scales by the X resolution alone. The Y offset is therefore worked out again
  // with the Y resolution, for devices whose two resolutions differ.
  PictureMapping device = InSurfaceUnits(mm, unitsPerMmX_);
  device.offset.x -= offsetX_;
  device.offset.y = mm.offset.y * unitsPerMmY_ - offsetY_;
  // Lines are 0.18 mm in device units, about 4.25 units at 600 dpi, and never thinner than
  // thinnestLine_.
  return std::make_unique<GdiPicturePainter>(
      dc_, device, std::max(thinnestLine_, kPrintedLineMm * unitsPerMmX_), 1);
}

int GdiSheets::X(double mm) const { return static_cast<int>(mm * unitsPerMmX_ - offsetX_); }
int GdiSheets::Y(double mm) const { return static_cast<int>(mm * unitsPerMmY_ - offsetY_); }

std::string GdiPlusPng(const Picture& picture, const PictureStyle& style, int width) {
  const PngSize size = PngSizeFor(picture, width);
  HDC screen = GetDC(nullptr);
  HDC memory = CreateCompatibleDC(screen);
  HBITMAP bitmap = CreateCompatibleBitmap(screen, size.width, size.height);
  // The screen DC serves only to make the memory DC and the bitmap compatible with the display.
  ReleaseDC(nullptr, screen);
  HGDIOBJ old = SelectObject(memory, bitmap);
  PaintOnWhite(memory, picture, style, size);
  // The bitmap is selected out of the memory DC again before GDI+ reads it.
  SelectObject(memory, old);
  DeleteDC(memory);

  std::string bytes;
  {
    // GDI+ runs only inside this block, and the Bitmap wrapper is destroyed before
    // GdiplusShutdown.
    GdiPlus started;
    IStream* stream = nullptr;
    if (CreateStreamOnHGlobal(nullptr, TRUE, &stream) == S_OK) {
      Gdiplus::Bitmap image(bitmap, nullptr);
      if (image.Save(stream, &kPngEncoder, nullptr) == Gdiplus::Ok) {
        HGLOBAL memoryBlock = nullptr;
        GetHGlobalFromStream(stream, &memoryBlock);
        STATSTG stat{};
        // The byte count comes from the stream's size, because the HGLOBAL block behind it may be
        // larger than what was written.
        stream->Stat(&stat, STATFLAG_NONAME);
        if (const void* data = GlobalLock(memoryBlock)) {
          bytes.assign(static_cast<const char*>(data), static_cast<std::size_t>(stat.cbSize.QuadPart));
          GlobalUnlock(memoryBlock);
        }
      }
      stream->Release();
    }
  }
  DeleteObject(bitmap);
  // A failure at any step leaves bytes empty, which is reported here as one error after the bitmap
  // is freed.
  if (bytes.empty()) throw PerfilError(ErrorKind::Output, "GDI+ could not write the PNG");
  return bytes;
}

HENHMETAFILE PictureMetafile(const Picture& picture, const PictureStyle& style, HDC reference,
                             int width) {
  const PngSize size = PngSizeFor(picture, width);
  // The reference DC sets the metafile's resolution; the null file name keeps the metafile in
  // memory.
  HDC dc = CreateEnhMetaFileW(reference, nullptr, nullptr, L"Perfil\0Picture\0");
  if (dc == nullptr) return nullptr;
  PaintOnWhite(dc, picture, style, size);
  return CloseEnhMetaFile(dc);
}

HBITMAP PictureBitmap(const Picture& picture, const PictureStyle& style, HDC reference, int width) {
  const PngSize size = PngSizeFor(picture, width);
  HDC memory = CreateCompatibleDC(reference);
  HBITMAP bitmap = CreateCompatibleBitmap(reference, size.width, size.height);
  HGDIOBJ old = SelectObject(memory, bitmap);
  PaintOnWhite(memory, picture, style, size);
  SelectObject(memory, old);
  DeleteDC(memory);
  return bitmap;
}

SheetSize PrinterSheet(HDC dc) {
  // PHYSICALWIDTH and PHYSICALHEIGHT are in device units. Dividing by dots per inch and
  // multiplying by 25.4 gives millimetres, so 4960 units at 600 dpi is about 210 mm.
  return {GetDeviceCaps(dc, PHYSICALWIDTH) * 25.4 / GetDeviceCaps(dc, LOGPIXELSX),
          GetDeviceCaps(dc, PHYSICALHEIGHT) * 25.4 / GetDeviceCaps(dc, LOGPIXELSY)};
}

void PrintSheetsOn(HDC dc, const Picture& picture, const PictureStyle& style,
                   const SheetLayout& layout, const std::wstring& outputFile) {
  DOCINFOW document{};
  document.cbSize = sizeof document;
  document.lpszDocName = L"Perfil";
  // With lpszOutput set, the spooled job goes to that file instead of to the printer.
  if (!outputFile.empty()) document.lpszOutput = outputFile.c_str();
  if (StartDocW(dc, &document) <= 0) {
    throw PerfilError(ErrorKind::Output, "the printer did not take the document");
  }
  // The first page starts here. PaintSheets starts each further page through GdiSheets::NextSheet,
  // and the last page is ended after it returns.
  StartPage(dc);
  GdiSheets sheets(dc);
  PaintSheets(picture, style, layout, sheets);
  EndPage(dc);
  if (EndDoc(dc) <= 0) throw PerfilError(ErrorKind::Output, "the printer did not finish the document");
}

}  // namespace perfil::winui
