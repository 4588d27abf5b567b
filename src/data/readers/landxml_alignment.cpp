#include "data/readers/landxml_alignment.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <numbers>
#include <stdexcept>

#include "data/text/chainage_text.h"

namespace perfil {
namespace {

using LD = long double;
constexpr LD kPi = std::numbers::pi_v<long double>;

/// Elements further apart than this do not join.
constexpr LD kJoinTolerance = 0.001L;
/// Stations nearer than this to one already placed are the same station.
constexpr LD kSameStation = 0.0005L;
static_assert(kTwinStationTolerance > kSameStation);

std::string Metres(LD v) {
  char buf[32];
  return std::string(buf, std::to_chars(buf, buf + sizeof buf, static_cast<double>(v),
                                        std::chars_format::fixed, 3)
                              .ptr);
}

std::string AtLine(const AlignmentElement& e) {
  return e.line > 0 ? " (line " + std::to_string(e.line) + ")" : std::string();
}

LD Distance(PlanPoint a, PlanPoint b) { return std::hypot(a.x - b.x, a.y - b.y); }

/// A clothoid from its start, heading along +x: the position after `s`.
PlanPoint ClothoidLocal(LD k0, LD k1, LD length, LD s) {
  // Gauss-Legendre, five nodes, on pieces short enough for the turn.
  static constexpr LD kNode[5] = {0.0L, -0.5384693101056830910L, 0.5384693101056830910L,
                                  -0.9061798459386639928L, 0.9061798459386639928L};
  static constexpr LD kWeight[5] = {0.5688888888888888889L, 0.4786286704993664680L,
                                    0.4786286704993664680L, 0.2369268850561890875L,
                                    0.2369268850561890875L};
  // Pieces of at most a tenth of a radian of turn; a spiral that turns
  // thousands of times is not a road's, and gets no more than the cap.
  const LD turn = (std::fabs(k0) + std::fabs(k1)) * s;
  const int pieces = turn < 1e4L ? std::max(4, static_cast<int>(std::ceil(turn * 10))) : 100000;
  const LD h = s / pieces;
  PlanPoint p;
  for (int i = 0; i < pieces; ++i) {
    const LD mid = (i + 0.5L) * h;
    for (int k = 0; k < 5; ++k) {
      const LD t = mid + kNode[k] * h / 2;
      const LD theta = k0 * t + (k1 - k0) * t * t / (2 * length);
      p.x += kWeight[k] * h / 2 * std::cos(theta);
      p.y += kWeight[k] * h / 2 * std::sin(theta);
    }
  }
  return p;
}

/// An element with what placing points on it needs.
struct Placed {
  const AlignmentElement* e;
  LD from;  ///< distance along the alignment of its start
  LD startAngle = 0;  ///< Curve: direction from the centre to the start
  LD a = 1, b = 0;    ///< Spiral: the turn and scale from its own frame
};

PlanPoint PointAt(const Placed& p, LD s) {
  const AlignmentElement& e = *p.e;
  if (s <= 0) return e.start;
  if (s >= e.length) return e.end;
  const LD f = s / e.length;
  switch (e.kind) {
    case AlignmentElement::Kind::Line:
      return {e.start.x + (e.end.x - e.start.x) * f, e.start.y + (e.end.y - e.start.y) * f};
    case AlignmentElement::Kind::Curve: {
      const LD angle = p.startAngle + e.delta * f;
      return {e.centre.x + e.radius * std::cos(angle), e.centre.y + e.radius * std::sin(angle)};
    }
    case AlignmentElement::Kind::Spiral: {
      const PlanPoint q = ClothoidLocal(e.startCurvature, e.endCurvature, e.length, s);
      return {e.start.x + p.a * q.x - p.b * q.y, e.start.y + p.b * q.x + p.a * q.y};
    }
  }
  return e.start;
}

TravelDirection DirectionAt(const Placed& p, LD s) {
  const AlignmentElement& e = *p.e;
  s = std::clamp(s, LD{0}, e.length);
  switch (e.kind) {
    case AlignmentElement::Kind::Line:
      // From the coordinates as the line's points hold them (doubles), so a
      // polyline's directions are its chords' to the last bit.
      return {static_cast<LD>(static_cast<double>(e.end.x)) - static_cast<double>(e.start.x),
              static_cast<LD>(static_cast<double>(e.end.y)) - static_cast<double>(e.start.y)};
    case AlignmentElement::Kind::Curve: {
      // Square to the radius, turning the arc's way.
      const LD angle = p.startAngle + e.delta * (s / e.length);
      const LD turn = e.delta > 0 ? 1 : -1;
      return {-turn * std::sin(angle), turn * std::cos(angle)};
    }
    case AlignmentElement::Kind::Spiral: {
      // The clothoid's heading in its own frame, turned as its points are.
      const LD theta = e.startCurvature * s + (e.endCurvature - e.startCurvature) * s * s / (2 * e.length);
      const LD c = std::cos(theta), sn = std::sin(theta);
      return {p.a * c - p.b * sn, p.b * c + p.a * sn};
    }
  }
  return {};
}

Placed Place(const AlignmentElement& e, LD from) {
  Placed p{&e, from};
  if (!(e.length > 0)) {
    throw std::invalid_argument("an element of no length" + AtLine(e));
  }
  if (e.kind == AlignmentElement::Kind::Curve) {
    p.startAngle = std::atan2(e.start.y - e.centre.y, e.start.x - e.centre.x);
  } else if (e.kind == AlignmentElement::Kind::Spiral) {
    // The turn and scale that carry the spiral's own end onto the file's End.
    const PlanPoint q = ClothoidLocal(e.startCurvature, e.endCurvature, e.length, e.length);
    const LD dx = e.end.x - e.start.x, dy = e.end.y - e.start.y;
    const LD qq = q.x * q.x + q.y * q.y;
    p.a = (dx * q.x + dy * q.y) / qq;
    p.b = (dy * q.x - dx * q.y) / qq;
    const LD scale = std::hypot(p.a, p.b);
    if (!(std::fabs(scale - 1) * e.length <= std::max(kJoinTolerance, e.length * 1e-4L))) {
      throw std::invalid_argument("a spiral whose length and radii do not lead from its Start to "
                                  "its End (" + Metres(Distance(e.start, e.end)) +
                                  " m apart, the spiral spans " + Metres(std::sqrt(qq)) + " m)" +
                                  AtLine(e));
    }
  }
  return p;
}

struct Mark {
  LD d;           ///< distance along the alignment
  int rank;       ///< 0 element end, 1 equation, 2 interval: the first kept of equals
  std::string label;
};

}  // namespace

long double BulgeOfAngle(long double delta) { return std::tan(delta / 4); }

TravelDirection ElementDirection(const AlignmentElement& e, long double s) {
  return DirectionAt(Place(e, 0), s);
}

long double ArcAngle(PlanPoint centre, PlanPoint start, PlanPoint end, bool counterclockwise) {
  const LD a1 = std::atan2(start.y - centre.y, start.x - centre.x);
  const LD a2 = std::atan2(end.y - centre.y, end.x - centre.x);
  LD sweep = counterclockwise ? a2 - a1 : a1 - a2;
  while (sweep <= 0) sweep += 2 * kPi;
  while (sweep > 2 * kPi) sweep -= 2 * kPi;
  return counterclockwise ? sweep : -sweep;
}

std::vector<tptLinha> AlignmentPoints(const AlignmentGeometry& g, long double interval,
                                      long double tolerance, std::size_t most,
                                      AlignmentPointsGeometry* geometry) {
  if (g.elements.empty()) throw std::invalid_argument("an alignment without geometry");
  const auto tooMany = [&] {
    return std::invalid_argument("the alignment would have more than " + std::to_string(most) +
                                 " points");
  };
  std::vector<Placed> placed;
  LD total = 0;
  for (std::size_t k = 0; k < g.elements.size(); ++k) {
    const AlignmentElement& e = g.elements[k];
    if (k > 0) {
      const LD gap = Distance(g.elements[k - 1].end, e.start);
      if (gap > kJoinTolerance) {
        throw std::invalid_argument("an element that does not start where the one before ends (" +
                                    Metres(gap) + " m apart)" + AtLine(e));
      }
    }
    placed.push_back(Place(e, total));
    total += e.length;
  }
  // Every station and chord is counted before any is made: lengths from a
  // file may be anything.
  LD estimate = static_cast<LD>(g.elements.size() + g.equations.size()) + 1;
  if (interval > 0) estimate += total / interval + static_cast<LD>(g.equations.size()) + 1;
  for (const AlignmentElement& e : g.elements) {
    if (e.kind == AlignmentElement::Kind::Spiral && tolerance > 0) {
      const LD k = std::max(std::fabs(e.startCurvature), std::fabs(e.endCurvature));
      estimate += e.length * std::sqrt(k / (8 * tolerance)) + estimate;  // one chord more per station
    }
  }
  if (!(estimate <= static_cast<LD>(most))) throw tooMany();

  // The station of a distance along, through the equations.
  const auto stationAt = [&](LD d) { return StationOfInternal(g.equations, g.startStation + d); };

  std::vector<Mark> marks;
  for (std::size_t k = 0; k <= placed.size(); ++k) {
    const LD d = k < placed.size() ? placed[k].from : total;
    std::string name = k < placed.size() ? g.elements[k].startName : std::string();
    if (name.empty() && k > 0) name = g.elements[k - 1].endName;
    marks.push_back(
        {d, 0, name.empty() ? ChainageLabel(stationAt(d), Millimetres::Always) : name});
  }
  // Regions of one station count: between equations.
  std::vector<std::pair<LD, LD>> regions;  // (distance where it starts, station minus internal)
  regions.emplace_back(0, 0);
  for (const StationEquation& q : g.equations) {
    const LD d = q.internal - g.startStation;
    if (d <= 0) {
      regions.front().second = q.ahead - q.internal;
    } else if (d < total) {
      marks.push_back({d, 1, ChainageLabel(q.ahead, Millimetres::Always)});
      regions.emplace_back(d, q.ahead - q.internal);
    }
  }
  if (interval > 0) {
    for (std::size_t r = 0; r < regions.size(); ++r) {
      const LD dFrom = regions[r].first;
      const LD dTo = r + 1 < regions.size() ? regions[r + 1].first : total;
      const LD offset = regions[r].second + g.startStation;  // station = d + offset
      for (LD m = std::ceil((dFrom + offset) / interval);; m += 1) {
        const LD d = m * interval - offset;
        if (d > dTo || (d == dTo && r + 1 < regions.size())) break;
        marks.push_back({d, 2, ChainageLabel(m * interval, Millimetres::Always)});
      }
    }
  }
  std::stable_sort(marks.begin(), marks.end(), [](const Mark& a, const Mark& b) {
    return a.d < b.d || (a.d == b.d && a.rank < b.rank);
  });
  // Of stations that fall together the element end stays, else the first.
  std::vector<Mark> together;
  for (Mark& m : marks) {
    if (!together.empty() && m.d - together.back().d < kSameStation) {
      if (m.rank < together.back().rank) together.back() = std::move(m);
      continue;
    }
    together.push_back(std::move(m));
  }
  // An interval station a few millimetres from a point the file names (an
  // element end rounded in the file, an equation) is that point: one row,
  // one section, one label, the file's.
  std::vector<Mark> kept;
  for (std::size_t i = 0; i < together.size(); ++i) {
    const Mark& m = together[i];
    const bool twin =
        m.rank == 2 &&
        ((i > 0 && together[i - 1].rank < 2 && m.d - together[i - 1].d < kTwinStationTolerance) ||
         (i + 1 < together.size() && together[i + 1].rank < 2 &&
          together[i + 1].d - m.d < kTwinStationTolerance));
    if (!twin) kept.push_back(std::move(together[i]));
  }
  if (geometry != nullptr) geometry->assign(1, AlignmentPointGeometry{});
  // What the geometry says of the point just made, at `s` along element k.
  const auto note = [&](std::size_t k, LD s, bool station, bool arriving, bool spiralChord) {
    if (geometry == nullptr) return;
    AlignmentPointGeometry at;
    at.station = station;
    at.spiralChord = spiralChord;
    at.along = placed[k].from + s;
    at.out = DirectionAt(placed[k], s);
    // Where two elements meet, the road arrives along the one before.
    at.in = arriving && k > 0 ? DirectionAt(placed[k - 1], placed[k - 1].e->length) : at.out;
    geometry->push_back(at);
  };

  std::vector<tptLinha> points;
  std::size_t k = 0;  // the element the current mark starts a piece of
  for (std::size_t i = 0; i < kept.size(); ++i) {
    while (k + 1 < placed.size() && placed[k + 1].from <= kept[i].d + kSameStation / 2) ++k;
    const Placed& el = placed[k];
    const AlignmentElement& e = *el.e;
    const bool lastMark = i + 1 == kept.size();
    LD sA = kept[i].d - el.from;
    if (lastMark) sA = e.length;
    if (std::fabs(sA) < kSameStation / 2) sA = 0;
    tptLinha p;
    const PlanPoint at = PointAt(el, sA);
    p.x = static_cast<double>(at.x);
    p.y = static_cast<double>(at.y);
    p.flag = 1;
    p.label = kept[i].label;
    // The piece to the next point is a chord of the spiral (none after the last).
    note(k, sA, true, sA == 0, !lastMark && e.kind == AlignmentElement::Kind::Spiral);
    if (lastMark) {
      points.push_back(std::move(p));
      break;
    }
    // The piece to the next mark stays within this element.
    LD sB = kept[i + 1].d - el.from;
    if (sB > e.length - kSameStation / 2) sB = e.length;
    if (e.kind == AlignmentElement::Kind::Curve) {
      p.bulge = BulgeOfAngle(e.delta * ((sB - sA) / e.length));
    }
    points.push_back(std::move(p));
    if (e.kind == AlignmentElement::Kind::Spiral && tolerance > 0) {
      const LD curvature = std::max(
          std::fabs(e.startCurvature + (e.endCurvature - e.startCurvature) * sA / e.length),
          std::fabs(e.startCurvature + (e.endCurvature - e.startCurvature) * sB / e.length));
      // A chord c off an arc of curvature k by at most k c^2 / 8.
      const auto chords = static_cast<long>(
          std::max(1.0L, std::ceil((sB - sA) * std::sqrt(curvature / (8 * tolerance)))));
      for (long j = 1; j < chords; ++j) {
        tptLinha q;
        const LD s = sA + (sB - sA) * j / chords;
        const PlanPoint c = PointAt(el, s);
        q.x = static_cast<double>(c.x);
        q.y = static_cast<double>(c.y);
        points.push_back(std::move(q));
        note(k, s, false, false, true);
      }
    }
  }
  return points;
}

long double StationOfInternal(std::span<const StationEquation> equations, long double internal) {
  LD station = internal;
  for (const StationEquation& q : equations) {
    if (q.internal <= internal) station = q.ahead + (internal - q.internal);
  }
  return station;
}

long double InternalOfStation(std::span<const StationEquation> equations, long double station,
                              std::size_t& stretch, long double after) {
  // Stretch k runs from equation k - 1 (none: from the start) to equation k
  // (none: on to the end); its station less internal station is fixed.
  const auto internalIn = [&](std::size_t k) {
    return k == 0 ? station : equations[k - 1].internal + (station - equations[k - 1].ahead);
  };
  const auto holds = [&](std::size_t k, LD internal) {
    // Half a millimetre either side: the file writes stations rounded.
    constexpr LD kSlack = 0.0005L;
    const bool afterStart = k == 0 || internal >= equations[k - 1].internal - kSlack;
    const bool beforeEnd = k == equations.size() || internal <= equations[k].internal + kSlack;
    return afterStart && beforeEnd;
  };
  for (std::size_t k = stretch; k <= equations.size(); ++k) {
    const LD internal = internalIn(k);
    // Where the stretches overlap, the station's first place past `after`.
    if (holds(k, internal) && internal > after) {
      stretch = k;
      return internal;
    }
  }
  return internalIn(std::min(stretch, equations.size()));
}

}  // namespace perfil
