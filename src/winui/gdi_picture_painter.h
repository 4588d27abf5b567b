// The picture painted with GDI: in the window, into the clipboard's enhanced
// metafile and on the printer's pages.
#pragma once

#include <windows.h>

#include <map>
#include <optional>
#include <utility>
#include <vector>

#include "picture/picture_painter.h"
#include "picture/polyline_in_view.h"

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

  /// A window's view (device units): polylines are drawn only where they
  /// reach it, lines wholly outside it are passed over. Without it
  /// (metafiles, pages) everything is drawn.
  void ShowOnly(const SurfaceArea& view) { view_ = view; }

  void BeginLayer(const PictureLayer& layer, const LayerLook& look) override;
  void EndLayer() override;
  void Polyline(const std::vector<PictureVertex>& vertices) override;
  void Line(const PictureLine& line) override;
  void Text(const PictureText& text) override;
  void Dots(const std::vector<PictureVertex>& points) override;

 private:
  POINT At(double x, double y) const;
  POINT At(const ViewPoint& p) const;
  HFONT Font(int emPixels, int tenthsOfDegree);
  /// The layer's lines gathered so far, drawn in one call: a call per line
  /// cost more than its pixels on a grid of thousands.
  void FlushLines();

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
  std::optional<SurfaceArea> view_;
  double penReach_ = 1;  ///< half the pen's width and a pixel, device units
  std::vector<POINT> lineEnds_;     ///< two a line
  std::vector<DWORD> lineCounts_;   ///< 2 a line, as PolyPolyline takes them
  std::vector<ViewPoint> surface_;  ///< a polyline's points, reused
  std::vector<POINT> run_;          ///< one run of them, reused
};

}  // namespace perfil::winui
