// Cross sections: a cross line square to the alignment at every station,
// stacked in columns on one sheet.
//
// Offsets across a cross line are signed: negative to the left, positive to
// the right of someone walking the alignment towards increasing stations; the
// station has offset 0. Azimuths are degrees clockwise from north, as in
// geometry/plane_geometry.h.
#pragma once

#include <filesystem>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "base/ports.h"
#include "data/working/working_data.h"
#include "dxf/drawing_state.h"
#include "dxf/dxf_sink.h"
#include "dxf/dxf_writer.h"
#include "geometry/triangle_index.h"
#include "interp/cut_fill.h"
#include "interp/earthwork_volumes.h"

namespace perfil {

/// One point of a cross line, as the run's table lists it.
struct SectionTableRow {
  std::string station;  ///< the station's label, Windows-1252 bytes
  /// Signed distance from the station along the cross line: negative to the
  /// left of the alignment, positive to the right.
  double offset = 0;
  double x = 0;
  double y = 0;
  double elevation = NoElevation;
  /// The station's chainage along the alignment (startChainage at its first
  /// point; arcs and spirals by their length).
  double chainage = 0;
  /// The grade line's elevation at the station (its centre line), when a
  /// grade line is drawn and defined there.
  std::optional<double> design{};
  /// Each further surface's elevation at the point, in the order of
  /// w.furtherSurfaces (NoElevation: none there).
  std::vector<double> surfaces{};
};

/// Writes the sections drawing to `path`; returns the number of entities written.
/// Expects w.SectionMode set, the alignment in LinePoints[1..LinePointCount]
/// and the section options converted in w.numbers. Every point of the line is
/// a station, unless w.lineGeometry tells the stations from the vertices of
/// a spiral's chords; with w.lineGeometry the cross lines are square to the
/// direction of travel (TravelAzimuth) and the chainages run along the true
/// geometry, else they follow the points (StationDirection; arcs by their
/// bulges). Afterwards SectionPoints holds the stations and LinePoints the
/// last cross line. `record`, when
/// given, keeps every entity as it is written; `table` receives the points of
/// every cross line once they have their elevations, also of a cross line
/// wholly outside the terrain, which gets no section; `sectionsDrawn`, when
/// given, counts the cross lines that met the terrain (each drawn).
/// With a finished surface (HasFinishedSurface) every section drawn shows
/// its cut and fill (DrawSectionCutFill), and `areas`, when given, receives
/// each station's areas in station order (none where the two surfaces share
/// no stretch of its cross line).
long WriteSections(WorkingData& w, const std::filesystem::path& path, const DxfSinkFactory& sinks,
                   Progress& progress, DrawnEntities* record = nullptr,
                   std::vector<SectionTableRow>* table = nullptr, int* sectionsDrawn = nullptr,
                   std::vector<StationAreas>* areas = nullptr);

/// Direction of the alignment at station k of SectionPoints[1..n], in degrees
/// [0, 360): the chord to the next station at the first, from the previous at
/// the last, the bisector of both chords between; 0 (north) when n is 1.
long double StationDirection(const WorkingData& w, int k, int n);

/// Direction of the alignment at a station whose true geometry is known (a
/// LandXML alignment), in degrees [0, 360): the direction of travel there
/// (along a line, square to the radius on an arc, the spiral's heading);
/// where two elements meet at an angle, the bisector of the arriving and
/// the leaving direction, as StationDirection takes it between chords.
long double TravelAzimuth(const AlignmentPointGeometry& at);

/// StationDirection + 90, less 360 only when above 360 (360 itself stays).
long double CrossDirection(long double stationDirection);

/// Where the cross lines of every station lie: a square around each station
/// of LinePoints[1..LinePointCount] (the alignment, before WriteSections),
/// from the widths in w.numbers. A triangle index for this area serves
/// every query of the sections.
IndexArea CrossLinesArea(const WorkingData& w);

/// Fills LinePoints[1..LinePointCount] with the cross line at station
/// CurrentStation: regular offsets (interpMode 0) or its two ends densified at
/// triangle sides (interpMode 1). Throws PerfilError when it does not fit.
void BuildCrossLine(WorkingData& w, long double crossDirection);

/// Before the first cross line: each further surface (w.furtherSurfaces)
/// set up to be sampled across the sections, with no section line yet.
void StartFurtherSurfaceSections(WorkingData& w);

/// Each further surface's line across the current station's cross line,
/// appended to its lines.sections: the same cross line as the ground's
/// (`crossDirection`, the widths), densified at the surface's own triangle
/// sides (interpMode 1) or at the same offsets, with the surface's
/// elevations; offsets from the station as the ground's table gives them.
void SampleFurtherSurfacesAcross(WorkingData& w, long double crossDirection, double chainage);

/// Rows of the current cross line and its ElevMin, ElevMax, ProfileLift;
/// The range also holds the further surfaces' current section lines and the
/// grade line's mark. ElevMin/ElevMax keep ElevMinStart/ElevMaxStart when no point (of the ground) has an
/// elevation (then nothing else is changed). Row positions in ground units
/// from the cross line's left end; relElev NoElevationRow for a point without.
void BuildSectionRows(WorkingData& w);

/// One section: elevation grid (with its place on the sheet, kept in `s` for
/// the next section), terrain, station caption, base line, offset grid and,
/// with a grade line, its mark at the centre line.
void DrawSection(const WorkingData& w, DrawingState& s, DxfWriter& dxf);
/// The terrain as one POLYLINE per unbroken run of rows; a lone last row
/// draws nothing. Then the caption, base line and offset grid, when the cross
/// line has more than one point.
void DrawSectionTerrain(const WorkingData& w, const DrawingState& s, DxfWriter& dxf);
/// Vertical lines at whole multiples of sectionGridDistStep between the two
/// ends, each labelled with its offset from the station two text heights
/// below the base line, up to the grid top.
void DrawSectionOffsetGrid(const WorkingData& w, const DrawingState& s, DxfWriter& dxf);
/// The grade line at the centre line (w.CurrentDesignElevation, when set):
/// a small triangle pointing at its elevation, labelled "GREIDE 105.250", on
/// the design layer.
void DrawSectionDesignMark(const WorkingData& w, const DrawingState& s, DxfWriter& dxf);
/// The label of that mark.
std::string DesignMarkText(double elevation);
/// A section's cut and fill as computed for it (interp/cut_fill.h): each
/// hatching stroke a LINE on its layer (kSectionCutLayer,
/// kSectionFillLayer), and the two areas written under the section, the cut
/// above the fill, at the section's left end. Expects the section's rows
/// built (ElevMin, ProfileLift) and its place on the sheet in `s`.
void DrawSectionCutFill(const WorkingData& w, const DrawingState& s, const SectionCutFill& cutFill,
                        DxfWriter& dxf);
/// The labels of the two areas: "CORTE 12.345 m²", "ATERRO 3.210 m²"
/// (Windows-1252, m² to the thousandth, like the drawing's other values).
std::string CutAreaText(double squareMetres);
std::string FillAreaText(double squareMetres);
/// The current cross line's ground (LinePoints[1..LinePointCount] with
/// their elevations, station w.CurrentStation) as offsets from the station,
/// measured as the sections' table measures them; a point without
/// elevation keeps NoElevation.
std::vector<OffsetElevation> GroundAcross(const WorkingData& w);
/// The cut and fill of the current section between its ground and the
/// finished surface's line across it (offsets from the station, NoElevation
/// where the surface has none), hatched HatchSpacing apart; none where the
/// two share no stretch of the cross line. Throws std::invalid_argument
/// when the finished surface's offsets decrease.
std::optional<SectionCutFill> CutFillAcross(const WorkingData& w,
                                            std::span<const OffsetElevation> finished);
/// Whether the run has a finished surface to measure the ground against:
/// the first surface asked for besides the ground.
bool HasFinishedSurface(const WorkingData& w);
/// The finished surface's line across the current station's cross line
/// (offsets from the station, NoElevation where it has none); none without
/// a finished surface.
std::optional<std::vector<OffsetElevation>> FinishedSurfaceAcross(const WorkingData& w);
/// How far apart the hatching's strokes stand, metres along the cross line:
/// one text height, so that the hatching reads alike at every scale.
double HatchSpacing(const WorkingData& w);
/// The cross line drawn in plan, in world coordinates.
void SectionPlanLine(const WorkingData& w, const DrawingState& s, DxfWriter& dxf);

}  // namespace perfil
