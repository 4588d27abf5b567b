// Reader of LandXML 1.x files: one Surface (its Pnts and Faces) becomes the
// triangles and one Alignment (its CoordGeom lines, arcs and spirals) the
// line of the working data, as the terrain exchange file would fill them.
//
// The file is read twice, as it streams: once for its outline (everything
// but the bodies of Pnts and Faces, parsed by rapidxml as one small
// document), once for the chosen surface's points and faces, parsed by
// rapidxml in bounded slices of whole P and F elements. Memory thus follows
// the triangles kept, not the size of the file.
#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "data/readers/landxml_alignment.h"
#include "data/working/grade_line_records.h"
#include "data/working/working_data.h"

namespace perfil {

/// What to take from the file and how to make the line.
struct LandXmlChoice {
  std::string surface;    ///< name; empty: the only one in the file
  std::string alignment;  ///< name; empty: the only one in the file
  /// Metres between the stations placed along the alignment (besides every
  /// point where its geometry changes); 0 or less places none.
  long double stationInterval = 20;
  /// The largest distance, in metres, between a spiral and the chords that
  /// stand for it.
  long double spiralTolerance = 0.001;
  /// The grade line: the alignment's ProfAlign of this name (empty: its only
  /// one); none: no grade line is read.
  std::optional<std::string> design{};
  /// Surfaces read besides the first (the ground), by name, in this order;
  /// each into a working data of its own (WorkingData::furtherSurfaces).
  std::vector<std::string> furtherSurfaces{};
};

/// The surfaces and alignments of a file (of all its Surfaces and
/// Alignments collections), by name (UTF-8), in file order.
struct LandXmlContents {
  std::vector<std::string> surfaces;
  std::vector<std::string> alignments;
  /// The grade lines (ProfAligns) of each alignment, by name ("#n" for one
  /// without), one list per alignment in the order of `alignments`.
  std::vector<std::vector<std::string>> designs{};
};

/// What a read found, for the run's report. Names in UTF-8, as every
/// encoding the file may have is read into.
struct LandXmlReadReport {
  std::string surface;    ///< the surface read (the ground)
  std::vector<std::string> furtherSurfaces{};  ///< the further surfaces read, in order
  std::string alignment;  ///< the alignment read
  /// The name of the file's Project; empty when it names none.
  std::string project;
  /// The file's linear unit as LandXML names it ("meter", "foot", "USSurveyFoot").
  std::string linearUnit = "meter";
  /// The factor applied to every length and coordinate (1 for metres).
  long double toMetres = 1;
  /// False when the file has no Units element: its lengths are read as
  /// metres, which the run should say.
  bool unitsDeclared = true;
  long invisibleFaces = 0;  ///< faces marked i="1": holes, left out
  /// The alignment's staStart in metres: the chainage of its first point.
  long double startStation = 0;
  /// The alignment's own elements and station equations, in metres, as the
  /// file gave them (what a LandXML output writes back).
  AlignmentGeometry geometry;
  /// The grade line read, when one was asked for (LandXmlChoice::design).
  std::optional<DesignProfile> design{};
};

/// Reads the names only. Throws PerfilError(Input) for a file that is not
/// well-formed LandXML (file and line where known).
LandXmlContents ListLandXml(const std::filesystem::path& path);

/// Reads the chosen surface and alignment into `w`: Triangles 1..n, the
/// line's points 1..m (stations flag 1 with their station as label, the
/// chords of spirals flag 0), the bulges of arcs, origin (0, 0). Throws
/// PerfilError(Input) naming the file, the element and the line for malformed
/// XML, a missing or ambiguous choice (listing the names), a face naming a
/// missing point, a degenerate or repeated face, a 2-D point, an unknown unit
/// or geometry, and an alignment that touches no triangle. Each further
/// surface of the choice goes to a working data of its own in
/// w.furtherSurfaces (same capacities, origin (0, 0)); one the file lacks,
/// or one asked twice (or the ground again), is refused naming it. On an error `w`
/// may hold part of the file but its counts never cover unread entries.
LandXmlReadReport ReadLandXmlFile(WorkingData& w, const std::filesystem::path& path,
                                  const LandXmlChoice& choice);

/// True when the file looks like XML rather than a terrain exchange file: its
/// first non-blank character (after a byte-order mark) is '<'.
bool LooksLikeXml(const std::filesystem::path& path);

}  // namespace perfil
