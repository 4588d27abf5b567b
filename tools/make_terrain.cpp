// perfil-make-terrain: writes a terrain exchange file (dtm.tri) of a hilly
// surface with an alignment across it, for examples, tests and benchmarks.
//
// The same options give the same bytes on every machine: the random numbers
// come from our own generator and mapping, points lie on a millimetre lattice
// (so the triangulation's predicates are exact integer arithmetic), and
// elevations are rounded to the millimetre before they are written.
#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <optional>
#include <set>
#include <stdexcept>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "base/version.h"
#include "terrain_files/seeded_random.h"
#include "terrain_files/terrain_file_writer.h"

namespace {

using perfil::SeededRandom;

// ---------------------------------------------------------------------------
// Options

enum class Shape { Mixed, Straight, Arc };
enum class Method { Auto, Delaunay, Grid };

struct Options {
  long triangles = 5000;
  std::uint64_t seed = 1;
  std::string out = "dtm.tri";
  std::optional<int> stations;  // default: until the line has left the terrain
  double stationSpacing = 20;   // metres between consecutive stations
  Shape shape = Shape::Mixed;
  Method method = Method::Auto;
  bool fullPrecision = false;   // every number as printf's %.17g instead of the shortest form
  int landxmlSurfaces = 0;      // > 0: a LandXML file of that many surfaces instead of dtm.tri
};

// Above this many triangles the scattered-point triangulation gives way to the
// jittered grid, which is linear in time.
constexpr long kDelaunayLimit = 20000;

constexpr double kEastingOrigin = 500000.0;    // survey-size coordinates
constexpr double kNorthingOrigin = 7500000.0;
constexpr double kPointSpacingMm = 4000.0;     // mean distance between terrain points

const char* const kUsage =
    "Usage: perfil-make-terrain [options]\n"
    "Writes a dtm.tri: a triangulated hilly surface and an alignment across it.\n"
    "  --triangles N      about N triangles (default 5000); above 20000 a jittered grid\n"
    "  --seed S           random seed (default 1)\n"
    "  --out FILE         output file (default dtm.tri)\n"
    "  --stations K       K stations (default: until the line has left the terrain)\n"
    "  --spacing D        metres between stations (default 20)\n"
    "  --shape SHAPE      mixed (straight, arcs both ways; default), straight, arc\n"
    "  --method METHOD    auto (default), delaunay, grid\n"
    "  --precision P      shortest (default: the shortest text of each value) or full\n"
    "                     (17 significant digits, as most surveying programs write)\n"
    "  --landxml-surfaces K  write LandXML 1.2 instead: the terrain as K surfaces\n"
    "                     (Terreno, then Superficie 2 ... each 1 m above the one\n"
    "                     before, the same triangles) and the line as its Alignment\n"
    "  --version          print the program name and version\n"
    "  -h, --help         show this text\n";

[[noreturn]] void Fail(const std::string& message) { throw std::runtime_error(message); }

template <typename T>
T Number(std::string_view name, std::string_view text) {
  T value{};
  const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
  if (ec != std::errc() || end != text.data() + text.size()) {
    Fail(std::string(name) + ": '" + std::string(text) + "' is not a number");
  }
  return value;
}

Options ParseOptions(int argc, char** argv) {
  Options o;
  for (int i = 1; i < argc; ++i) {
    const std::string_view arg = argv[i];
    if (arg == "--help" || arg == "-h") {
      std::fputs(kUsage, stdout);
      std::exit(0);
    }
    if (arg == "--version") {
      std::fputs(perfil::VersionLine("perfil-make-terrain").c_str(), stdout);
      std::exit(0);
    }
    if (i + 1 >= argc) Fail(std::string(arg) + " needs a value (or unknown option)");
    const std::string_view value = argv[++i];
    if (arg == "--triangles") {
      o.triangles = Number<long>(arg, value);
      if (o.triangles < 2 || o.triangles > 100000000) Fail("--triangles: 2 to 100000000");
    } else if (arg == "--seed") {
      o.seed = Number<std::uint64_t>(arg, value);
    } else if (arg == "--out") {
      o.out = value;
    } else if (arg == "--stations") {
      o.stations = Number<int>(arg, value);
      if (*o.stations < 2 || *o.stations > 50000) Fail("--stations: 2 to 50000");
    } else if (arg == "--spacing") {
      o.stationSpacing = Number<double>(arg, value);
      if (!(o.stationSpacing >= 1 && o.stationSpacing <= 1000)) Fail("--spacing: 1 to 1000");
    } else if (arg == "--shape") {
      if (value == "mixed") o.shape = Shape::Mixed;
      else if (value == "straight") o.shape = Shape::Straight;
      else if (value == "arc") o.shape = Shape::Arc;
      else Fail("--shape: mixed, straight or arc");
    } else if (arg == "--method") {
      if (value == "auto") o.method = Method::Auto;
      else if (value == "delaunay") o.method = Method::Delaunay;
      else if (value == "grid") o.method = Method::Grid;
      else Fail("--method: auto, delaunay or grid");
    } else if (arg == "--precision") {
      if (value == "shortest") o.fullPrecision = false;
      else if (value == "full") o.fullPrecision = true;
      else Fail("--precision: shortest or full");
    } else if (arg == "--landxml-surfaces") {
      o.landxmlSurfaces = Number<int>(arg, value);
      if (o.landxmlSurfaces < 1 || o.landxmlSurfaces > 9) Fail("--landxml-surfaces: 1 to 9");
    } else {
      Fail("unknown option '" + std::string(arg) + "'");
    }
  }
  return o;
}

// ---------------------------------------------------------------------------
// The surface: a few gentle waves and hills, 90 to 140 m, over a square of
// side `side` metres (local coordinates from 0).

struct Hill {
  double x, y, height, radius;
};

class Surface {
 public:
  Surface(double side, SeededRandom& rng) : side_(side) {
    for (int k = 0; k < 4; ++k) {
      hills_.push_back({side * (0.1 + 0.8 * rng.Unit()), side * (0.1 + 0.8 * rng.Unit()),
                        (rng.Unit() - 0.4) * 16.0, side * (0.08 + 0.15 * rng.Unit())});
    }
    phase_ = rng.Unit() * 6.283185307179586;
  }

