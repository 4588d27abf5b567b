#include "dxf/design_line.h"

#include <cmath>
#include <numbers>

#include "dxf/drawing_frame.h"
#include "dxf/number_format.h"

namespace perfil {
namespace {

std::string Metres(double v) { return FormatFixed(v, 15, 3); }

/// Texts are estimated this many text heights wide per character, to stand
/// a grade's text centred on its tangent.
constexpr long double kCharacterWidth = 0.8L;

}  // namespace

std::string PviMarkText(const PviMark& mark) {
  std::string text = "PIV " + Metres(mark.chainage) + " cota " + Metres(mark.elevation);
  const VerticalCurve& c = mark.curve;
  if (c.kind == VerticalCurveKind::Parabola && (c.lengthIn > 0 || c.lengthOut > 0)) {
    text += c.lengthIn == c.lengthOut ? " L=" + Metres(c.lengthIn + c.lengthOut)
                                      : " L=" + Metres(c.lengthIn) + "+" + Metres(c.lengthOut);
  } else if (c.kind == VerticalCurveKind::Circle && mark.curveLength > 0) {
    if (c.radius > 0) text += " R=" + Metres(c.radius);
    text += " L=" + Metres(mark.curveLength);
  }
  return text;
}

std::string GradeText(double percent) {
  const std::string value = FormatFixed(percent, 15, 3);
  return "i=" + std::string(value.starts_with('-') || value == "0.000" ? "" : "+") + value + "%";
}

std::string CutFillText(double height) {
  const std::string value = FormatFixed(height, 15, 3);
  return value.starts_with('-') || value == "0.000" ? value : "+" + value;
}

void WriteDesignLine(const WorkingData& w, const DrawingState& s, DxfWriter& dxf) {
  if (!w.designDrawing) return;
  const DesignDrawing& d = *w.designDrawing;
  const std::string& layer = s.layers.design;
  const long double h = TextHeight(w);
  const auto x = [&s](double chainage) { return s.originX + static_cast<long double>(chainage); };

  for (const std::vector<DesignVertex>& piece : d.pieces) {
    dxf.BeginPolyline(layer);
    for (const DesignVertex& v : piece) dxf.Vertex(layer, x(v.chainage), ElevationY(w, s, v.elevation));
    dxf.EndPolyline();
  }
  // Each PVI: a small cross on the intersection of the tangents, and its
  // text reading upward from just above it.
  for (const PviMark& m : d.pvis) {
    const long double px = x(m.chainage);
    const long double py = ElevationY(w, s, m.elevation);
    const long double r = h / 2;
    dxf.Line(layer, px - r, py - r, px + r, py + r);
    dxf.Line(layer, px - r, py + r, px + r, py - r);
    dxf.Text(layer, px + r, py + 1.5L * h, h, PviMarkText(m), 90, w.options.textSizeName);
  }
  // The grade along its tangent, as steep as the exaggeration draws it,
  // half a text height above it and centred on the middle of what is drawn.
  for (const TangentGradeMark& g : d.grades) {
    const long double slope = static_cast<long double>(g.percent) / 100 *
                              static_cast<long double>(w.options.exaggeration);
    const long double angle = std::atan(slope);
    const int degrees = static_cast<int>(std::lround(angle * 180 / std::numbers::pi_v<long double>));
    const std::string text = GradeText(g.percent);
    const long double a = degrees * std::numbers::pi_v<long double> / 180;
    const long double half = kCharacterWidth * h * static_cast<long double>(text.size()) / 2;
    const long double tx = x(g.chainage) - half * std::cos(a) - 0.5L * h * std::sin(a);
    const long double ty = ElevationY(w, s, g.elevation) - half * std::sin(a) + 0.5L * h * std::cos(a);
    dxf.Text(layer, tx, ty, h, text, degrees, w.options.textSizeName);
  }
}

}  // namespace perfil
