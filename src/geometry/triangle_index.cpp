#include "geometry/triangle_index.h"

#include <algorithm>
#include <bit>
#include <cmath>
#include <iterator>
#include <limits>

#include "geometry/plane_geometry.h"
#include "geometry/trig.h"

namespace perfil {
namespace {

using LD = long double;

// How far from a triangle rounding can make the scans select it.
//
// Plane test: a weight's numerator is the doubled area of (P, two corners),
// computed from coordinate differences with a few roundings of the
// extended type, so its error is at most ~8 u M^2 (u the unit roundoff, M
// the largest distance from P to a corner). A point at distance r outside
// the triangle has one numerator of the wrong sign and size at least
// r q^2 L / 2 (L the longest side, q = |det| / L^2, the sine bound of the
// smallest angle). Rounding cannot flip that sign while r > 64 u L / q^2
// (the padding below) and r < q^2 L / (64 u) (the reach). Triangles for
// which the padding exceeds their size, or the reach falls short of the
// terrain, are kept as candidates of every point.
//
// Crossings of straight pieces: a reported crossing lies, up to the
// rounding of t and u, on both segments; rounding moves it by a few units
// of the extended type times the lengths involved over the sine of the
// angle between piece and side. A relative widening of 1e-7 of the
// terrain's size covers every angle whose sine exceeds ~1e-11; sides more
// nearly parallel than that coincide with the piece's line below the
// spacing of doubles, where the differences and hence the determinants are
// exact and give no crossing.
//
// Arcs: the circle test works with absolute coordinates squared, so its
// error grows with the coordinates' magnitude; see ArcPieceCells.
constexpr double kUnit = static_cast<double>(std::numeric_limits<LD>::epsilon());  // twice the unit roundoff
constexpr double kRelativePad = 1e-7;
constexpr double kCoordinateUlps = 1e-12;  // many units in the last place of a double

// Cells somewhat larger than a triangle keep a few triangles in each; a
// triangle then lands in about four cells (measured: smaller cells make the
// build slower for little gain in the queries).
constexpr double kCellScale = 1.5;
// The grid never has many more cells than triangles, and a terrain of huge
// overlapping triangles makes coarser cells rather than a huge list.
constexpr std::size_t kCellsPerTriangle = 2;
constexpr std::size_t kEntriesPerTriangle = 24;

/// Padded bounding box of one triangle and how its plane test can be trusted.
struct Box {
  double minX, minY, maxX, maxY;
};

struct Footprint {
  Box box;
  bool everywhere = false;  ///< too thin for any padding: a candidate of every point
  double reach = std::numeric_limits<double>::infinity();  ///< where its plane test stays exact
};

// The plane test's rounding bound, 64 u in the notes above: the padding is
// kPlaneRounding L / q^2 and the reach q^2 L / kPlaneRounding.
constexpr double kPlaneRounding = 64 * kUnit;

bool Finite(const TriangleRec& t) {
  return std::isfinite(t.x1) && std::isfinite(t.y1) && std::isfinite(t.x2) &&
         std::isfinite(t.y2) && std::isfinite(t.x3) && std::isfinite(t.y3);
}

/// A triangle's shape in doubles: the plane test's determinant det = a - b
/// (twice the signed area) and the square of the longest side.
struct Shape {
  double a, b, det, longest2;
  /// False when a and b cancel so far that only the extended determinant
  /// tells a thin triangle.
  bool DeterminantClear() const { return std::fabs(det) > 1e-10 * (std::fabs(a) + std::fabs(b)); }
};

[[gnu::always_inline]] inline Shape ShapeOf(const TriangleRec& t) {
  const double a = (t.x2 - t.x1) * (t.y3 - t.y1), b = (t.x3 - t.x1) * (t.y2 - t.y1);
  const auto squared = [](double dx, double dy) { return dx * dx + dy * dy; };
  return {a, b, a - b,
          std::max({squared(t.x2 - t.x1, t.y2 - t.y1), squared(t.x3 - t.x2, t.y3 - t.y2),
                    squared(t.x1 - t.x3, t.y1 - t.y3)})};
}

/// The corners' bounding box widened by `pad` on every side.
[[gnu::always_inline]] inline Box CornerBox(const TriangleRec& t, double pad) {
  return {std::min({t.x1, t.x2, t.x3}) - pad, std::min({t.y1, t.y2, t.y3}) - pad,
          std::max({t.x1, t.x2, t.x3}) + pad, std::max({t.y1, t.y2, t.y3}) + pad};
}

Footprint TriangleFootprint(const TriangleRec& t, double piecePad, double terrainSize) {
  Footprint f{};
  double pad = piecePad;
  // Shape measures need only be close: doubles suffice, with a factor of two
  // to spare in the padding. A determinant of exactly zero in the plane
  // test's own arithmetic means the test skips the triangle.
  const Shape s = ShapeOf(t);
  double det = s.det;
  if (!s.DeterminantClear()) {
    det = static_cast<double>((LD{t.x2} - t.x1) * (LD{t.y3} - t.y1) -
                              (LD{t.x3} - t.x1) * (LD{t.y2} - t.y1));
  }
  if (det != 0) {
    const double longest = std::sqrt(s.longest2);
    const double q = std::fabs(det) / s.longest2;
    const double planePad = kPlaneRounding * longest / (q * q);
    f.reach = q * q * longest / kPlaneRounding;
    if (!(planePad <= longest) || !(f.reach >= 4 * terrainSize)) {
      f.everywhere = true;
    } else {
      pad = std::max(pad, planePad * 2);
    }
  }
  f.box = CornerBox(t, pad);
  return f;
}

/// TriangleFootprint for the common triangle, without its square root and
/// divisions: false when the triangle is not plainly well shaped (then
/// TriangleFootprint must judge it). When true, the box is exactly
/// TriangleFootprint's, the triangle is not thin, and `reachKey` grows with
/// its reach (reach squared times a constant), so the smallest reach of
/// many can be found by the key.
[[gnu::always_inline]] inline bool PlainFootprint(const TriangleRec& t, double piecePad,
                                                  double terrainSize, Box& box, double& reachKey) {
  const Shape s = ShapeOf(t);
  if (!s.DeterminantClear()) return false;
  const double longest2 = s.longest2;
  // Where the powers below stay far from overflow and underflow.
  if (!(longest2 > 1e-50 && longest2 < 1e50)) return false;
  // With q = |det| / L^2 and L the longest side, TriangleFootprint's tests
  // squared: planePad <= L is q^2 >= 64u; reach >= 4T is
  // q^4 L^2 >= (256 u T)^2; 2 planePad <= piecePad is
  // (128 u)^2 L^2 <= piecePad^2 q^4. Each must hold with room to spare
  // for the rounding of either form.
  constexpr double kSpare = 1 + 1e-9;
  const double det2 = s.det * s.det, det4 = det2 * det2;
  const double l4 = longest2 * longest2, l10 = l4 * l4 * longest2;
  const double bigReach = 4 * kPlaneRounding * terrainSize;
  if (!(det2 >= kPlaneRounding * l4 * kSpare)) return false;
  if (!(det4 * longest2 >= bigReach * bigReach * l4 * l4 * kSpare)) return false;
  if (!((2 * kPlaneRounding) * (2 * kPlaneRounding) * l10 * kSpare <=
        piecePad * piecePad * det4)) {
    return false;
  }
  box = CornerBox(t, piecePad);
  reachKey = det4 / (l4 * longest2);
  return true;
}

/// The padded box of TriangleFootprint, by the shorter way where it can.
Box FootprintBox(const TriangleRec& t, double piecePad, double terrainSize) {
  Box box;
  double key = 0;
  if (PlainFootprint(t, piecePad, terrainSize, box, key)) return box;
  return TriangleFootprint(t, piecePad, terrainSize).box;
}

double AbsMax(double a, double b) { return std::max(std::fabs(a), std::fabs(b)); }

}  // namespace

// Build's steps, in order: Extent (the frame of the grid), then ChooseGrid
// and CountPass, again with larger cells while the lists would grow too
// long; LeastReach (how far from the terrain the index can be trusted);
// Fill (the lists).
struct TriangleIndex::Builder {
  Builder(std::span<const TriangleRec> all, std::size_t triangleCount, const IndexArea* where,
          TriangleIndex& index)
      : triangles(all), n(triangleCount), area(where), g(index) {}