  /// Elevation in metres at local (x, y) metres, rounded to the millimetre.
  double ElevationAt(double x, double y) const {
    const double u = x / side_, v = y / side_;
    double z = 115.0 + 8.0 * std::sin(6.283185307179586 * (1.3 * u + 0.4 * v) + phase_) +
               4.0 * std::cos(6.283185307179586 * (0.7 * v - 0.9 * u));
    for (const Hill& h : hills_) {
      const double dx = x - h.x, dy = y - h.y;
      z += h.height * std::exp(-(dx * dx + dy * dy) / (h.radius * h.radius));
    }
    return std::round(std::clamp(z, 90.0, 140.0) * 1000.0) / 1000.0;
  }

 private:
  double side_;
  double phase_ = 0;
  std::vector<Hill> hills_;
};

// ---------------------------------------------------------------------------
// Exact predicates on millimetre lattice points.

struct Pt {
  std::int64_t x, y;  // millimetres from the terrain's south-west corner
};

/// Twice the signed area of (a, b, c); positive when counterclockwise.
std::int64_t Orient(const Pt& a, const Pt& b, const Pt& c) {
  return (b.x - a.x) * (c.y - a.y) - (b.y - a.y) * (c.x - a.x);
}

// 128 bits hold the in-circle determinant of lattice points exactly.
__extension__ typedef __int128 Wide;

/// Positive when d lies strictly inside the circle through the
/// counterclockwise a, b, c.
Wide InCircle(const Pt& a, const Pt& b, const Pt& c, const Pt& d) {
  const Wide adx = a.x - d.x, ady = a.y - d.y;
  const Wide bdx = b.x - d.x, bdy = b.y - d.y;
  const Wide cdx = c.x - d.x, cdy = c.y - d.y;
  const Wide ad = adx * adx + ady * ady;
  const Wide bd = bdx * bdx + bdy * bdy;
  const Wide cd = cdx * cdx + cdy * cdy;
  return adx * (bdy * cd - bd * cdy) - ady * (bdx * cd - bd * cdx) + ad * (bdx * cdy - bdy * cdx);
}

using Tri = std::array<int, 3>;  // point indices

// ---------------------------------------------------------------------------
// Bowyer-Watson: insert points one by one into a triangulation that starts as
// one large triangle; each insertion replaces the triangles whose circumcircle
// holds the point by a fan around it. Point location walks from the last new
// triangle, which is short because points arrive in a spatially sorted order.

class Delaunay {
 public:
  explicit Delaunay(std::vector<Pt> points) : pts_(std::move(points)) {
    std::int64_t extent = 0;
    for (const Pt& p : pts_) extent = std::max({extent, p.x, p.y});
    // Far enough that the enclosing corners hardly ever decide the hull, and
    // near enough that InCircle stays within 128 bits.
    const std::int64_t far = std::max<std::int64_t>(extent, 1000) * 64;
    const int base = static_cast<int>(pts_.size());
    pts_.push_back({-far, -far});
    pts_.push_back({far * 2, -far});
    pts_.push_back({-far, far * 2});
    tris_.push_back({{base, base + 1, base + 2}, {-1, -1, -1}, true});
    realCount_ = base;
  }

