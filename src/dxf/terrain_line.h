// The terrain line of the profile and of every section: one POLYLINE per
// unbroken run of rows, on the line layer. Rows whose relElev is
// NoElevationRow are gaps and break the line.
#pragma once

#include "data/working/working_data.h"
#include "dxf/drawing_state.h"
#include "dxf/dxf_writer.h"
#include "base/ports.h"

namespace perfil {

/// The one way the two drawings differ: whether the last row may begin a
/// polyline (of one vertex) when the rows before it are gaps. After the first
/// polyline neither begins one at the row right after a gap at the
/// second-to-last row.
enum class LastRowStart {
  Allowed,  ///< the profile: a lone drawable last row after gaps is drawn
  Never,    ///< a section: the last row never begins a polyline
};

/// Writes the terrain polylines of rows 1..LinePointCount (nothing when
/// there are fewer than two rows). `progress`, when given, is set to every
/// row the line reaches.
void WriteTerrainLine(const WorkingData& w, const DrawingState& s, DxfWriter& dxf,
                      LastRowStart lastRow, Progress* progress = nullptr);

}  // namespace perfil
