/*
 * Lays out test roads by its own integration. HeadingIn gives the heading partway through a piece,
 * and Advance integrates its cosine and sine by Simpson's rule to reach a point. PoseAt chains
 * whole pieces up to the one holding the wanted distance. RoadAlignment walks the same chain to
 * write each piece as a LandXML Line, Curve or Spiral, and RoadFile wraps that with a plane TIN
 * surface. Every pose is recomputed from the road's start.
 */
#include "support/road_design.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <numbers>

namespace perfil::testing {
namespace {

struct PieceStart {
  double x, y, heading;
};

// Heading is the integral of curvature. For a spiral, curvature grows linearly from startCurvature
// to endCurvature over the length, which gives the quadratic term; a line has curvature 0 and
// keeps heading0.
double HeadingIn(const RoadPiece& p, double t, double heading0) {
  if (p.kind == RoadPiece::Kind::Spiral) {
    return heading0 + p.startCurvature * t + (p.endCurvature - p.startCurvature) * t * t / (2 * p.length);
  }
  return heading0 + p.startCurvature * t;
}

// Simpson's rule over 2000 steps per piece (or fewer for a part of it).
PieceStart Advance(const RoadPiece& p, const PieceStart& from, double t) {
  if (t <= 0) return from;
  const int n = 2000;
  const double h = t / n;
  double sx = 0, sy = 0;
  for (int i = 0; i <= n; ++i) {
    // The weights 1, 4, 2, ..., 4, 1 need an even n. Check: a straight piece heading east over t =
    // 10 sums the weights to 6000, and 6000 x 0.005 / 3 moves x by exactly 10.
    const double w = (i == 0 || i == n) ? 1 : (i % 2 == 1 ? 4 : 2);
    const double a = HeadingIn(p, i * h, from.heading);
    sx += w * std::cos(a);
    sy += w * std::sin(a);
  }
  return {from.x + sx * h / 3, from.y + sy * h / 3, HeadingIn(p, t, from.heading)};
}

std::string Number(double v) {
  char buf[64];
  return std::string(buf, std::to_chars(buf, buf + sizeof buf, v).ptr);
}

std::string PointText(double x, double y) { return Number(y) + " " + Number(x); }

std::string Named(const char* tag, const std::string& name, double x, double y) {
  return std::string("<") + tag + (name.empty() ? "" : " name=\"" + name + "\"") + ">" +
         PointText(x, y) + "</" + tag + ">";
}

// Zero curvature is written as INF; any other is written as the radius without its sign.
std::string RadiusText(double curvature) {
  return curvature == 0 ? std::string("INF") : Number(1 / std::fabs(curvature));
}

}  // namespace

double RoadLength(const Road& road) {
  double total = 0;
  for (const RoadPiece& p : road.pieces) total += p.length;
  return total;
}

std::vector<double> PieceEnds(const Road& road) {
  std::vector<double> ends{0};
  for (const RoadPiece& p : road.pieces) ends.push_back(ends.back() + p.length);
  return ends;
}

RoadPose PoseAt(const Road& road, double s) {
  PieceStart at{road.x, road.y, road.heading};
  // Distances outside the road are clamped; a road with no pieces gives its start pose.
  s = std::clamp(s, 0.0, RoadLength(road));
  for (const RoadPiece& p : road.pieces) {
    // A distance equal to a piece's length ends on that piece, not at the next one. With lengths
    // 50 and 30, s = 60 advances the first piece whole and then 10 into the second.
    if (s <= p.length) {
      const PieceStart end = Advance(p, at, s);
      return {end.x, end.y, end.heading};
    }
    at = Advance(p, at, p.length);
    s -= p.length;
  }
  return {at.x, at.y, at.heading};
}

std::string RoadAlignment(const Road& road, const std::string& name, const std::string& extra) {
  std::string out = "  <Alignment name=\"" + name + "\" length=\"" + Number(RoadLength(road)) +
                    "\" staStart=\"" + Number(road.staStart) + "\">\n   <CoordGeom>\n";
  PieceStart at{road.x, road.y, road.heading};
  std::string startName = road.startName;
  for (const RoadPiece& p : road.pieces) {
    const PieceStart end = Advance(p, at, p.length);
    const std::string start = Named("Start", startName, at.x, at.y);
    const std::string finish = Named("End", p.endName, end.x, end.y);
    switch (p.kind) {
      case RoadPiece::Kind::Line:
        out += "    <Line>" + start + finish + "</Line>\n";
        break;
      case RoadPiece::Kind::Arc: {
        // The centre lies a radius to the left (right for a clockwise arc).
        const double r = 1 / p.startCurvature;
        // r keeps the curvature's sign, so scaling the left normal (-sin, cos) by it reaches the
        // centre on the turning side. Example: start (0, 0) heading east with curvature 0.01 gives
        // centre (0, 100).
        const double cx = at.x - r * std::sin(at.heading), cy = at.y + r * std::cos(at.heading);
        out += std::string("    <Curve rot=\"") + (p.startCurvature > 0 ? "ccw" : "cw") +
               "\" radius=\"" + Number(std::fabs(r)) + "\" length=\"" + Number(p.length) + "\">" +
               start + "<Center>" + PointText(cx, cy) + "</Center>" + finish + "</Curve>\n";
        break;
      }
      case RoadPiece::Kind::Spiral: {
        // A spiral easing from a curve to a tangent has endCurvature 0, so its turning sense comes
        // from the start curvature.
        const double turn = p.endCurvature != 0 ? p.endCurvature : p.startCurvature;
        // The tangents' meeting point, as LandXML asks for it.
        const double ux = std::cos(at.heading), uy = std::sin(at.heading);
        const double vx = std::cos(end.heading), vy = std::sin(end.heading);
        const double cross = ux * vy - uy * vx;
        // Solves at + t u = end + w v by taking cross products with v. Example: start (0, 0)
        // heading east and end (10, 5) heading north give cross 1, t 10 and PI (10, 0).
        const double t = ((end.x - at.x) * vy - (end.y - at.y) * vx) / cross;
        out += "    <Spiral length=\"" + Number(p.length) + "\" radiusStart=\"" +
               RadiusText(p.startCurvature) + "\" radiusEnd=\"" + RadiusText(p.endCurvature) +
               "\" rot=\"" + (turn > 0 ? "ccw" : "cw") + "\" spiType=\"clothoid\">" + start +
               "<PI>" + PointText(at.x + t * ux, at.y + t * uy) + "</PI>" + finish + "</Spiral>\n";
        break;
      }
    }
    at = end;
    // Each piece's Start takes the previous piece's end name; only the first uses road.startName.
    startName = p.endName;
  }
  return out + "   </CoordGeom>\n" + extra + "  </Alignment>\n";
}

double PlaneElevation(double x, double y) { return 100 + 0.01 * x + 0.02 * y; }

std::string RoadFile(const Road& road, const PlaneSite& site, const std::string& extra) {
  std::string pnts, faces;
  const int nx = static_cast<int>(std::lround((site.x1 - site.x0) / site.cell));
  const int ny = static_cast<int>(std::lround((site.y1 - site.y0) / site.cell));
  // Point ids run row by row from 1; with the default site nx is 20, so id(0, 1) is 22.
  const auto id = [&](int i, int j) { return std::to_string(j * (nx + 1) + i + 1); };
  for (int j = 0; j <= ny; ++j) {
    for (int i = 0; i <= nx; ++i) {
      const double x = site.x0 + i * site.cell, y = site.y0 + j * site.cell;
      pnts += "     <P id=\"" + id(i, j) + "\">" + PointText(x, y) + " " +
              Number(PlaneElevation(x, y)) + "</P>\n";
    }
  }
  for (int j = 0; j < ny; ++j) {
    for (int i = 0; i < nx; ++i) {
      const double cx = site.x0 + (i + 0.5) * site.cell, cy = site.y0 + (j + 0.5) * site.cell;
      // Both triangles of a cell share the mark. A holeRadius of 0 marks none, since the distance
      // is never below 0.
      const bool hole = std::hypot(cx - site.holeX, cy - site.holeY) < site.holeRadius;
      const std::string mark = hole ? " i=\"1\"" : "";
      // Each cell is split along its diagonal from (i, j) to (i + 1, j + 1), with corners listed
      // counterclockwise.
      faces += "     <F" + mark + ">" + id(i, j) + " " + id(i + 1, j) + " " + id(i + 1, j + 1) + "</F>\n";
      faces += "     <F" + mark + ">" + id(i, j) + " " + id(i + 1, j + 1) + " " + id(i, j + 1) + "</F>\n";
    }
  }
  return "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
         "<LandXML xmlns=\"http://www.landxml.org/schema/LandXML-1.2\" version=\"1.2\" "
         "date=\"2026-12-14\" time=\"12:00:00\">\n"
         " <Units><Metric areaUnit=\"squareMeter\" linearUnit=\"meter\" volumeUnit=\"cubicMeter\" "
         "temperatureUnit=\"celsius\" pressureUnit=\"HPA\"/></Units>\n"
         " <Surfaces>\n  <Surface name=\"Plano\">\n   <Definition surfType=\"TIN\">\n    <Pnts>\n" +
         pnts + "    </Pnts>\n    <Faces>\n" + faces +
         "    </Faces>\n   </Definition>\n  </Surface>\n </Surfaces>\n <Alignments>\n" +
         RoadAlignment(road, "Eixo", extra) + " </Alignments>\n</LandXML>\n";
}

}  // namespace perfil::testing
