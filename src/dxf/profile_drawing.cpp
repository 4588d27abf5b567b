#include "dxf/profile_drawing.h"

#include "data/records.h"
#include "dxf/drawing_frame.h"

namespace perfil {
namespace {

bool IsGap(const WorkingData& w, int row) {
  return w.ProfileRows[static_cast<std::size_t>(row)].relElev == NoElevationRow;
}

/// The terrain as polylines broken at rows without elevation. A run that
/// starts at the last row is never begun (the loop stops once the next start
/// is not before the last row), so a lone last row after a gap is not drawn;
/// it would be a polyline of one vertex, which shows nothing anyway.
void WriteTerrainLine(WorkingData& w, DxfWriter& dxf, Progress& progress) {
  const int n = w.LinePointCount;
  if (n < 2) return;
  int i = 1;
  while (true) {
    while (i <= n && IsGap(w, i)) ++i;
    if (i > n) return;
    dxf.BeginPolyline(w.LineLayer);
    int j = i;
    for (; j <= n; ++j) {
      progress.SetPosition(j);
      if (IsGap(w, j)) break;
      dxf.Vertex(w.LineLayer, RowX(w, j), RowY(w, j));
    }
    dxf.EndPolyline();
    i = j + 1;
    if (i >= n) return;
  }
}

}  // namespace

long WriteProfileDrawing(WorkingData& w, const std::filesystem::path& path,
                         const DxfSinkFactory& sinks, Progress& progress,
                         DrawingListener* listener) {
  progress.SetMax(w.LinePointCount);
  w.LineLayer = w.options.profileLayer;
  w.FrameLayer = w.options.profileFrameLayer;
  w.GridLayer = w.options.profileGridLayer;

  DxfWriter dxf(sinks(path), w.AppIdTag, listener);
  dxf.Open(ProfileHeaderTemplate());
  WriteTerrainLine(w, dxf, progress);
  WriteStationAnnotations(w, dxf);
  WriteFrameAndLabelRows(w, dxf);
  // The chainage grid reaches up to the GridTopY and stands on the raised
  // OriginY that the elevation grid leaves behind.
  WriteElevationGrid(w, dxf);
  WriteChainageGrid(w, dxf);
  dxf.Close();
  return dxf.entityCount();
}

}  // namespace perfil
