// Cross sections: a cross line square to the alignment at every station,
// stacked in columns on one sheet.
#pragma once

#include <filesystem>

#include "data/working_data.h"
#include "dxf/dxf_sink.h"
#include "dxf/dxf_writer.h"
#include "run/ports.h"

namespace perfil {

/// Writes the sections drawing to `path`; returns the number of entities written.
long WriteSections(WorkingData& w, const std::filesystem::path& path, const DxfSinkFactory& sinks,
                   Progress& progress);

/// Rows of the current cross line and its ElevMin, ElevMax, ProfileLift.
void BuildSectionRows(WorkingData& w);

/// One section: elevation grid (with its place on the sheet), terrain,
/// station caption, base line, offset grid.
void DrawSection(WorkingData& w, DxfWriter& dxf);
void DrawSectionTerrain(WorkingData& w, DxfWriter& dxf);
void DrawSectionOffsetGrid(WorkingData& w, DxfWriter& dxf);
/// The cross line drawn in plan, in world coordinates.
void SectionPlanLine(WorkingData& w, DxfWriter& dxf);

}  // namespace perfil
