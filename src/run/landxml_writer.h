// The profile and the sections of a run as LandXML 1.2, for civil and survey
// packages to take back: the alignment (its own lines, arcs and spirals and
// station equations when it came from LandXML, else the line's pieces), the
// profile of the terrain as ProfSurf pieces (a new piece after every gap) and
// every cross section as a CrossSect whose CrossSectSurf holds a point list
// for each piece between gaps; each further surface likewise beside the
// ground, under its own name; the grade line, when one was drawn, as a
// ProfAlign. Stations, offsets, elevations and lengths are
// written to the millimetre; coordinates as read (to the micrometre at most).
#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "data/readers/landxml_alignment.h"
#include "data/working/grade_line_records.h"
#include "data/working/records.h"
#include "data/working/surface_lines.h"
#include "run/run_table.h"

namespace perfil {

struct LandXmlOutput {
  std::string alignmentName = "Eixo";    ///< UTF-8
  std::string surfaceName = "Terreno";   ///< UTF-8
  std::vector<tptLinha> line;            ///< the alignment as read: its stations and bulges
  /// The alignment's own elements and equations (a LandXML input): written
  /// back instead of the line's pieces.
  std::optional<AlignmentGeometry> geometry;
  long double startChainage = 0;         ///< the chainage of its first point
  /// The grade line drawn, written back as a ProfAlign of its PVIs.
  std::optional<DesignProfile> design{};
  /// The further surfaces as the run sampled them (RunResult::
  /// furtherSurfaces): a ProfSurf each (pieces between gaps, named as the
  /// ground's are), or a CrossSectSurf each in every section, named after
  /// the surface.
  std::vector<FurtherSurfaceLines> furtherSurfaces{};
  std::string date = "2000-01-01";       ///< the LandXML root's date and time
  std::string time = "00:00:00";
};

/// The LandXML text (UTF-8, LF line ends) of `table`'s profile or sections.
std::string LandXmlResultText(const RunTable& table, const LandXmlOutput& out);

/// Writes it to `path` through a temporary file renamed into place. Throws
/// PerfilError(Output).
void WriteLandXmlResult(const RunTable& table, const LandXmlOutput& out,
                        const std::filesystem::path& path);

}  // namespace perfil
