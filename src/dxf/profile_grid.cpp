#include <cmath>
#include <string>
#include <utility>

#include "base/error.h"
#include "base/rounding.h"
#include "dxf/drawing_frame.h"
#include "dxf/number_format.h"
#include "dxf/profile_drawing.h"

namespace perfil {
namespace {

/// Nearest integer, halves to the even neighbour. llrint of a whole number
/// is exact in every rounding mode (and gives the same out-of-range value as
/// before for numbers beyond long long).
long long Round(long double v) { return std::llrint(RoundHalfEven(v)); }

/// Toward zero.
long double Int(long double v) { return std::trunc(v); }

/// Columns of sections are at most this far (drawing units) below the origin
/// read from the terrain file.
constexpr long double kSectionColumnDepth = 1000;

/// Every elevation grid, and what is drawn after it (the vertical grid lines,
/// the next sections), stands this much above the base line drawn before it.
constexpr long double kGridRaise = 0.001L;

/// Places the section about to be drawn below the previous one, or at the top
/// of a new column to the right when the column would grow too long. The
/// first section stays at the origin. `lineCount` and `step` are those of the
/// section's elevation grid.
void AdvanceSectionSlot(const WorkingData& w, DrawingState& s, long long lineCount,
                        long double step) {
  const bool first = !s.sectionPlaced;
  s.sectionPlaced = true;
  if (first) return;
  const long double ex = w.options.exaggeration;
  s.originY -= static_cast<long double>(lineCount) * step * ex + 6 * w.ProfileLift;
  if (std::fabs(s.sheetTopY - s.originY) > kSectionColumnDepth) {
    s.originY = s.sheetTopY;
    s.originX += 2 * (std::fabs(w.SectionLeftEdge) + w.SectionRightEdge);
  }
}

}  // namespace

void RequireGridLines(long double range, long double step, std::string_view stepName,
                      std::string_view stepText) {
  const long double lines = std::fabs(range / step);
  if (lines <= kMaxGridLines) return;  // NaN and infinity fail too
  ErrorFacts limit;
  limit.limit = static_cast<long>(kMaxGridLines);
  throw OptionFault(std::string(stepName), std::string(stepText), Fault::TooManyGridLines,
                    "'" + std::string(stepText) + "' would draw " +
                        (std::isfinite(lines) ? FormatGeneral(std::round(lines), 6) : "countless") +
                        " grid lines; at most " + FormatGeneral(kMaxGridLines) +
                        " fit in one grid",
                    std::move(limit));
}

void WriteElevationGrid(const WorkingData& w, DrawingState& s, DxfWriter& dxf) {
  const long double step =
      w.SectionMode ? w.numbers.sectionGridElevStep : w.numbers.profileGridElevStep;
  const long double ex = w.options.exaggeration;
  const long double h = TextHeight(w);

  const long double base = w.ElevMin - w.ProfileLift / ex;  // elevation at the base line
  const long double span = w.ProfileLift / ex + (w.ElevMax - w.ElevMin);
  if (w.SectionMode) {
    RequireGridLines(span, step, "sectionGridElevStep", w.options.sectionGridElevStep);
  } else {
    RequireGridLines(span, step, "profileGridElevStep", w.options.profileGridElevStep);
  }
  long long n = Round(span / step) + 1;
  long double e1 = static_cast<long double>(Round(Int(base / step) * step));
  if (e1 < base) e1 += step;
  if (e1 + static_cast<long double>(n - 1) * step <= w.ElevMax) ++n;

  if (w.SectionMode) AdvanceSectionSlot(w, s, n, step);
  s.originY += kGridRaise;

  // e1 was rounded to a whole number, so with a fractional step the first
  // line may fall under the base line and be left out: one more at the top.
  const bool fractionalStep = step != Int(step);
  if (fractionalStep) ++n;

  const long double left = FrameLeftX(w, s);
  const long double right = FrameRightX(w, s);
  for (long long k = 0; k < n; ++k) {
    const long double v = e1 + static_cast<long double>(k) * step;
    const std::string label = FormatFixed(v, 10, fractionalStep ? 2 : 0);
    const long double y = (v - w.ElevMin) * ex + s.originY + w.ProfileLift;
    s.gridTopY = static_cast<double>(y);
    if (y < s.originY) continue;
    dxf.Line(s.layers.grid, left - h, y, right, y);
    const auto m = static_cast<long double>(label.size());
    dxf.Text(s.layers.grid, left - (m + 1) * h, y - h / 2, h, label, 0, w.options.textSizeName);
  }
  dxf.Line(s.layers.grid, left, s.originY, left, s.gridTopY);
}

void WriteChainageGrid(const WorkingData& w, const DrawingState& s, DxfWriter& dxf) {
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
    const long double x = s.originX + c;
    dxf.Line(s.layers.grid, x, s.originY, x, s.gridTopY);
    const std::string label = FormatGeneral(c);
    const auto m = static_cast<long double>(label.size());
    // Centred on its line, taking a character as half a text height wide.
    dxf.Text(s.layers.grid, x - m * h / 2, s.originY - 2 * h, h, label, 0, w.options.textSizeName);
  }
}

}  // namespace perfil
