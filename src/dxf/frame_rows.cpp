#include <utility>

#include "dxf/design_line.h"
#include "dxf/drawing_frame.h"
#include "dxf/profile_drawing.h"

namespace perfil {
namespace {

// Row titles, top to bottom; their leading blanks centre them in the row.
constexpr std::string_view kStationsTitle = "   ESTACA";
constexpr std::string_view kGapsTitle = " DIST\xC2NCIA";  // " DISTÂNCIA" in Windows-1252
constexpr std::string_view kChainageTitle = "PROGRESSIVA";
constexpr std::string_view kElevationsTitle = "   COTAS";

/// Height of a label row in text heights: the label and chainage rows are
/// taller, their texts being longer.
long double RowHeight(std::string_view title) {
  return (title == kStationsTitle || title == kChainageTitle) ? 13 : 10;
}

std::string_view FirstTitle(const RunOptions& o) {
  if (o.drawStations) return kStationsTitle;
  if (o.drawStationGaps) return kGapsTitle;
  if (o.drawChainage) return kChainageTitle;
  return kElevationsTitle;
}

std::string_view NextTitle(const RunOptions& o, std::string_view title) {
  if (title == kStationsTitle) {
    if (o.drawStationGaps) return kGapsTitle;
    if (o.drawChainage) return kChainageTitle;
    return kElevationsTitle;
  }
  if (title == kGapsTitle) return o.drawChainage ? kChainageTitle : kElevationsTitle;
  return kElevationsTitle;
}

}  // namespace

void WriteFrameAndLabelRows(const WorkingData& w, const DrawingState& s, DxfWriter& dxf) {
  const long double h = TextHeight(w);
  const long double xL = FrameLeftX(w, s);
  const long double xR = FrameRightX(w, s);
  dxf.Line(s.layers.frame, xL, s.originY, xR, s.originY);
  if (w.SectionMode) return;

  std::string_view title = FirstTitle(w.options);
  long double depth = 0;
  for (int row = 0; row < w.options.labelRowCount; ++row) {
    depth += RowHeight(title) * h;
    const long double yB = s.originY - depth;
    dxf.Line(s.layers.frame, xL, yB, xR, yB);
    // Reads upward from the row's bottom line, two text heights left of the frame.
    dxf.Text(s.layers.frame, xL - 2 * h, yB, h, title, 90, w.options.textSizeName);
    title = NextTitle(w.options, title);
  }
  if (!w.designDrawing) return;
  // The grade line's two rows follow the terrain's.
  for (const auto& [rowTitle, height] : {std::pair{kDesignRowTitle, kDesignRowHeight},
                                         std::pair{kCutFillRowTitle, kCutFillRowHeight}}) {
    depth += height * h;
    const long double yB = s.originY - depth;
    dxf.Line(s.layers.frame, xL, yB, xR, yB);
    dxf.Text(s.layers.frame, xL - 2 * h, yB, h, rowTitle, 90, w.options.textSizeName);
  }
}

}  // namespace perfil
