// LandXML files for the tests, written from the same triangles and line a
// terrain file would hold: points shared by triangles become one P, straight
// pieces Lines, arcs Curves with their centres.
#pragma once

#include <string>
#include <vector>

#include "data/working/records.h"

namespace perfil::testing {

struct LandXmlSurface {
  std::string name = "Terreno";
  std::vector<TriangleRec> triangles;
  std::vector<int> invisible;  ///< extra faces (0-based triangle numbers) written with i="1"
  std::vector<TriangleRec> holes;  ///< written after the triangles with i="1"
};

struct LandXmlAlignment {
  std::string name = "Eixo";
  std::vector<tptLinha> line;  ///< its labels become the points' names (empty: none)
  double staStart = 0;
  std::string extraElements;   ///< appended inside the Alignment (StaEquations)
};

struct LandXmlFile {
  std::vector<LandXmlSurface> surfaces;
  std::vector<LandXmlAlignment> alignments;
  /// "meter", "foot" or "USSurveyFoot": coordinates are divided by the unit's
  /// length in metres as they are written.
  std::string unit = "meter";
  /// The Project's name (written as given, UTF-8); empty: no Project.
  std::string project;
};

/// Square surfaces over 0..100 x 0..100 rising 20 eastwards, each 10 higher
/// than the one before ("Terreno 1", "Terreno 2", ...), and alignments across
/// them from west to east ("Eixo 1", ... from (10, 30 + 20 i) to
/// (90, 35 + 20 i)) starting at `staStart`: the window's LandXML cases.
LandXmlFile RisingSquares(int surfaces, int alignments, double staStart = 0);

/// The shortest decimal text of a double.
std::string Shortest(double v);

/// The file's text (UTF-8, LF line ends).
std::string LandXmlText(const LandXmlFile& file);

/// The centre of the arc of `bulge` from a to b.
void ArcCentreOf(const tptLinha& a, const tptLinha& b, long double bulge, double& cx, double& cy);

}  // namespace perfil::testing
