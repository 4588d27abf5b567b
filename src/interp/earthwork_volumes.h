// The earthwork volumes of a sections run: from each station's cut and fill
// areas (interp/cut_fill.h), the volumes between consecutive stations by
// average end areas along the chainage, their running totals and the mass
// ordinate.
//
// Units: chainages in metres, areas in m², volumes in m³.
#pragma once

#include <optional>
#include <span>
#include <string>
#include <vector>

namespace perfil {

/// One station's section: its areas, or none where the two surfaces did not
/// both meet its cross line.
struct StationAreas {
  std::string label;  ///< Windows-1252 bytes
  double chainage = 0;
  std::optional<double> cut;   ///< m²; present together with `fill`
  std::optional<double> fill;  ///< m²
};

/// One row of the volume table.
struct VolumeRow {
  std::string label;
  double chainage = 0;
  std::optional<double> cutArea, fillArea;
  /// Since the previous station: (A_previous + A_this) / 2 × the chainage
  /// between them. None at the first station and where either station has
  /// no areas (the volume there is unknown, not 0).
  std::optional<double> cutVolume, fillVolume;
  double runningCut = 0;   ///< the known cut volumes so far
  double runningFill = 0;  ///< the known fill volumes so far
  /// runningCut × the swell/shrink factor − runningFill: the ordinate of the
  /// mass diagram (positive: cut to spare).
  double massOrdinate = 0;
};

/// The table's rows, one per station in order. `swellFactor` scales the cut
/// to the volume it makes as fill (1: none). Throws std::invalid_argument
/// when the chainages decrease, when a station has one area without the
/// other, or when the factor is not a positive number.
std::vector<VolumeRow> VolumeRows(std::span<const StationAreas> stations, double swellFactor = 1);

}  // namespace perfil
