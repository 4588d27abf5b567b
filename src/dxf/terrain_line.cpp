#include "dxf/terrain_line.h"

#include "data/working/records.h"
#include "dxf/drawing_frame.h"

namespace perfil {
namespace {

bool IsGap(const WorkingData& w, int row) {
  return w.ProfileRows[static_cast<std::size_t>(row)].relElev == NoElevationRow;
}

}  // namespace

void WriteTerrainLine(const WorkingData& w, const DrawingState& s, DxfWriter& dxf,
                      LastRowStart lastRow, Progress* progress) {
  const int n = w.LinePointCount;
  if (n < 2) return;
  // The last row a polyline may begin at.
  const int lastStart = lastRow == LastRowStart::Allowed ? n : n - 1;
  int i = 1;
  while (true) {
    while (i <= n && IsGap(w, i)) ++i;
    if (i > lastStart) return;
    dxf.BeginPolyline(s.layers.line);
    int j = i;
    for (; j <= n; ++j) {
      if (progress != nullptr) progress->SetPosition(j);
      if (IsGap(w, j)) break;
      dxf.Vertex(s.layers.line, RowX(w, s, j), RowY(w, s, j));
    }
    dxf.EndPolyline();
    // A run that would begin right after a gap at row n - 1 is the last row
    // alone: neither drawing begins it.
    i = j + 1;
    if (i >= n) return;
  }
}

}  // namespace perfil
