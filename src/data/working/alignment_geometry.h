// What an alignment's own geometry (lines, arcs, spirals from a LandXML
// file) says of the points of the line made from it, beyond what the points
// themselves hold: the chords and bulges between them only approximate a
// spiral, and the chords between stations say nothing of the direction of
// the road at a station.
#pragma once

#include <vector>

namespace perfil {

/// A direction of travel as a vector (east, north), of any length.
struct TravelDirection {
  long double east = 0;
  long double north = 0;
};

/// One point of the line as read.
struct AlignmentPointGeometry {
  /// A station: the alignment's start or end, a point where its geometry
  /// changes, a station of the interval or a station equation. Otherwise a
  /// vertex of the chords that stand for a spiral: a piece of the line, never
  /// a station.
  bool station = true;
  /// Metres from the alignment's first point along its true geometry (arcs
  /// and spirals by their length).
  long double along = 0;
  /// The direction of travel arriving at the point and leaving it: the same
  /// inside an element, different where two elements meet at an angle. At the
  /// first point both are the leaving one, at the last the arriving one.
  TravelDirection in;
  TravelDirection out;
  /// The piece from this point to the next is a chord standing for a
  /// spiral, shorter than the spiral between the two (a line's or an arc's
  /// piece is the element itself).
  bool spiralChord = false;
};

/// Entry i belongs to LinePoints[i] of the line as read (slot 0 unused, as in
/// the line arrays). Empty when the line came without its geometry (a terrain
/// exchange file): the stages then use the points alone.
using AlignmentPointsGeometry = std::vector<AlignmentPointGeometry>;

}  // namespace perfil
