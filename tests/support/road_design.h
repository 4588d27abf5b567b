// Roads for the tests, laid out from a design of their own (a start point, a
// heading, pieces of given length and curvature) by a computation of their
// own, and written as LandXML elements: the worked values the program's
// stations, chainages and section directions are held to.
//
// Headings here are radians counterclockwise from east; curvature is 1/radius,
// positive turning left. A spiral's curvature changes linearly with length
// (a clothoid) from its start value to its end value.
#pragma once

#include <string>
#include <vector>

namespace perfil::testing {

struct RoadPiece {
  enum class Kind { Line, Arc, Spiral };
  Kind kind = Kind::Line;
  double length = 0;
  double startCurvature = 0;  ///< Arc: its curvature; Line: 0
  double endCurvature = 0;    ///< Spiral only
  std::string endName;        ///< the name of the point where the piece ends ("" none)
};

struct Road {
  double x = 0, y = 0;   ///< the start point
  double heading = 0;    ///< at the start
  double staStart = 0;
  std::string startName;
  std::vector<RoadPiece> pieces;
};

/// Where the road is after `s` metres along it, and which way it heads.
struct RoadPose {
  double x = 0, y = 0;
  double heading = 0;  ///< radians counterclockwise from east
};

/// The pose at `s` metres along (clamped to the road), by Simpson's rule
/// on fine steps from the start of the piece that holds `s`.
RoadPose PoseAt(const Road& road, double s);

/// The road's length.
double RoadLength(const Road& road);

/// Metres along the road at which each piece ends (the first entry 0).
std::vector<double> PieceEnds(const Road& road);

/// The Alignment element (with its CoordGeom and `extra`, e.g. StaEquations).
std::string RoadAlignment(const Road& road, const std::string& name, const std::string& extra = "");

/// A whole LandXML file: a plane surface z = 100 + 0.01 x + 0.02 y over
/// [x0, x1] x [y0, y1] in square cells of `cell` metres (two triangles
/// each), the cells whose centre lies within `holeRadius` of (holeX, holeY)
/// marked invisible, and the road's alignment.
struct PlaneSite {
  double x0 = 0, y0 = 0, x1 = 100, y1 = 100, cell = 5;
  double holeX = 0, holeY = 0, holeRadius = 0;
};
std::string RoadFile(const Road& road, const PlaneSite& site, const std::string& extra = "");

/// The plane's elevation at (x, y).
double PlaneElevation(double x, double y);

}  // namespace perfil::testing
