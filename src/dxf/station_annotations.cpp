#include <string>
#include <string_view>

#include "dxf/design_line.h"
#include "dxf/drawing_frame.h"
#include "dxf/number_format.h"
#include "dxf/profile_drawing.h"

namespace perfil {
namespace {

/// Labels come from the terrain file as typed: blanks and control bytes
/// around them are not part of the station's name.
std::string_view StripLabel(std::string_view s) {
  auto blankOrControl = [](char c) {
    const auto b = static_cast<unsigned char>(c);
    return b <= 0x20 || b == 0x7F;
  };
  while (!s.empty() && blankOrControl(s.front())) s.remove_prefix(1);
  while (!s.empty() && blankOrControl(s.back())) s.remove_suffix(1);
  return s;
}

/// Writes one label row's two ticks and its centred text.
struct RowEntry {
  const WorkingData& w;
  const DrawingState& s;
  DxfWriter& dxf;
  long double x;
  long double h;

  void Tick(long double yFrom, long double yTo) const {
    dxf.Line(s.layers.frame, x, yFrom, x, yTo);
  }
  void Centred(std::string_view text, long double tx, long double ty) const {
    dxf.CentredText(s.layers.frame, tx, ty, h, text, w.options.textSizeName, tx, ty);
  }
};

}  // namespace

void WriteStationAnnotations(const WorkingData& w, const DrawingState& s, DxfWriter& dxf) {
  const long double h = TextHeight(w);
  const RunOptions& o = w.options;
  // The row annotated last: the distances row measures from it.
  int previousAnnotated = 0;
  for (int i = 1; i <= w.LinePointCount; ++i) {
    if (w.LinePoints[static_cast<std::size_t>(i)].flag != 1) continue;
    const tperfil& row = w.ProfileRows[static_cast<std::size_t>(i)];
    const std::string_view label = StripLabel(row.label);
    if (w.SectionMode && label.empty()) {
      previousAnnotated = i;
      continue;
    }

    const long double x = RowX(w, s, i);
    const long double base = s.originY;
    dxf.Line(s.layers.frame, x, RowY(w, s, i), x, base);
    const RowEntry entry{w, s, dxf, x, h};
    // Depth below the base line in text heights; each row's bottom is at d.
    long double d = 10;

    if (w.SectionMode) {
      // The caption keeps the label as stored, blanks included, and ends just
      // left of the station's vertical.
      const auto n = static_cast<long double>(row.label.size());
      dxf.Text(s.layers.frame, x - (n + 7) * h, base - d * h / 2, 2 * h, "ESTACA:" + row.label,
               0, o.textSizeName);
      previousAnnotated = i;
      continue;
    }

    if (o.drawStations) {
      d += 3;
      const long double yB = base - d * h;
      entry.Tick(base, base - h);
      entry.Tick(base - 12 * h, base - 13 * h);
      entry.Centred(label, x, yB + 6.5L * h);
      d += 10;
    }
    if (o.drawStationGaps) {
      const long double yB = base - d * h;
      entry.Tick(yB + 9 * h, yB + 10 * h);
      entry.Tick(yB + h, yB);
      // Without a station before this one (the first point had no elevation,
      // so the first station is not row 1) there is no distance to write.
      const int k = previousAnnotated;
      if (i > 1 && k > 0) {
        const tperfil& previous = w.ProfileRows[static_cast<std::size_t>(k)];
        const long double pi = row.position;
        const long double pk = previous.position;
        // Midway between the two stations, half a text height to the left.
        const long double xm = s.originX + (pk + pi) / 2 - 0.5L * h;
        entry.Centred(FormatFixed(pi - pk, 15, 3), xm, yB + 5 * h);
      }
      d += 10;
    }
    if (o.drawChainage) {
      d += 3;
      const long double yB = base - d * h;
      entry.Tick(yB + 13 * h, yB + 12 * h);
      entry.Tick(yB + h, yB);
      entry.Centred(FormatFixed(row.position, 15, 3), x, yB + 6.5L * h);
      d += 10;
    }
    if (o.drawElevations) {
      const long double yB = base - d * h;
      entry.Tick(yB + 9 * h, yB + 10 * h);
      entry.Tick(yB + h, yB);
      entry.Centred(FormatFixed(row.elevation, 15, 3), x, yB + 5 * h);
      d += 10;
    }
    if (w.designDrawing) {
      // The grade line's rows: its elevation, then cut (+) or fill (-);
      // empty where the grade line has none.
      const std::optional<double> grade = w.designDrawing->rowElevation[static_cast<std::size_t>(i)];
      long double yB = base - d * h;
      entry.Tick(yB + 9 * h, yB + 10 * h);
      entry.Tick(yB + h, yB);
      if (grade) entry.Centred(FormatFixed(*grade, 15, 3), x, yB + 5 * h);
      d += kDesignRowHeight;
      d += 3;
      yB = base - d * h;
      entry.Tick(yB + 13 * h, yB + 12 * h);
      entry.Tick(yB + h, yB);
      if (const auto height = CutFill(row.elevation, grade)) {
        entry.Centred(CutFillText(*height), x, yB + 6.5L * h);
      }
      d += kCutFillRowHeight - 3;
    }
    previousAnnotated = i;
  }
}

}  // namespace perfil
