// The picture painted with cairo, on an image (PNG) or on PDF pages.
#pragma once

#include "picture/cairo_library.h"
#include "picture/picture_painter.h"

namespace perfil {

class CairoPainter final : public PicturePainter {
 public:
  /// Line widths are the look's pixels times `widthPerPixel` surface units.
  /// Sets the font and the line joins of `cr`.
  CairoPainter(const CairoLibrary& c, cairo_t* cr, const PictureMapping& mapping,
               double widthPerPixel);

  void BeginLayer(const PictureLayer& layer, const LayerLook& look) override;
  void Polyline(const std::vector<PictureVertex>& vertices) override;
  void Line(const PictureLine& line) override;
  void Text(const PictureText& text) override;
  void SetTextLook(const LayerLook& look) override;

 private:
  const CairoLibrary& c_;
  cairo_t* cr_;
  PictureMapping m_;
  double widthPerPixel_;
};

}  // namespace perfil
