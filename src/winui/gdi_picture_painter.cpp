/*
 * Paints picture layers onto a GDI device context, mapping picture coordinates to device units.
 * BeginLayer creates and selects a solid pen in the layer's colour and width. EndLayer restores
 * the previous pen; BeginLayer and the destructor both call it. Single lines are queued and drawn
 * together by FlushLines, which each other call that draws runs first, so the painting order
 * matches the call order. Fonts are made on demand per size and angle and kept until destruction.
 * With a view set, polylines are cut to the runs that reach it.
 */
#include "winui/gdi_picture_painter.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <string>
#include <vector>

#include "winui/wide_text.h"

namespace perfil::winui {

GdiPicturePainter::GdiPicturePainter(HDC dc, const PictureMapping& mapping, double widthPerPixel,
                                     double smallestText)
    : dc_(dc), m_(mapping), widthPerPixel_(widthPerPixel), smallestText_(smallestText) {
  // Text drawn by TextOutW then leaves the pixels behind its glyphs as they are.
  SetBkMode(dc_, TRANSPARENT);
}

GdiPicturePainter::~GdiPicturePainter() {
  // Draws any queued lines and releases the last layer's pen.
  EndLayer();
  // The font that was selected before the first Text goes back, so no cached font is still
  // selected when it is deleted.
  if (oldFont_ != nullptr) SelectObject(dc_, oldFont_);
  for (auto& entry : fonts_) DeleteObject(entry.second);
}

POINT GdiPicturePainter::At(double x, double y) const { return At(m_.ToSurface(x, y)); }

POINT GdiPicturePainter::At(const ViewPoint& p) const {
  // Far outside the window after a strong zoom: GDI takes 32-bit
  // coordinates but draws reliably only within a much smaller range.
  constexpr double kLimit = 1e7;
  // Clamped, then rounded: x = 3.2e9 becomes 1e7, and -0.6 becomes -1.
  return {static_cast<LONG>(std::lround(std::fmax(-kLimit, std::fmin(kLimit, p.x)))),
          static_cast<LONG>(std::lround(std::fmax(-kLimit, std::fmin(kLimit, p.y))))};
}

HFONT GdiPicturePainter::Font(int emPixels, int tenthsOfDegree) {
  const auto key = std::make_pair(emPixels, tenthsOfDegree);
  auto it = fonts_.find(key);
  if (it == fonts_.end()) {
    // A negative height asks for the em size, as the SVG's font-size does.
    HFONT font = CreateFontW(-emPixels, 0, tenthsOfDegree, tenthsOfDegree, FW_NORMAL, FALSE, FALSE,
                             FALSE, DEFAULT_CHARSET, OUT_TT_PRECIS, CLIP_DEFAULT_PRECIS,
                             ANTIALIASED_QUALITY, VARIABLE_PITCH | FF_SWISS, L"Arial");
    it = fonts_.emplace(key, font).first;
  }
  return it->second;
}

void GdiPicturePainter::BeginLayer(const PictureLayer&, const LayerLook& look) {
  EndLayer();
  const COLORREF colour = RGB(look.red, look.green, look.blue);
  // A look width of 1.5 with widthPerPixel 4 gives a pen 6 units wide; 0 gives GDI's one-pixel
  // pen.
  const int width = static_cast<int>(std::lround(look.lineWidth * widthPerPixel_));
  pen_ = CreatePen(PS_SOLID, width, colour);
  colour_ = colour;
  // Dots stay at least one pixel square even for a zero-width pen.
  dotPixels_ = std::max(width, 1);
  oldPen_ = SelectObject(dc_, pen_);
  SetTextColor(dc_, colour);
  // A width of 6 gives a reach of 4; a width of 0 gives 1.5.
  penReach_ = std::max(width, 1) / 2.0 + 1;
}

void GdiPicturePainter::EndLayer() {
  FlushLines();
  if (pen_ == nullptr) return;
  SelectObject(dc_, oldPen_);
  DeleteObject(pen_);
  pen_ = nullptr;
}

void GdiPicturePainter::Polyline(const std::vector<PictureVertex>& vertices) {
  if (vertices.size() < 2) return;
  // Queued lines are painted first, so they lie beneath this polyline as they were called before
  // it.
  FlushLines();
  surface_.clear();
  for (const PictureVertex& v : FlatPolyline(vertices)) surface_.push_back(m_.ToSurface(v.x, v.y));
  const std::vector<PointRun> runs =
      view_ ? RunsInArea(surface_, *view_, penReach_)
            : std::vector<PointRun>{{0, surface_.size() - 1}};
  for (const PointRun& r : runs) {
    run_.clear();
    // A run's first and last indices are both included.
    for (std::size_t k = r.first; k <= r.last; ++k) run_.push_back(At(surface_[k]));
    ::Polyline(dc_, run_.data(), static_cast<int>(run_.size()));
  }
}

void GdiPicturePainter::Line(const PictureLine& l) {
  const ViewPoint a = m_.ToSurface(l.x1, l.y1), b = m_.ToSurface(l.x2, l.y2);
  // The test is widened by the pen's reach, so a thick line just outside the view that still
  // touches it is kept.
  if (view_ && RunsInArea({a, b}, *view_, penReach_).empty()) return;  // wholly outside
  lineEnds_.push_back(At(a));
  lineEnds_.push_back(At(b));
  // Only queued here; it is drawn at the next FlushLines.
  lineCounts_.push_back(2);
}

void GdiPicturePainter::FlushLines() {
  if (lineCounts_.empty()) return;
  PolyPolyline(dc_, lineEnds_.data(), lineCounts_.data(), static_cast<DWORD>(lineCounts_.size()));
  lineEnds_.clear();
  lineCounts_.clear();
}

void GdiPicturePainter::Dots(const std::vector<PictureVertex>& points) {
  FlushLines();
  // A square of the pen's width: quicker than GDI's lines of no length.
  for (const PictureVertex& v : points) {
    const POINT at = At(v.x, v.y);
    // The square grows right and down from the point: with dotPixels_ 3 it covers at.x to at.x+2
    // and at.y to at.y+2, nine pixels.
    for (int dy = 0; dy < dotPixels_; ++dy) {
      for (int dx = 0; dx < dotPixels_; ++dx) SetPixelV(dc_, at.x + dx, at.y + dy, colour_);
    }
  }
}

void GdiPicturePainter::Text(const PictureText& t) {
  const double em = t.height / kCapHeightPerEm * m_.scale;
  // Text too small to read, or too large for a sane font, draws nothing and does not flush.
  if (em < smallestText_ || em > 10000) return;
  FlushLines();
  // Degrees to tenths, as CreateFontW's escapement takes them: 12.34 becomes 123.
  const int tenths = static_cast<int>(std::lround(t.rotation * 10));
  HGDIOBJ previous = SelectObject(dc_, Font(static_cast<int>(std::lround(em)), tenths));
  // Only the first replaced font is remembered; later ones are cached fonts of this painter.
  if (oldFont_ == nullptr) oldFont_ = previous;
  POINT at{};
  if (t.centred) {
    // The capitals' middle stands on the point: the baseline is half a
    // capital height below it, across the text's direction.
    const double r = t.rotation * std::numbers::pi / 180;
    // At rotation 0 the baseline point is (x, y - h/2); at 90 degrees it is (x + h/2, y).
    at = At(t.x + t.height / 2 * std::sin(r), t.y - t.height / 2 * std::cos(r));
    SetTextAlign(dc_, TA_CENTER | TA_BASELINE | TA_NOUPDATECP);
  } else {
    at = At(t.x, t.y);
    SetTextAlign(dc_, TA_LEFT | TA_BASELINE | TA_NOUPDATECP);
  }
  const std::wstring text = WideFromUtf8(t.text);
  TextOutW(dc_, at.x, at.y, text.c_str(), static_cast<int>(text.size()));
}

}  // namespace perfil::winui
