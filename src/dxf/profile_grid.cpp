#include <cmath>
#include <string>

#include "base/error.h"
#include "dxf/drawing_frame.h"
#include "dxf/number_format.h"
#include "dxf/profile_drawing.h"

namespace perfil {
namespace {

/// Nearest integer, halves to the even neighbour (the default rounding mode).
long long Round(long double v) { return std::llrint(v); }

/// Toward zero.
long double Int(long double v) { return std::trunc(v); }

/// Columns of sections are at most this far (drawing units) below the origin
/// read from the terrain file.
constexpr long double kSectionColumnDepth = 1000;

/// Lift of every elevation grid above the base line: in a section sheet it is
/// what tells the next section that a section has been drawn already.
constexpr long double kGridRaise = 0.001L;

/// Places the section about to be drawn below the previous one, or at the top
/// of a new column to the right when the column would grow too long.
/// `lineCount` and `step` are those of the section's elevation grid.
void AdvanceSectionSlot(WorkingData& w, long long lineCount, long double step) {
  if (w.OriginY == w.OriginYAsRead) return;  // the first section stays at the origin
  const long double ex = w.options.exaggeration;
  w.OriginY -= static_cast<long double>(lineCount) * step * ex + 6 * w.ProfileLift;
  if (std::fabs(w.OriginYAsRead - w.OriginY) > kSectionColumnDepth) {
    w.OriginY = w.OriginYAsRead;
    w.OriginX += 2 * (std::fabs(w.SectionLeftEdge) + w.SectionRightEdge);
  }
}

}  // namespace

void RequireGridLines(long double range, long double step, std::string_view stepName,
                      std::string_view stepText) {
  const long double lines = std::fabs(range / step);
  if (lines <= kMaxGridLines) return;  // NaN and infinity fail too
  throw PerfilError(ErrorKind::Options,
                    std::string(stepName) + ": '" + std::string(stepText) + "' would draw " +
                        (std::isfinite(lines) ? FormatGeneral(std::round(lines), 6) : "countless") +
                        " grid lines; at most " +
                        FormatGeneral(kMaxGridLines) + " fit in one grid");
}

void WriteElevationGrid(WorkingData& w, DxfWriter& dxf) {
  const long double s =
      w.SectionMode ? w.numbers.sectionGridElevStep : w.numbers.profileGridElevStep;
  const long double ex = w.options.exaggeration;
  const long double h = TextHeight(w);

  const long double base = w.ElevMin - w.ProfileLift / ex;  // elevation at the base line
  const long double span = w.ProfileLift / ex + (w.ElevMax - w.ElevMin);
  if (w.SectionMode) {
    RequireGridLines(span, s, "sectionGridElevStep", w.options.sectionGridElevStep);
  } else {
    RequireGridLines(span, s, "profileGridElevStep", w.options.profileGridElevStep);
  }
  long long n = Round(span / s) + 1;
  long double e1 = static_cast<long double>(Round(Int(base / s) * s));
  if (e1 < base) e1 += s;
  if (e1 + static_cast<long double>(n - 1) * s <= w.ElevMax) ++n;

  if (w.SectionMode) AdvanceSectionSlot(w, n, s);
  w.OriginY += kGridRaise;

  // e1 was rounded to a whole number, so with a fractional step the first
  // line may fall under the base line and be left out: one more at the top.
  const bool fractionalStep = s != Int(s);
  if (fractionalStep) ++n;

  const long double left = FrameLeftX(w);
  const long double right = FrameRightX(w);
  for (long long k = 0; k < n; ++k) {
    const long double v = e1 + static_cast<long double>(k) * s;
    const std::string label = FormatFixed(v, 10, fractionalStep ? 2 : 0);
    const long double y = (v - w.ElevMin) * ex + w.OriginY + w.ProfileLift;
    w.GridTopY = static_cast<double>(y);
    if (y < w.OriginY) continue;
    dxf.Line(w.GridLayer, left - h, y, right, y);
    const auto m = static_cast<long double>(label.size());
    dxf.Text(w.GridLayer, left - (m + 1) * h, y - h / 2, h, label, "0", w.options.textSizeName);
  }
  dxf.Line(w.GridLayer, left, w.OriginY, left, w.GridTopY);
}

void WriteChainageGrid(WorkingData& w, DxfWriter& dxf) {
  const long double step = w.numbers.profileGridChainStep;
  const long double h = TextHeight(w);
  const long double first = w.ProfileRows[1].position;
  const long double last = w.ProfileRows[static_cast<std::size_t>(w.LinePointCount)].position;
  RequireGridLines(last - first, step, "profileGridChainStep", w.options.profileGridChainStep);
  const long long jFirst = Round(Int(first / step));
  const long long jLast = Round(last / step);
  for (long long j = jFirst; j <= jLast; ++j) {
    const long double c = static_cast<long double>(j) * step;
    if (c > last) break;
    const long double x = w.OriginX + c;
    dxf.Line(w.GridLayer, x, w.OriginY, x, w.GridTopY);
    const std::string label = FormatGeneral(c);
    const auto m = static_cast<long double>(label.size());
    // Centred on its line, taking a character as half a text height wide.
    dxf.Text(w.GridLayer, x - m * h / 2, w.OriginY - 2 * h, h, label, "0", w.options.textSizeName);
  }
}

}  // namespace perfil
