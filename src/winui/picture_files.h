// What the Windows picture window makes of a picture besides painting it: a
// PNG through GDI+ (this build has no cairo), the clipboard's enhanced
// metafile and bitmap, and printed sheets; all drawn by the GDI painter.
#pragma once

#include <windows.h>

#include <memory>
#include <string>

#include "picture/page_layout.h"
#include "picture/picture.h"

namespace perfil::winui {

/// The PNG file's bytes, `width` pixels wide (the height follows), drawn
/// with GDI and encoded by GDI+. Throws PerfilError.
std::string GdiPlusPng(const Picture& picture, const PictureStyle& style, int width);

/// The picture as an enhanced metafile (vector) and as a bitmap, `width`
/// pixels wide, for the clipboard; the caller owns both.
HENHMETAFILE PictureMetafile(const Picture& picture, const PictureStyle& style, HDC reference, int width);
HBITMAP PictureBitmap(const Picture& picture, const PictureStyle& style, HDC reference, int width);

/// Sheets on a GDI device: a printer (EndPage/StartPage between sheets),
/// or any other DC for one sheet; millimetres by the device's resolution.
/// A page view's sheet instead stands `pixelsPerMm` to the millimetre with
/// its corner at `left`, `top` (pixels), its lines never thinner than a pixel.
class GdiSheets final : public SheetSurface {
 public:
  explicit GdiSheets(HDC dc);
  GdiSheets(HDC dc, double pixelsPerMm, double left, double top);
  void NextSheet() override;
  void Clip(const SheetArea& area) override;
  void Unclip() override;
  std::unique_ptr<PicturePainter> Painter(const PictureMapping& mm) override;

 private:
  int X(double mm) const;
  int Y(double mm) const;
  HDC dc_;
  double unitsPerMmX_, unitsPerMmY_;
  double offsetX_, offsetY_;
  double thinnestLine_ = 0;
};

/// Prints every sheet of `layout` as one document on the printer `dc`
/// (to `outputFile` instead of the printer when it is not empty). Throws
/// PerfilError when the printer refuses.
void PrintSheetsOn(HDC dc, const Picture& picture, const PictureStyle& style,
                   const SheetLayout& layout, const std::wstring& outputFile = {});

/// The paper of the printer `dc`, millimetres, as it is held.
SheetSize PrinterSheet(HDC dc);

}  // namespace perfil::winui