  void InsertAll() {
    for (int i = 0; i < realCount_; ++i) Insert(i);
  }

  /// The triangles that use no corner of the enclosing triangle.
  std::vector<Tri> Result() const {
    std::vector<Tri> out;
    for (const Face& f : tris_) {
      if (f.alive && f.v[0] < realCount_ && f.v[1] < realCount_ && f.v[2] < realCount_) {
        out.push_back(f.v);
      }
    }
    return out;
  }

 private:
  struct Face {
    Tri v;                   // counterclockwise
    std::array<int, 3> n;    // neighbour across the side opposite v[i]; -1 none
    bool alive;
  };

  int Locate(const Pt& p) const {
    int t = last_;
    for (;;) {
      const Face& f = tris_[static_cast<std::size_t>(t)];
      int next = -1;
      for (std::size_t i = 0; i < 3 && next < 0; ++i) {
        const Pt& a = pts_[static_cast<std::size_t>(f.v[(i + 1) % 3])];
        const Pt& b = pts_[static_cast<std::size_t>(f.v[(i + 2) % 3])];
        if (Orient(a, b, p) < 0) next = f.n[i];
      }
      if (next < 0) return t;
      t = next;
    }
  }

  bool Bad(int t, const Pt& p) const {
    const Face& f = tris_[static_cast<std::size_t>(t)];
    return InCircle(pts_[static_cast<std::size_t>(f.v[0])], pts_[static_cast<std::size_t>(f.v[1])],
                    pts_[static_cast<std::size_t>(f.v[2])], p) > 0;
  }