  std::span<const TriangleRec> triangles;
  std::size_t n;
  const IndexArea* area;
  TriangleIndex& g;

  double terrainSize = 0;
  std::size_t maxCells = 0, maxEntries = 0;
  // What the first counting pass finds besides the counts: the smallest
  // reach of the triangles TriangleFootprint judged, and the well-shaped
  // triangle of the smallest reach by PlainFootprint's key.
  double reach = std::numeric_limits<double>::infinity();
  double leastReachKey = std::numeric_limits<double>::infinity();
  std::size_t leastReachTriangle = 0;
  // With an area, the triangles that reach it, in file order; without one
  // the fill passes over every triangle instead.
  std::vector<std::int32_t> inArea;

  bool Extent();
  double FirstCellSize() const;
  void ChooseGrid(double& cell);
  std::size_t CountPass(bool firstPass);
  void LeastReach();
  void Fill();

  template <typename Visit>
  std::size_t ForEachAreaCellOf(const Box& f, Visit&& visit) const;
};

/// The triangles' extent and what follows from it: the grid's origin, the
/// largest coordinate, the widening of piece queries. False when a corner or
/// the extent is not finite: every bound would be meaningless.
bool TriangleIndex::Builder::Extent() {
  double minX = std::numeric_limits<double>::infinity(), minY = minX;
  double maxX = -minX, maxY = -minX, magnitude = 0;
  for (std::size_t j = 1; j <= n; ++j) {
    const TriangleRec& t = triangles[j];
    // Not-a-number and infinite corners make every bound meaningless.
    if (!Finite(t)) return false;
    minX = std::min({minX, t.x1, t.x2, t.x3});
    maxX = std::max({maxX, t.x1, t.x2, t.x3});
    minY = std::min({minY, t.y1, t.y2, t.y3});
    maxY = std::max({maxY, t.y1, t.y2, t.y3});
  }
  magnitude = std::max({AbsMax(minX, maxX), AbsMax(minY, maxY)});

  g.x0_ = minX, g.y0_ = minY;
  g.width_ = maxX - minX, g.height_ = maxY - minY;
  g.magnitude_ = magnitude;
  g.piecePad_ = kRelativePad * (g.width_ + g.height_) + kCoordinateUlps * magnitude +
                std::numeric_limits<double>::min();
  if (!std::isfinite(g.width_ + g.height_)) return false;
  terrainSize = g.width_ + g.height_;
  return true;
}

/// A cell of kCellScale times the side of the average triangle.
double TriangleIndex::Builder::FirstCellSize() const {
  const double extentArea = g.width_ * g.height_;
  double cell = extentArea > 0 ? std::sqrt(extentArea / static_cast<double>(n)) * kCellScale
                               : std::max(g.width_, g.height_) / static_cast<double>(n);
  if (!(cell > 0) || !std::isfinite(cell)) cell = 1;
  return cell;
}

/// The grid of `cell` (made coarser while it would have too many cells), its
/// area marked and its counts cleared.
void TriangleIndex::Builder::ChooseGrid(double& cell) {
  for (;;) {
    const double columns = std::floor(g.width_ / cell) + 1;
    const double rows = std::floor(g.height_ / cell) + 1;
    if (columns * rows > static_cast<double>(maxCells)) {
      cell *= 1.5;
      continue;
    }
    g.columns_ = static_cast<int>(columns), g.rows_ = static_cast<int>(rows);
    g.cellSize_ = cell, g.inverseCellSize_ = 1 / cell;
    break;
  }
  const std::size_t areaCells = g.SetArea(area);
  g.offsets_.assign(areaCells + 1, 0);
  inArea.clear();
  g.indexed_ = 0;
}

/// Counts each area cell's triangles into offsets_; returns the entries, or
/// more than maxEntries as soon as the lists are too long. The first pass
/// also finds the thin triangles and the reach, and so goes through every
/// triangle even when the cells turn out too small.
std::size_t TriangleIndex::Builder::CountPass(bool firstPass) {
  auto& counts = g.offsets_;
  std::size_t entries = 0;
  for (std::size_t j = 1; j <= n && (firstPass || entries <= maxEntries); ++j) {
    Box box;
    double key = 0;
    if (PlainFootprint(triangles[j], g.piecePad_, terrainSize, box, key)) {
      if (firstPass && key < leastReachKey) leastReachKey = key, leastReachTriangle = j;
    } else {
      const Footprint f = TriangleFootprint(triangles[j], g.piecePad_, terrainSize);
      box = f.box;
      if (firstPass) {
        if (f.everywhere) {
          g.everywhere_.push_back(static_cast<std::int32_t>(j));
        } else {
          reach = std::min(reach, f.reach);
        }
      }
    }
    if (entries > maxEntries) continue;
    if (area != nullptr && g.SurelyOutsideArea(box.minX, box.minY, box.maxX, box.maxY)) continue;
    const std::size_t added = ForEachAreaCellOf(box, [&](std::size_t k) { ++counts[k]; });
    if (added == 0) continue;
    entries += added;
    ++g.indexed_;
    if (area != nullptr) inArea.push_back(static_cast<std::int32_t>(j));
  }
  return entries;
}

void TriangleIndex::Builder::LeastReach() {
  if (leastReachTriangle != 0) {
    // Near ties of the key may hide a reach smaller by a rounding: a
    // sliver less is kept.
    const double least =
        TriangleFootprint(triangles[leastReachTriangle], g.piecePad_, terrainSize).reach;
    reach = std::min(reach, least * (1 - 1e-9));
  }
  // A point this far from the extent is still at most reach from every triangle.
  g.trustedReach_ = reach - 2 * terrainSize;
}

void TriangleIndex::Builder::Fill() {
  // counts[k] becomes the end of list k; filling from the last triangle to
  // the first moves it back to the list's start, and leaves every list
  // ascending without sorting. counts[areaCells] stays the total.
  auto& counts = g.offsets_;
  for (std::size_t c = 1; c < counts.size(); ++c) counts[c] += counts[c - 1];
  g.entries_.resize(counts.back());
  const auto fill = [&](std::size_t j) {
    ForEachAreaCellOf(FootprintBox(triangles[j], g.piecePad_, terrainSize),
                      [&](std::size_t k) { g.entries_[--counts[k]] = static_cast<std::int32_t>(j); });
  };
  if (area != nullptr) {
    for (auto j = inArea.rbegin(); j != inArea.rend(); ++j) fill(static_cast<std::size_t>(*j));
  } else {
    for (std::size_t j = n; j >= 1; --j) fill(j);
  }
}

// Calls visit(list number) for each area cell of the box; returns how many.
// The boxes are computed again in each pass rather than kept: on millions
// of triangles a kept copy would cost more memory than the terrain's
// index, and more time in fresh memory than the arithmetic does.
template <typename Visit>
std::size_t TriangleIndex::Builder::ForEachAreaCellOf(const Box& f, Visit&& visit) const {
  const int c0 = g.Column(f.minX), c1 = g.Column(f.maxX);
  const int r0 = g.Row(f.minY), r1 = g.Row(f.maxY);
  std::size_t visited = 0;
  for (int r = r0; r <= r1; ++r) {
    const std::size_t first = g.CellNumber(c0, r), last = g.CellNumber(c1, r);
    std::size_t list = 0;
    bool listKnown = false;
    for (std::size_t k = first; k <= last; ++k) {
      if (!g.InArea(k)) continue;
      // The area cells of one row have consecutive list numbers.
      if (!listKnown) list = g.ListNumber(k), listKnown = true;
      visit(list++);
      ++visited;
    }
  }
  return visited;
}

std::shared_ptr<const TriangleIndex> TriangleIndex::Build(std::span<const TriangleRec> triangles,
                                                          std::int32_t count,
                                                          std::uint64_t terrainGeneration,
                                                          const IndexArea* area) {
  if (count <= 0 || static_cast<std::size_t>(count) >= triangles.size()) return nullptr;
  const auto n = static_cast<std::size_t>(count);
  auto index = std::shared_ptr<TriangleIndex>(new TriangleIndex());
  index->count_ = count;
  index->generation_ = terrainGeneration;

  Builder b(triangles, n, area, *index);
  if (!b.Extent()) return nullptr;
  b.maxCells = kCellsPerTriangle * n + 16;
  b.maxEntries = kEntriesPerTriangle * n + 1024;
  double cell = b.FirstCellSize();
  for (bool firstPass = true;; firstPass = false) {
    b.ChooseGrid(cell);
    if (b.CountPass(firstPass) <= b.maxEntries) break;
    cell *= 2;
  }
  b.LeastReach();
  b.Fill();
  return index;
}

std::size_t TriangleIndex::SetArea(const IndexArea* area) {
  const std::size_t cells = cellCount();
  const std::size_t words = (cells + 63) / 64;
  area_.assign(words, area == nullptr ? ~std::uint64_t{0} : 0);
  if (area != nullptr) MarkArea(*area);
  // No cell beyond the grid.
  if (cells % 64 != 0) area_.back() &= (std::uint64_t{1} << (cells % 64)) - 1;
  areaBefore_.resize(words);
  std::size_t before = 0;
  for (std::size_t i = 0; i < words; ++i) {
    areaBefore_[i] = static_cast<std::uint32_t>(before);
    before += static_cast<std::size_t>(std::popcount(area_[i]));
  }
  return before;
}

void TriangleIndex::MarkCells(int column0, int column1, int row) {
  for (std::size_t k = CellNumber(column0, row), last = CellNumber(column1, row); k <= last;) {
    // A word at a time where the range covers it whole.
    if (k % 64 == 0 && last - k >= 63) {
      area_[k >> 6] = ~std::uint64_t{0};
      k += 64;
    } else {
      area_[k >> 6] |= std::uint64_t{1} << (k & 63);
      ++k;
    }
  }
}

void TriangleIndex::MarkArea(const IndexArea& area) {
  const auto mark = [this](int c0, int c1, int r) { MarkCells(c0, c1, r); };
  const std::span<const tptLinha> line = area.line;
  for (const tptLinha& p : line) {
    if (std::isfinite(p.x) && std::isfinite(p.y)) MarkCells(Column(p.x), Column(p.x), Row(p.y));
  }
  for (std::size_t k = 1; k < line.size(); ++k) {
    const tptLinha& p = line[k - 1];
    const tptLinha& q = line[k];
    // A piece whose query scans every triangle needs no cells.
    if (!std::isfinite(p.x) || !std::isfinite(p.y) || !std::isfinite(q.x) || !std::isfinite(q.y)) {
      continue;
    }
    if (p.bulge == 0) {
      StraightPieceCells(p, q, mark);
    } else {
      ArcPieceCells(p, q, mark);
    }
  }
  for (const PlanSquare& s : area.squares) {
    if (!std::isfinite(s.x) || !std::isfinite(s.y) || !(s.halfSide >= 0)) continue;
    // Whatever a query of a point or piece inside the square widens it by
    // (a piece there is shorter than 3 half sides), and a little more.
    const double h = s.halfSide;
    const double m = std::max(std::fabs(s.x), std::fabs(s.y)) + h;
    const double pad = piecePad_ + kRelativePad * 3 * h + 2 * kCoordinateUlps * m + 1e-9 * h +
                       cellSize_ * 1e-6;
    const int c0 = Column(s.x - h - pad), c1 = Column(s.x + h + pad);
    for (int r = Row(s.y - h - pad), r1 = Row(s.y + h + pad); r <= r1; ++r) MarkCells(c0, c1, r);
  }
}

bool TriangleIndex::SurelyOutsideArea(double minX, double minY, double maxX, double maxY) const {
  // Most boxes meet at most two columns and two rows: their four corner
  // cells are tested without a loop (a loop's varying length costs more in
  // mispredicted branches than the tests themselves).
  const int c0 = Column(minX), c1 = Column(maxX);
  const int r0 = Row(minY), r1 = Row(maxY);
  if (c1 - c0 > 1 || r1 - r0 > 1) return false;
  const auto bit = [this](std::size_t cell) { return (area_[cell >> 6] >> (cell & 63)) & 1; };
  return (bit(CellNumber(c0, r0)) | bit(CellNumber(c1, r0)) | bit(CellNumber(c0, r1)) |
          bit(CellNumber(c1, r1))) == 0;
}

bool TriangleIndex::AllInArea(std::size_t first, std::size_t last) const {
  for (std::size_t k = first; k <= last; ++k) {
    if (!InArea(k)) return false;
  }
  return true;
}

std::size_t TriangleIndex::ListNumber(std::size_t cell) const {
  const std::uint64_t below = area_[cell >> 6] & ((std::uint64_t{1} << (cell & 63)) - 1);
  return areaBefore_[cell >> 6] + static_cast<std::size_t>(std::popcount(below));
}

TriangleCandidates TriangleIndex::Everything() const {
  wholeScans_.fetch_add(1, std::memory_order_relaxed);
  return {true, {}};
}

std::size_t TriangleIndex::MemoryBytes() const {
  return offsets_.capacity() * sizeof(std::uint32_t) +
         (entries_.capacity() + everywhere_.capacity()) * sizeof(std::int32_t) +
         area_.capacity() * sizeof(std::uint64_t) + areaBefore_.capacity() * sizeof(std::uint32_t) +
         sizeof(*this);
}

// Both cell coordinates are monotone in the coordinate (one subtraction and
// one multiplication, each rounded monotonically, then clamped), so a point
// inside a padded box always lands in a cell that the box was entered in.
int TriangleIndex::Column(double x) const {
  const double v = (x - x0_) * inverseCellSize_;
  if (!(v >= 0)) return 0;
  if (v >= columns_) return columns_ - 1;
  return static_cast<int>(v);
}

int TriangleIndex::Row(double y) const {
  const double v = (y - y0_) * inverseCellSize_;
  if (!(v >= 0)) return 0;
  if (v >= rows_) return rows_ - 1;
  return static_cast<int>(v);
}

TriangleCandidates TriangleIndex::AtPoint(double x, double y,
                                          std::vector<std::int32_t>& scratch) const {
  if (!std::isfinite(x) || !std::isfinite(y)) return Everything();
  const double outX = std::max({x0_ - x, x - (x0_ + width_), 0.0});
  const double outY = std::max({y0_ - y, y - (y0_ + height_), 0.0});
  if (!(std::hypot(outX, outY) <= trustedReach_)) return Everything();
  const std::size_t k = CellNumber(Column(x), Row(y));
  if (!InArea(k)) return Everything();
  const std::size_t list = ListNumber(k);
  const std::span<const std::int32_t> cell{entries_.data() + offsets_[list],
                                           entries_.data() + offsets_[list + 1]};
  if (everywhere_.empty()) return {false, cell};
  scratch.clear();
  std::set_union(cell.begin(), cell.end(), everywhere_.begin(), everywhere_.end(),
                 std::back_inserter(scratch));
  return {false, scratch};
}

// Walks the rows the piece passes; in each, the columns of the piece's part
// in that row, both widened by `pad`. Any point within pad of the piece lies
// in a visited cell.
template <typename Visit>
void TriangleIndex::StraightPieceCells(const tptLinha& p, const tptLinha& q, Visit&& visit) const {
  const double length = std::hypot(q.x - p.x, q.y - p.y);
  const double pad = piecePad_ + kRelativePad * length +
                     kCoordinateUlps * std::max(AbsMax(p.x, q.x), AbsMax(p.y, q.y));
  const double yLow = std::min(p.y, q.y) - pad, yHigh = std::max(p.y, q.y) + pad;
  const int r0 = Row(yLow), r1 = Row(yHigh);
  const double dx = q.x - p.x, dy = q.y - p.y;
  // A row's span is widened by a sliver of a cell against the rounding of
  // the row boundaries.
  const double slack = cellSize_ * 1e-6 + pad;
  for (int r = r0; r <= r1; ++r) {
    double xLow = std::min(p.x, q.x), xHigh = std::max(p.x, q.x);
    if (dy != 0 && r0 != r1) {
      const double rowLow = r == r0 ? yLow : y0_ + r * cellSize_ - slack;
      const double rowHigh = r == r1 ? yHigh : y0_ + (r + 1) * cellSize_ + slack;
      double t0 = std::clamp((rowLow - p.y) / dy, 0.0, 1.0);
      double t1 = std::clamp((rowHigh - p.y) / dy, 0.0, 1.0);
      if (t0 > t1) std::swap(t0, t1);
      const double xa = p.x + t0 * dx, xb = p.x + t1 * dx;
      xLow = std::min(xa, xb), xHigh = std::max(xa, xb);
    }
    visit(Column(xLow - pad), Column(xHigh + pad), r);
  }
}

// The arc's extent: its ends and the axis-extreme points of its circle that
// lie on it, widened by what the circle test's rounding can add. That test
// squares absolute coordinates, so its constant term is off by up to
// ~64 u M^2 (M the coordinates' magnitude); a side that misses the circle
// by less than min(err / 2R, sqrt(err)) may still be reported.
template <typename Visit>
bool TriangleIndex::ArcPieceCells(const tptLinha& p, const tptLinha& q, Visit&& visit) const {
  const ArcPiece arc = MakeArcPiece(p, q, p.bulge);
  if (!arc.hasChord) return true;  // nothing crosses a piece without a chord
  const LD radius = arc.radius;
  const double kx = arc.centre.x, ky = arc.centre.y;
  if (!std::isfinite(kx) || !std::isfinite(ky) || !std::isfinite(static_cast<double>(radius))) {
    return false;
  }
  const LD m = std::max({LD{magnitude_}, LD{AbsMax(kx, ky)}, LD{AbsMax(p.x, p.y)},
                         LD{AbsMax(q.x, q.y)}, radius});
  const LD circleError = 64 * kUnit * m * m + 8 * kUnit * radius * radius;
  const LD miss = radius > 0 ? std::min(circleError / (2 * radius), std::sqrt(circleError))
                             : std::sqrt(circleError);
  const double pad = piecePad_ + static_cast<double>(2 * miss + 1e-9L * radius) +
                     kCoordinateUlps * static_cast<double>(m);

  double minX = std::min(p.x, q.x), maxX = std::max(p.x, q.x);
  double minY = std::min(p.y, q.y), maxY = std::max(p.y, q.y);
  const auto include = [&](LD azimuth) {
    const LD a = azimuth * kPi / 180;
    const double x = static_cast<double>(kx + radius * SinL(a));
    const double y = static_cast<double>(ky + radius * CosL(a));
    minX = std::min(minX, x), maxX = std::max(maxX, x);
    minY = std::min(minY, y), maxY = std::max(maxY, y);
  };
  include(arc.fromAzimuth);
  include(arc.toAzimuth);
  // The arc runs clockwise in azimuth from `from` to `to`; an axis extreme
  // near either end counts as on it.
  const auto clockwiseFrom = [&](LD a) {
    LD d = std::fmod(a - arc.fromAzimuth, LD{360});
    return d < 0 ? d + 360 : d;
  };
  const LD sweep = clockwiseFrom(arc.toAzimuth);
  constexpr LD kTolerance = 1e-6L;  // degrees
  for (const LD axis : {LD{0}, LD{90}, LD{180}, LD{270}}) {
    const LD d = clockwiseFrom(axis);
    if (sweep < kTolerance || d <= sweep + kTolerance || d >= 360 - kTolerance) include(axis);
  }
  if (!std::isfinite(minX + maxX + minY + maxY + pad)) return false;
  const int c0 = Column(minX - pad), c1 = Column(maxX + pad);
  for (int r = Row(minY - pad), r1 = Row(maxY + pad); r <= r1; ++r) visit(c0, c1, r);
  return true;
}

TriangleCandidates TriangleIndex::AlongPiece(const tptLinha& p, const tptLinha& q,
                                             std::vector<std::int32_t>& scratch) const {
  if (!std::isfinite(p.x) || !std::isfinite(p.y) || !std::isfinite(q.x) || !std::isfinite(q.y)) {
    return Everything();
  }
  scratch.clear();
  bool inArea = true;
  const auto add = [&](int column0, int column1, int row) {
    const std::size_t first = CellNumber(column0, row), last = CellNumber(column1, row);
    if (!inArea || !AllInArea(first, last)) {
      inArea = false;
      return;
    }
    // Neighbouring area cells have neighbouring lists.
    const std::size_t list = ListNumber(first);
    scratch.insert(scratch.end(), entries_.begin() + offsets_[list],
                   entries_.begin() + offsets_[list + (last - first) + 1]);
  };
  if (p.bulge == 0) {
    StraightPieceCells(p, q, add);
  } else if (!ArcPieceCells(p, q, add)) {
    return Everything();
  }
  if (!inArea) return Everything();
  // Cells overlap in their triangles and are visited row by row.
  std::sort(scratch.begin(), scratch.end());
  scratch.erase(std::unique(scratch.begin(), scratch.end()), scratch.end());
  return {false, scratch};
}

const TriangleIndex* UsableTriangleIndex(const WorkingData& w) {
  // The count is checked too: a caller that changed it without a new
  // generation still gets a scan rather than a short index.
  return w.triangleIndex && w.triangleIndex->terrainGeneration() == w.terrainGeneration &&
                 w.triangleIndex->triangleCount() == w.TriangleCount
             ? w.triangleIndex.get()
             : nullptr;
}

}  // namespace perfil
