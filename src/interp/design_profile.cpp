/*
 * Lays a GradeLine along the profile's rows for drawing. DesignAlongProfile takes the chainage
 * span from the positions of rows 1 and LinePointCount. Within that span it samples the design
 * elevation at every row, cuts the line's chords to the span and keeps the PVIs that fall inside
 * it. It also marks each tangent's grade and copies the curve overlaps. It then widens an
 * elevation range over the drawn chord vertices and PVI marks; `drawn` stays false until the first
 * value is seen.
 */
#include "interp/design_profile.h"

#include <algorithm>
#include <cstddef>

namespace perfil {
namespace {

/// The curve's extent along the chainage, per PVI (0 without a curve).
std::vector<double> CurveLengths(const GradeLine& line) {
  // f.pvi indexes pvis, so entry k stays 0 for each PVI that has no curve facts.
  std::vector<double> lengths(line.pvis().size(), 0.0);
  for (const VerticalCurveFacts& f : line.curves()) {
    lengths[static_cast<std::size_t>(f.pvi)] = f.end - f.start;
  }
  return lengths;
}

/// A run of chords cut to [from, to]: its ends where it crosses them.
std::vector<DesignVertex> ClippedPiece(const GradeLine& line, const std::vector<GradePoint>& piece,
                                       double from, double to) {
  std::vector<DesignVertex> out;
  // Fewer than two points cannot make a chord.
  if (piece.size() < 2) return out;
  const double lo = std::max(piece.front().chainage, from);
  const double hi = std::min(piece.back().chainage, to);
  // The negated test also returns nothing when the piece lies wholly outside [from, to] or meets
  // it at a single chainage.
  if (!(hi > lo)) return out;
  // An end inside a chord takes the line's own elevation there (a chord's
  // ends lie on the line).
  const auto at = [&line, &piece](double x) {
    // Where the line has no elevation (in an overlap or outside it), the end takes the elevation
    // of the first piece point at or after x, or else the last point's.
    if (const auto z = DesignElevationAt(line, x)) return *z;
    const auto next = std::lower_bound(piece.begin(), piece.end(), x,
                                       [](const GradePoint& p, double c) { return p.chainage < c; });
    return next == piece.end() ? piece.back().elevation : next->elevation;
  };
  out.push_back({lo, at(lo)});
  for (const GradePoint& p : piece) {
    // Strict bounds keep the clipped ends from being pushed twice.
    if (p.chainage > lo && p.chainage < hi) out.push_back({p.chainage, p.elevation});
  }
  out.push_back({hi, at(hi)});
  return out;
}

/// The grade of each tangent at the middle of what is drawn of it.
std::vector<TangentGradeMark> GradeMarks(const GradeLine& line, double from, double to) {
  std::vector<TangentGradeMark> marks;
  const std::vector<Pvi>& pvis = line.pvis();
  for (std::size_t k = 0; k + 1 < pvis.size(); ++k) {
    const double lo = std::max(pvis[k].chainage, from);
    const double hi = std::min(pvis[k + 1].chainage, to);
    if (!(hi > lo)) continue;
    const double grade = line.TangentGrade(static_cast<int>(k));
    const double middle = (lo + hi) / 2;
    // On the tangent itself, where the text is aligned with it.
    const double z = pvis[k].elevation + grade / 100 * (middle - pvis[k].chainage);
    marks.push_back({middle, z, grade});
  }
  return marks;
}

}  // namespace

std::optional<double> DesignElevationAt(const GradeLine& line, double chainage) {
  const GradeElevation e = line.ElevationAt(chainage);
  if (e.status != GradeStatus::Defined) return std::nullopt;
  return e.elevation;
}

DesignDrawing DesignAlongProfile(const GradeLine& line, const std::string& name,
                                 const WorkingData& w) {
  DesignDrawing d;
  d.name = name;
  const int n = w.LinePointCount;
  // Slot 0 is unused so rows index directly. A count below 1 leaves a vector of one empty slot.
  d.rowElevation.assign(static_cast<std::size_t>(std::max(n, 0)) + 1, std::nullopt);
  if (n < 1) return d;
  const double from = w.ProfileRows[1].position;
  const double to = w.ProfileRows[static_cast<std::size_t>(n)].position;
  for (int i = 1; i <= n; ++i) {
    d.rowElevation[static_cast<std::size_t>(i)] =
        DesignElevationAt(line, w.ProfileRows[static_cast<std::size_t>(i)].position);
  }
  for (const std::vector<GradePoint>& piece : line.Chords(kDesignChordTolerance)) {
    std::vector<DesignVertex> clipped = ClippedPiece(line, piece, from, to);
    if (!clipped.empty()) d.pieces.push_back(std::move(clipped));
  }
  const std::vector<double> lengths = CurveLengths(line);
  for (std::size_t k = 0; k < line.pvis().size(); ++k) {
    const Pvi& p = line.pvis()[k];
    // A PVI exactly at `from` or `to` is kept.
    if (p.chainage < from || p.chainage > to) continue;
    d.pvis.push_back({p.chainage, p.elevation, p.curve, lengths[k]});
  }
  d.grades = GradeMarks(line, from, to);
  // The overlaps are copied whole, not clipped to [from, to].
  for (const CurveOverlap& o : line.overlaps()) d.overlaps.push_back({o.from, o.to});

  // The first call sets both bounds to z; later calls only widen them.
  const auto widen = [&d](double z) {
    d.lowest = d.drawn ? std::min(d.lowest, z) : z;
    d.highest = d.drawn ? std::max(d.highest, z) : z;
    d.drawn = true;
  };
  // Only chord vertices and PVI marks widen the range; grade marks and overlaps do not.
  for (const auto& piece : d.pieces) {
    for (const DesignVertex& v : piece) widen(v.elevation);
  }
  for (const PviMark& m : d.pvis) widen(m.elevation);
  return d;
}

}  // namespace perfil
