// The longitudinal profile drawing: terrain line, station annotations, frame
// and label rows, elevation and chainage grids, in that file order.
#pragma once

#include <filesystem>
#include <string_view>

#include "base/ports.h"
#include "data/working/working_data.h"
#include "dxf/drawing_state.h"
#include "dxf/dxf_sink.h"
#include "dxf/dxf_writer.h"

namespace perfil {

/// Most lines one grid may have: a step tiny against the range it divides
/// would otherwise ask for billions of lines.
inline constexpr long double kMaxGridLines = 100000;

/// Throws PerfilError(Options) naming the step's option and its text when a
/// grid over `range` at `step` (same units) would need more than
/// kMaxGridLines lines. Called before a grid's first line is written.
void RequireGridLines(long double range, long double step, std::string_view stepName,
                      std::string_view stepText);

/// Writes the profile drawing to `path`; returns the number of entities written.
/// `record`, when given, keeps every entity as it is written.
long WriteProfileDrawing(const WorkingData& w, const std::filesystem::path& path,
                         const DxfSinkFactory& sinks, Progress& progress,
                         DrawnEntities* record = nullptr);

/// Station verticals, ticks and texts (profile); verticals and captions (sections).
void WriteStationAnnotations(const WorkingData& w, const DrawingState& s, DxfWriter& dxf);
/// Base line and label rows (profile); base line only (sections).
void WriteFrameAndLabelRows(const WorkingData& w, const DrawingState& s, DxfWriter& dxf);
/// Horizontal grid at round elevations and the left edge; sets s.gridTopY and
/// raises s.originY by 0.001. In section mode it first places the section on
/// the sheet (AdvanceSectionSlot).
void WriteElevationGrid(const WorkingData& w, DrawingState& s, DxfWriter& dxf);
/// Vertical grid at round chainages (profile mode only).
void WriteChainageGrid(const WorkingData& w, const DrawingState& s, DxfWriter& dxf);

}  // namespace perfil
