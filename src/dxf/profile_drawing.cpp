#include "dxf/profile_drawing.h"

#include "dxf/design_line.h"
#include "dxf/surface_lines.h"
#include "dxf/terrain_line.h"

namespace perfil {

long WriteProfileDrawing(const WorkingData& w, const std::filesystem::path& path,
                         const DxfSinkFactory& sinks, Progress& progress,
                         DrawnEntities* record) {
  progress.SetMax(w.LinePointCount);
  DrawingState s = StartDrawing(w, ProfileLayers(w.options));

  DxfWriter dxf(sinks(path), w.AppIdTag, record);
  dxf.Open(ProfileHeaderTemplate());
  WriteTerrainLine(w, s, dxf, LastRowStart::Allowed, &progress);
  WriteDesignLine(w, s, dxf);
  WriteFurtherSurfaces(w, s, dxf);
  WriteStationAnnotations(w, s, dxf);
  WriteFrameAndLabelRows(w, s, dxf);
  // The chainage grid reaches up to the grid top and stands on the raised
  // base line that the elevation grid leaves behind.
  WriteElevationGrid(w, s, dxf);
  WriteChainageGrid(w, s, dxf);
  dxf.Close();
  return dxf.entityCount();
}

}  // namespace perfil