  void Insert(int pi) {
    const Pt& p = pts_[static_cast<std::size_t>(pi)];
    // The cavity: every triangle whose circumcircle holds p, grown from the
    // one containing it (it is connected).
    std::vector<int> cavity{Locate(p)};
    std::set<int> inCavity{cavity[0]};
    for (std::size_t k = 0; k < cavity.size(); ++k) {
      for (const int nb : tris_[static_cast<std::size_t>(cavity[k])].n) {
        if (nb >= 0 && !inCavity.count(nb) && Bad(nb, p)) {
          inCavity.insert(nb);
          cavity.push_back(nb);
        }
      }
    }
    struct Edge {
      int a, b, outside;
    };
    std::vector<Edge> rim;
    for (const int t : cavity) {
      const Face& f = tris_[static_cast<std::size_t>(t)];
      for (std::size_t i = 0; i < 3; ++i) {
        if (f.n[i] < 0 || !inCavity.count(f.n[i])) {
          rim.push_back({f.v[(i + 1) % 3], f.v[(i + 2) % 3], f.n[i]});
        }
      }
      tris_[static_cast<std::size_t>(t)].alive = false;
    }
    // New triangles (a, b, p); the one starting at b shares the side (b, p).
    std::unordered_map<int, int> startsAt;
    for (const Edge& e : rim) {
      const int t = static_cast<int>(tris_.size());
      tris_.push_back({{e.a, e.b, pi}, {-1, -1, e.outside}, true});
      startsAt[e.a] = t;
      if (e.outside >= 0) {
        Face& o = tris_[static_cast<std::size_t>(e.outside)];
        for (std::size_t i = 0; i < 3; ++i) {
          if (o.v[(i + 1) % 3] == e.b && o.v[(i + 2) % 3] == e.a) o.n[i] = t;
        }
      }
    }
    for (std::size_t k = tris_.size() - rim.size(); k < tris_.size(); ++k) {
      Face& f = tris_[k];
      const int next = startsAt.at(f.v[1]);
      f.n[0] = next;
      tris_[static_cast<std::size_t>(next)].n[1] = static_cast<int>(k);
    }
    last_ = static_cast<int>(tris_.size()) - 1;
  }

