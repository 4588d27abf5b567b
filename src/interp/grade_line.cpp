/*
 * Builds a grade line from PVIs and answers elevations and chords along it. The constructor
 * validates the PVIs with CheckPvis and stores each tangent's grade as a fraction. It then builds
 * VerticalCurveFacts for each PVI with a curve; curves_ and circles_ run in parallel, and curveOf_
 * maps a PVI to its curve or -1. Finally it records the overlaps where one extent starts before
 * another ends. ElevationAt rejects chainages outside the line or in an overlap, PartAt then picks
 * the curve or tangent, and ElevationOn evaluates it. Chords cuts the line at every change of form
 * and splits each stretch so no chord strays more than the tolerance.
 */
#include "interp/grade_line.h"

#include <algorithm>
#include <cmath>
#include <initializer_list>
#include <stdexcept>

#include "data/text/number_text.h"

namespace perfil {
namespace {

bool HasCurve(const VerticalCurve& c) {
  switch (c.kind) {
    case VerticalCurveKind::None:
      return false;
    case VerticalCurveKind::Parabola:
      // Either length makes a parabola count as a curve; CurveProblem then rejects one length
      // without the other.
      return c.lengthIn > 0 || c.lengthOut > 0;
    case VerticalCurveKind::Circle:
      return c.radius > 0 || c.arcLength > 0;
  }
  // Reached only for a kind outside the enumeration.
  return false;
}

// Names are 1-based: index 0 gives "PVI 1".
std::string PviName(int index) { return "PVI " + std::to_string(index + 1); }

std::optional<PviProblem> CurveProblem(const Pvi& p, int index, int count) {
  const VerticalCurve& c = p.curve;
  // All four sizes are checked whatever the kind, so an unused field that is NaN or negative still
  // fails.
  const double values[] = {c.lengthIn, c.lengthOut, c.radius, c.arcLength};
  for (const double v : values) {
    if (!std::isfinite(v)) {
      return PviProblem{index, PviField::Curve,
                        PviName(index) + ": the curve's size is not a number"};
    }
    if (v < 0) {
      return PviProblem{
          index, PviField::Curve,
          PviName(index) + ": a curve length or radius of " + PlainNumber(v) + " (negative)"};
    }
  }
  if (c.kind == VerticalCurveKind::Parabola && (c.lengthIn > 0) != (c.lengthOut > 0)) {
    return PviProblem{index, PviField::Curve,
                      PviName(index) + ": a parabola needs a length on both sides of its PVI"};
  }
  // An end PVI has only one adjacent grade, and the constructor reads grades_[i - 1] and
  // grades_[i] for every curve.
  if (HasCurve(c) && (index == 0 || index == count - 1)) {
    return PviProblem{index, PviField::Curve,
                      PviName(index) + ": the " + (index == 0 ? "first" : "last") +
                          " PVI can have no vertical curve (there is no grade beyond it)"};
  }
  return std::nullopt;
}

}  // namespace

std::optional<PviProblem> CheckPvis(std::span<const Pvi> pvis) {
  const int count = static_cast<int>(pvis.size());
  if (count < 2) {
    // Index -1 marks a problem with the list as a whole.
    return PviProblem{-1, PviField::Chainage,
                      "a grade line needs at least two PVIs; there " +
                          std::string(count == 1 ? "is 1" : "are " + std::to_string(count))};
  }
  for (int i = 0; i < count; ++i) {
    const Pvi& p = pvis[static_cast<std::size_t>(i)];
    if (!std::isfinite(p.chainage)) {
      return PviProblem{i, PviField::Chainage, PviName(i) + ": the chainage is not a number"};
    }
    if (!std::isfinite(p.elevation)) {
      return PviProblem{i, PviField::Elevation, PviName(i) + ": the elevation is not a number"};
    }
    // The negated test also rejects equal chainages, which keeps every grade's divisor nonzero.
    if (i > 0 && !(p.chainage > pvis[static_cast<std::size_t>(i - 1)].chainage)) {
      return PviProblem{i, PviField::Chainage,
                        PviName(i) + ": chainage " + PlainNumber(p.chainage) + " does not follow " +
                            PlainNumber(pvis[static_cast<std::size_t>(i - 1)].chainage) +
                            " (chainages must increase)"};
    }
    if (auto problem = CurveProblem(p, i, count)) return problem;
  }
  return std::nullopt;
}

GradeLine::GradeLine(std::vector<Pvi> pvis) : pvis_(std::move(pvis)) {
  if (const auto problem = CheckPvis(pvis_)) throw std::invalid_argument(problem->reason);
  const int n = static_cast<int>(pvis_.size());
  auto at = [this](int i) -> const Pvi& { return pvis_[static_cast<std::size_t>(i)]; };

  for (int k = 0; k + 1 < n; ++k) {
    // A fraction, not percent. For example, 100 → 101 m over 100 m gives 0.01, which TangentGrade
    // reports as 1.
    grades_.push_back((static_cast<long double>(at(k + 1).elevation) - at(k).elevation) /
                      (static_cast<long double>(at(k + 1).chainage) - at(k).chainage));
  }

  // Each PVI's extent along the chainage: its curve's, or the PVI itself.
  std::vector<long double> from(static_cast<std::size_t>(n)), to(static_cast<std::size_t>(n));
  // -1 stays for each PVI without curve facts.
  curveOf_.assign(static_cast<std::size_t>(n), -1);
  for (int i = 0; i < n; ++i) {
    const Pvi& p = at(i);
    from[static_cast<std::size_t>(i)] = to[static_cast<std::size_t>(i)] = p.chainage;
    if (!HasCurve(p.curve)) continue;
    const long double g1 = grades_[static_cast<std::size_t>(i - 1)];
    const long double g2 = grades_[static_cast<std::size_t>(i)];
    const long double c = p.chainage;
    const long double z = p.elevation;
    VerticalCurveFacts f;
    f.pvi = i;
    f.kind = p.curve.kind;
    f.gradeIn = static_cast<double>(g1 * 100);
    f.gradeOut = static_cast<double>(g2 * 100);
    CircleShape shape;
    if (p.curve.kind == VerticalCurveKind::Parabola) {
      const long double l1 = p.curve.lengthIn;
      const long double l2 = p.curve.lengthOut;
      // For example, g1 = -0.02, g2 = 0.02 and l1 = l2 = 50 give e = 0.04 × 2500 / 200 = 0.5 m;
      // the sign follows g2 - g1.
      const long double e = (g2 - g1) * l1 * l2 / (2 * (l1 + l2));
      f.start = static_cast<double>(c - l1);
      f.end = static_cast<double>(c + l2);
      f.startElevation = static_cast<double>(z - g1 * l1);
      f.endElevation = static_cast<double>(z + g2 * l2);
      f.midOrdinate = static_cast<double>(e);
      if (g1 * g2 < 0) {
        // The grade runs from g1 to g1 + 2e/l1 at the PVI (u/l1 from 0 to
        // 1 before it), then on to g2: it is 0 once, before or after the PVI.
        GradePoint t;
        const long double atPvi = g1 + 2 * e / l1;
        if (g1 * atPvi <= 0) {
          // This solves g1 + 2e·u/l1² = 0. With the numbers above, u = 0.02 × 2500 / 1 = 50, which
          // lands at the PVI.
          const long double u = -g1 * l1 * l1 / (2 * e);
          t.chainage = static_cast<double>(c - l1 + u);
          t.elevation = static_cast<double>(z - g1 * l1 + g1 * u + e * (u / l1) * (u / l1));
        } else {
          // The same zero measured back from the curve's end, on the outgoing half.
          const long double v = g2 * l2 * l2 / (2 * e);
          t.chainage = static_cast<double>(c + l2 - v);
          t.elevation = static_cast<double>(z + g2 * l2 - g2 * v + e * (v / l2) * (v / l2));
        }
        f.turningPoint = t;
      }
    } else {
      // The circle touches both tangents; its centre lies on the normal of
      // each at the touching points, above the line for a sag.
      const long double a1 = std::atan(g1);
      const long double a2 = std::atan(g2);
      const long double turn = a2 - a1;
      // The PVI keeps curveOf_ -1 and its extent is the PVI alone, so it stays a plain vertex.
      if (turn == 0) continue;  // no change of grade: nothing to round
      const long double r =
          p.curve.radius > 0 ? p.curve.radius : p.curve.arcLength / std::fabs(turn);
      // This is the tangent length R·tan(Δ/2): 2500 × tan(0.02) ≈ 50 m.
      const long double tangent = r * std::tan(std::fabs(turn) / 2);
      const long double x1 = c - tangent * std::cos(a1);
      const long double z1 = z - tangent * std::sin(a1);
      // +1 when the grade rises (a sag), with the centre above; -1 for a crest.
      const long double side = turn > 0 ? 1 : -1;
      shape.radius = r;
      shape.side = side;
      shape.centreX = x1 - side * r * std::sin(a1);
      shape.centreZ = z1 + side * r * std::cos(a1);
      f.start = static_cast<double>(x1);
      f.end = static_cast<double>(c + tangent * std::cos(a2));
      f.startElevation = static_cast<double>(z1);
      f.endElevation = static_cast<double>(z + tangent * std::sin(a2));
      f.radius = static_cast<double>(r);
      if (g1 * g2 < 0) {
        // The circle's lowest (sag) or highest (crest) point lies straight below or above its
        // centre.
        f.turningPoint = GradePoint{static_cast<double>(shape.centreX),
                                    static_cast<double>(shape.centreZ - side * r)};
      }
    }
    from[static_cast<std::size_t>(i)] = f.start;
    to[static_cast<std::size_t>(i)] = f.end;
    curveOf_[static_cast<std::size_t>(i)] = static_cast<int>(curves_.size());
    curves_.push_back(f);
    circles_.push_back(shape);
    // The mid-ordinate from the curve itself, so both kinds say the same.
    curves_.back().midOrdinate = static_cast<double>(CurveElevation(curves_.back(), c) - z);
  }

  // A later extent that starts before an earlier one ends: neither is the
  // grade line there. Extents start at most `longestIn` before their PVI,
  // so the search for each earlier PVI stops there.
  long double longestIn = 0;
  for (int j = 0; j < n; ++j) {
    longestIn = std::max(longestIn, at(j).chainage - from[static_cast<std::size_t>(j)]);
  }
  const long double first = startChainage();
  const long double last = endChainage();
  for (int i = 0; i < n; ++i) {
    // PVI j's extent starts no earlier than its chainage minus longestIn, so once that passes i's
    // end, no later PVI can overlap i.
    for (int j = i + 1; j < n && at(j).chainage - longestIn < to[static_cast<std::size_t>(i)];
         ++j) {
      // Clamped to the line's ends, so curve parts beyond them count for nothing.
      const long double lo = std::max(from[static_cast<std::size_t>(j)], first);
      const long double hi = std::min(to[static_cast<std::size_t>(i)], last);
      // Curves that merely touch, within kCurveTouchTolerance, make no overlap.
      if (hi - lo > kCurveTouchTolerance) {
        overlaps_.push_back({static_cast<double>(lo), static_cast<double>(hi), i, j});
      }
    }
  }
  // Sorted by start so that InOverlap can stop at the first overlap past x.
  std::sort(overlaps_.begin(), overlaps_.end(),
            [](const CurveOverlap& a, const CurveOverlap& b) { return a.from < b.from; });
}

long double GradeLine::CurveElevation(const VerticalCurveFacts& c, long double x) const {
  const Pvi& p = pvis_[static_cast<std::size_t>(c.pvi)];
  if (c.kind == VerticalCurveKind::Circle) {
    const CircleShape& s =
        circles_[static_cast<std::size_t>(curveOf_[static_cast<std::size_t>(c.pvi)])];
    const long double dx = x - s.centreX;
    // The max keeps the root real when rounding puts x a hair beyond the circle. `side` picks the
    // lower half for a sag and the upper half for a crest.
    return s.centreZ - s.side * std::sqrt(std::max(0.0L, s.radius * s.radius - dx * dx));
  }
  const long double g1 = grades_[static_cast<std::size_t>(c.pvi - 1)];
  const long double g2 = grades_[static_cast<std::size_t>(c.pvi)];
  const long double l1 = p.curve.lengthIn;
  const long double l2 = p.curve.lengthOut;
  const long double e = c.midOrdinate;
  const long double pc = p.chainage;
  // Before the PVI the incoming half applies: the g1 tangent plus e·(u/l1)², which reaches e at u
  // = l1.
  if (x <= pc) {
    const long double u = x - (pc - l1);
    return p.elevation - g1 * (pc - x) + e * (u / l1) * (u / l1);
  }
  const long double v = pc + l2 - x;
  return p.elevation + g2 * (x - pc) + e * (v / l2) * (v / l2);
}

bool GradeLine::InOverlap(long double x) const {
  for (const CurveOverlap& o : overlaps_) {
    if (o.from > x) break;
    if (x <= o.to) return true;
  }
  return false;
}

GradeLine::Part GradeLine::PartAt(long double x) const {
  // The tangent k holds x; outside every overlap at most one curve claims
  // it, and only the curves of its two PVIs can.
  const auto after = std::upper_bound(pvis_.begin(), pvis_.end(), x,
                                      [](long double c, const Pvi& p) { return c < p.chainage; });
  // The clamp puts x at the last PVI on the last tangent. For example, with PVIs at 0, 100 and 200
  // and x = 200, upper_bound gives 3, so 3 - 1 = 2, clamped to 1.
  const int k = std::clamp(static_cast<int>(after - pvis_.begin()) - 1, 0,
                           static_cast<int>(pvis_.size()) - 2);
  for (const int i : {k, k + 1}) {
    const int c = curveOf_[static_cast<std::size_t>(i)];
    if (c < 0) continue;
    const VerticalCurveFacts& f = curves_[static_cast<std::size_t>(c)];
    if (x >= f.start && x <= f.end) return {c, k};
  }
  return {-1, k};
}

long double GradeLine::ElevationOn(Part part, long double x) const {
  if (part.curve >= 0) return CurveElevation(curves_[static_cast<std::size_t>(part.curve)], x);
  const Pvi& p = pvis_[static_cast<std::size_t>(part.tangent)];
  return p.elevation + grades_[static_cast<std::size_t>(part.tangent)] * (x - p.chainage);
}

GradeElevation GradeLine::ElevationAt(double chainage) const {
  const long double x = chainage;
  // The negated test also sends NaN to OutsideLine.
  if (!(x >= startChainage() && x <= endChainage())) return {GradeStatus::OutsideLine, 0};
  // Tested before PartAt, which relies on at most one curve claiming x.
  if (InOverlap(x)) return {GradeStatus::CurvesOverlap, 0};
  return {GradeStatus::Defined, static_cast<double>(ElevationOn(PartAt(x), x))};
}

long double GradeLine::Bending(Part part, long double x) const {
  if (part.curve < 0) return 0;
  const VerticalCurveFacts& f = curves_[static_cast<std::size_t>(part.curve)];
  const Pvi& p = pvis_[static_cast<std::size_t>(f.pvi)];
  if (f.kind == VerticalCurveKind::Circle) {
    // z'' = 1 / (R·cos³ of the slope angle), largest at the steeper end.
    const long double steepest = std::max(std::fabs(std::atan(f.gradeIn / 100.0L)),
                                          std::fabs(std::atan(f.gradeOut / 100.0L)));
    const long double cosine = std::cos(steepest);
    return 1 / (f.radius * cosine * cosine * cosine);
  }
  const long double l = x <= p.chainage ? p.curve.lengthIn : p.curve.lengthOut;
  // z'' = 2e/l², constant on each half. For example, e = 0.5 and l = 50 give 0.0004.
  return std::fabs(2 * static_cast<long double>(f.midOrdinate)) / (l * l);
}

std::vector<std::vector<GradePoint>> GradeLine::Chords(double tolerance) const {
  if (!(std::isfinite(tolerance) && tolerance > 0)) {
    throw std::invalid_argument("the chord tolerance must be a positive number");
  }
  const long double first = startChainage(), last = endChainage();
  // Every place where the line changes its form or its definition: the
  // PVIs (vertices, and the two halves of a parabola), the curves' ends.
  std::vector<long double> cuts;
  for (const Pvi& p : pvis_) cuts.push_back(p.chainage);
  for (const VerticalCurveFacts& f : curves_) {
    cuts.push_back(std::clamp(static_cast<long double>(f.start), first, last));
    cuts.push_back(std::clamp(static_cast<long double>(f.end), first, last));
  }
  for (const CurveOverlap& o : overlaps_) {
    cuts.push_back(o.from);
    cuts.push_back(o.to);
  }
  std::sort(cuts.begin(), cuts.end());
  // Duplicates go so that no stretch has zero length.
  cuts.erase(std::unique(cuts.begin(), cuts.end()), cuts.end());

  std::vector<std::vector<GradePoint>> pieces;
  std::vector<GradePoint> piece;
  auto point = [](long double x, long double z) {
    return GradePoint{static_cast<double>(x), static_cast<double>(z)};
  };
  for (std::size_t i = 0; i + 1 < cuts.size(); ++i) {
    const long double a = cuts[i], b = cuts[i + 1];
    const long double middle = (a + b) / 2;
    // A stretch inside an overlap ends the current piece, which is kept only if it has at least
    // two points.
    if (InOverlap(middle)) {
      if (piece.size() > 1) pieces.push_back(std::move(piece));
      piece.clear();
      continue;
    }
    const Part part = PartAt(middle);
    // A chord of horizontal length h strays at most z''·h²/8 from the curve.
    const long double bending = Bending(part, middle);
    long double chords = 1;
    if (bending > 0) {
      // The longest chord allowed is √(8·tol/z''). For example, tolerance 0.001 and bending 0.0004
      // give √20 ≈ 4.47 m, so a 50 m stretch takes ceil(11.18) = 12 chords.
      chords = std::ceil((b - a) / std::sqrt(8 * tolerance / bending));
      chords = std::clamp(chords, 1.0L, static_cast<long double>(kMaxChordsPerStretch));
    }
    const long n = static_cast<long>(chords);
    // Only a new piece gets a start point; later stretches reuse the previous stretch's end at a.
    if (piece.empty()) piece.push_back(point(a, ElevationOn(part, a)));
    for (long k = 1; k <= n; ++k) {
      // The last point is set to exactly b so that rounding cannot leave a gap to the next
      // stretch.
      const long double x = k == n ? b : a + (b - a) * static_cast<long double>(k) / chords;
      piece.push_back(point(x, ElevationOn(part, x)));
    }
  }
  if (piece.size() > 1) pieces.push_back(std::move(piece));
  return pieces;
}

double GradeLine::TangentGrade(int k) const {
  // .at throws std::out_of_range for a k outside 0..size - 2.
  return static_cast<double>(grades_.at(static_cast<std::size_t>(k)) * 100);
}

}  // namespace perfil
