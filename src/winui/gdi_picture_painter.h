// The picture painted with GDI: in the window, into the clipboard's enhanced
// metafile and on the printer's pages.
#pragma once

#include <windows.h>

#include <map>
#include <utility>

#include "picture/picture_painter.h"

namespace perfil::winui {

class GdiPicturePainter final : public PicturePainter {
 public:
  /// Line widths are the look's pixels times `widthPerPixel` device units;
  /// texts smaller than `smallestText` device units are left out.
  GdiPicturePainter(HDC dc, const PictureMapping& mapping, double widthPerPixel = 1,
                    double smallestText = 2);
  ~GdiPicturePainter() override;
  GdiPicturePainter(const GdiPicturePainter&) = delete;
  GdiPicturePainter& operator=(const GdiPicturePainter&) = delete;

  void BeginLayer(const PictureLayer& layer, const LayerLook& look) override;
  void EndLayer() override;
  void Polyline(const std::vector<PictureVertex>& vertices) override;
  void Line(const PictureLine& line) override;
  void Text(const PictureText& text) override;
  void Dots(const std::vector<PictureVertex>& points) override;

 private:
  POINT At(double x, double y) const;
  HFONT Font(int emPixels, int tenthsOfDegree);

  HDC dc_;
  PictureMapping m_;
  double widthPerPixel_;
  double smallestText_;
  HPEN pen_ = nullptr;
  COLORREF colour_ = 0;
  int dotPixels_ = 1;
  HGDIOBJ oldPen_ = nullptr;
  HGDIOBJ oldFont_ = nullptr;
  // One font per size and angle while a picture is painted.
  std::map<std::pair<int, int>, HFONT> fonts_;
};

}  // namespace perfil::winui