  std::vector<Pt> pts_;
  std::vector<Face> tris_;
  int realCount_ = 0;
  int last_ = 0;
};

// ---------------------------------------------------------------------------
// Terrains

struct Terrain {
  std::vector<Pt> points;
  std::vector<Tri> triangles;
  double side = 0;  // metres
};

/// Scattered points with a border, triangulated by Delaunay: about two
/// triangles per point.
Terrain ScatteredTerrain(long triangles, SeededRandom& rng) {
  // A triangulation of n points, h of them on the hull, has 2n - 2 - h triangles.
  const auto perSide = static_cast<std::int64_t>(
      std::ceil(std::sqrt(static_cast<double>(std::max<long>(4, triangles / 2)))));
  const long count = triangles / 2 + 1 + 2 * static_cast<long>(perSide);
  const std::int64_t side = perSide * static_cast<std::int64_t>(kPointSpacingMm);
  Terrain t;
  t.side = static_cast<double>(side) / 1000.0;
  std::set<std::pair<std::int64_t, std::int64_t>> seen;
  auto add = [&](std::int64_t x, std::int64_t y) {
    if (seen.insert({x, y}).second) t.points.push_back({x, y});
  };
  // The border keeps the terrain's outline square.
  for (std::int64_t k = 0; k <= perSide; ++k) {
    const std::int64_t s = k * side / perSide;
    add(s, 0), add(s, side), add(0, s), add(side, s);
  }
  while (static_cast<long>(t.points.size()) < count) {
    // Drawn in two statements: the order of evaluation of arguments is unspecified.
    const std::int64_t x = rng.Between(1, side - 1);
    add(x, rng.Between(1, side - 1));
  }
  // Row by row in a snake, so that each point lands near the last one.
  const std::int64_t band = std::max<std::int64_t>(side / perSide, 1);
  std::sort(t.points.begin(), t.points.end(), [band](const Pt& a, const Pt& b) {
    const std::int64_t ra = a.y / band, rb = b.y / band;
    if (ra != rb) return ra < rb;
    return (ra % 2 == 0) ? a.x < b.x : a.x > b.x;
  });
  Delaunay d(t.points);
  d.InsertAll();
  t.triangles = d.Result();
  return t;
}

/// A jittered grid, each cell split along its Delaunay diagonal.
Terrain GridTerrain(long triangles, SeededRandom& rng) {
  const auto cells = static_cast<std::int64_t>(std::max(1.0, std::round(std::sqrt(static_cast<double>(triangles) / 2.0))));
  const auto step = static_cast<std::int64_t>(kPointSpacingMm);
  // A quarter of the step keeps every cell convex.
  const std::int64_t jitter = step / 4 - 1;
  Terrain t;
  t.side = static_cast<double>(cells * step) / 1000.0;
  const std::int64_t n = cells + 1;
  for (std::int64_t j = 0; j < n; ++j) {
    for (std::int64_t i = 0; i < n; ++i) {
      const bool edgeX = i == 0 || i == cells, edgeY = j == 0 || j == cells;
      t.points.push_back({i * step + (edgeX ? 0 : rng.Between(-jitter, jitter)),
                          j * step + (edgeY ? 0 : rng.Between(-jitter, jitter))});
    }
  }
  auto at = [n](std::int64_t i, std::int64_t j) { return static_cast<int>(j * n + i); };
  for (std::int64_t j = 0; j < cells; ++j) {
    for (std::int64_t i = 0; i < cells; ++i) {
      const int a = at(i, j), b = at(i + 1, j), c = at(i + 1, j + 1), d = at(i, j + 1);
      const auto P = [&](int k) { return t.points[static_cast<std::size_t>(k)]; };
      if (InCircle(P(a), P(b), P(c), P(d)) > 0) {
        t.triangles.push_back({a, b, d});
        t.triangles.push_back({b, c, d});
      } else {
        t.triangles.push_back({a, b, c});
        t.triangles.push_back({a, c, d});
      }
    }
  }
  return t;
}

// ---------------------------------------------------------------------------
// The alignment: stations every `spacing` metres along straight and circular
// pieces whose lengths are whole numbers of station spacings, so that every
// piece between two stations is either straight or one arc.

struct Piece {
  int steps;       // station spacings in this piece
  double turn;     // radians turned per step: 0 straight, > 0 left (counterclockwise)
};

struct Station {
  double x, y;   // local metres
  double bulge;  // of the piece to the next station
};

std::vector<Station> Alignment(const Options& o, double side) {
  const double s = o.stationSpacing;
  const auto steps = [&](double metres) { return std::max(1, static_cast<int>(metres / s)); };
  // A radius of about half the terrain keeps the curve on it.
  const double turn = s / (0.45 * side);
  std::vector<Piece> pieces;
  switch (o.shape) {
    case Shape::Straight:
      pieces = {{1 << 30, 0}};
      break;
    case Shape::Arc:
      pieces = {{steps(0.1 * side), 0}, {1 << 30, turn}};
      break;
    case Shape::Mixed:
      pieces = {{steps(0.25 * side), 0},
                {steps(0.35 * side), turn},
                {steps(0.15 * side), 0},
                {steps(0.25 * side), -turn},
                {1 << 30, 0}};
      break;
  }
  // Start inside the south-west part of the terrain, heading east-north-east.
  double x = 0.12 * side, y = 0.2 * side;
  double heading = 0.35;  // radians counterclockwise from east
  std::vector<Station> out;
  int stepsAfterLeaving = 0;
  for (const Piece& piece : pieces) {
    for (int k = 0; k < piece.steps; ++k) {
      const bool outside = x < 0 || y < 0 || x > side || y > side;
      if (o.stations ? static_cast<int>(out.size()) + 1 >= *o.stations
                     : (outside && ++stepsAfterLeaving > 2)) {
        out.push_back({x, y, 0});
        return out;
      }
      // A chord of an arc of length s turning by `turn`: half-angle heading change.
      const double chord = piece.turn == 0 ? s : 2 * (s / piece.turn) * std::sin(piece.turn / 2);
      const double dir = heading + piece.turn / 2;
      out.push_back({x, y, std::tan(piece.turn / 4)});
      x += chord * std::cos(dir);
      y += chord * std::sin(dir);
      heading += piece.turn;
    }
  }
  return out;
}

// ---------------------------------------------------------------------------
// Writing

double Easting(double localMetres) { return kEastingOrigin + localMetres; }
double Northing(double localMetres) { return kNorthingOrigin + localMetres; }
double Easting(std::int64_t mm) {
  return static_cast<double>(static_cast<std::int64_t>(kEastingOrigin) * 1000 + mm) / 1000.0;
}
double Northing(std::int64_t mm) {
  return static_cast<double>(static_cast<std::int64_t>(kNorthingOrigin) * 1000 + mm) / 1000.0;
}
double RoundMm(double v) { return std::round(v * 1000.0) / 1000.0; }

void WriteTerrainFile(const Options& o, const Terrain& t, const Surface& surface,
                      const std::vector<Station>& line) {
  perfil::TerrainFileOutput out(o.out);
  perfil::TerrainFileWriter w([&out](std::string_view text) { out.Line(text); },
                              o.fullPrecision ? perfil::TerrainNumberForm::Full
                                              : perfil::TerrainNumberForm::ShortestFixed);
  // The drawing origin: the profile is drawn south of the terrain.
  w.Header(Easting(0.0), Northing(-RoundMm(0.5 * t.side) - 100.0), line.size());
  for (std::size_t i = 0; i < line.size(); ++i) {
    const Station& s = line[i];
    // The stations wait for the terrain's elevations, except one that a
    // surveyor levelled half a metre above the ground.
    const bool inside = s.x > 0 && s.y > 0 && s.x < t.side && s.y < t.side;
    w.Station("E" + std::to_string(i), RoundMm(Easting(s.x)), RoundMm(Northing(s.y)),
              i == 2 && inside ? RoundMm(surface.ElevationAt(s.x, s.y) + 0.5) : 0.0,
              s.bulge == 0 ? 0.0 : std::round(s.bulge * 1e12) / 1e12);
  }
  w.TriangleCount(t.triangles.size());
  const auto corner = [&](int k) {
    const Pt& p = t.points[static_cast<std::size_t>(k)];
    return std::array<double, 3>{Easting(p.x), Northing(p.y),
                                 surface.ElevationAt(static_cast<double>(p.x) / 1000.0,
                                                     static_cast<double>(p.y) / 1000.0)};
  };
  for (const Tri& tri : t.triangles) {
    const auto a = corner(tri[0]), b = corner(tri[1]), c = corner(tri[2]);
    w.Triangle({a[0], a[1], a[2], b[0], b[1], b[2], c[0], c[1], c[2]});
  }
  w.End();
  out.Close();
}

std::string Shortest(double v) {
  char text[64];
  return std::string(text, std::to_chars(text, text + sizeof text, v).ptr);
}

// LandXML's order: northing, then easting.
std::string PlanText(double x, double y) { return Shortest(y) + " " + Shortest(x); }

/// The same terrain and line as LandXML 1.2: `o.landxmlSurfaces` surfaces of
/// the same triangles, each 1 m above the one before (their points shared
/// by id), and the line as Lines and Curves (by their centres).
void WriteLandXmlFile(const Options& o, const Terrain& t, const Surface& surface,
                      const std::vector<Station>& line) {
  perfil::TerrainFileOutput out(o.out);
  out.Line("<?xml version=\"1.0\" encoding=\"UTF-8\"?>");
  out.Line("<LandXML xmlns=\"http://www.landxml.org/schema/LandXML-1.2\" version=\"1.2\" "
           "date=\"2026-12-14\" time=\"00:00:00\">");
  out.Line("<Units><Metric linearUnit=\"meter\" areaUnit=\"squareMeter\" "
           "volumeUnit=\"cubicMeter\"/></Units>");
  out.Line("<Surfaces>");
  std::vector<double> z(t.points.size());
  for (std::size_t k = 0; k < t.points.size(); ++k) {
    z[k] = surface.ElevationAt(static_cast<double>(t.points[k].x) / 1000.0,
                               static_cast<double>(t.points[k].y) / 1000.0);
  }
  for (int s = 0; s < o.landxmlSurfaces; ++s) {
    const std::string name = s == 0 ? "Terreno" : "Superficie " + std::to_string(s + 1);
    out.Line("<Surface name=\"" + name + "\"><Definition surfType=\"TIN\"><Pnts>");
    for (std::size_t k = 0; k < t.points.size(); ++k) {
      const Pt& p = t.points[k];
      out.Line("<P id=\"" + std::to_string(k + 1) + "\">" + PlanText(Easting(p.x), Northing(p.y)) +
               " " + Shortest(RoundMm(z[k] + s)) + "</P>");
    }
    out.Line("</Pnts><Faces>");
    for (const Tri& tri : t.triangles) {
      out.Line("<F>" + std::to_string(tri[0] + 1) + " " + std::to_string(tri[1] + 1) + " " +
               std::to_string(tri[2] + 1) + "</F>");
    }
    out.Line("</Faces></Definition></Surface>");
  }
  out.Line("</Surfaces>");
  double length = 0;
  std::string geometry;
  for (std::size_t i = 0; i + 1 < line.size(); ++i) {
    const double ax = RoundMm(Easting(line[i].x)), ay = RoundMm(Northing(line[i].y));
    const double bx = RoundMm(Easting(line[i + 1].x)), by = RoundMm(Northing(line[i + 1].y));
    const double chord = std::hypot(bx - ax, by - ay);
    const double bulge = line[i].bulge;
    const std::string ends = "<Start>" + PlanText(ax, ay) + "</Start>";
    const std::string end = "<End>" + PlanText(bx, by) + "</End>";
    if (bulge == 0) {
      length += chord;
      geometry += "<Line>" + ends + end + "</Line>\n";
      continue;
    }
    // The centre off the chord's middle, left of it for a counterclockwise arc.
    const double delta = 4 * std::atan(bulge);
    const double k = 0.5 / std::tan(delta / 2);
    const double cx = (ax + bx) / 2 - (by - ay) * k, cy = (ay + by) / 2 + (bx - ax) * k;
    length += chord / (2 * std::sin(std::fabs(delta) / 2)) * std::fabs(delta);
    geometry += "<Curve rot=\"" + std::string(bulge > 0 ? "ccw" : "cw") + "\">" + ends +
                "<Center>" + PlanText(cx, cy) + "</Center>" + end + "</Curve>\n";
  }
  out.Line("<Alignments><Alignment name=\"Eixo\" length=\"" + Shortest(length) +
           "\" staStart=\"0\"><CoordGeom>");
  out.Line(geometry + "</CoordGeom></Alignment></Alignments>");
  out.Line("</LandXML>");
  out.Close();
}

}  // namespace

int main(int argc, char** argv) {
  try {
    const Options o = ParseOptions(argc, argv);
    SeededRandom rng(o.seed);
    const bool grid = o.method == Method::Grid ||
                      (o.method == Method::Auto && o.triangles > kDelaunayLimit);
    const Terrain terrain = grid ? GridTerrain(o.triangles, rng) : ScatteredTerrain(o.triangles, rng);
    const Surface surface(terrain.side, rng);
    const std::vector<Station> line = Alignment(o, terrain.side);
    if (o.landxmlSurfaces > 0) {
      WriteLandXmlFile(o, terrain, surface, line);
    } else {
      WriteTerrainFile(o, terrain, surface, line);
    }
    std::string summary = o.out + ": " + std::to_string(terrain.triangles.size()) +
                          " triangles, " + std::to_string(line.size()) + " stations\n";
    std::fputs(summary.c_str(), stdout);
    return 0;
  } catch (const std::exception& e) {
    std::fputs(("perfil-make-terrain: " + std::string(e.what()) + "\n").c_str(), stderr);
    return 2;
  }
}
