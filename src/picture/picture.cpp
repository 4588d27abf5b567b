/*
 * Builds a run's picture style and measures a picture's entities: the box of the sheet or of one
 * part, the estimated boxes of texts, arcs turned into points, and the order in which layers are
 * drawn. BoxOf walks each layer's slice of every wanted part and feeds polyline vertices (with arc
 * points where a vertex has a bulge), line ends and text box corners into a PictureBoxBuilder,
 * which skips points that are not finite. Extents and PartExtents differ only in which parts they
 * pick and in Extents' margin. TextBox and ArcPoints are also used by the painters and the scene
 * to measure and draw.
 */
#include "picture/picture.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "base/cp1252.h"
#include "dxf/drawing_state.h"

namespace perfil {
namespace {

// Counts UTF-8 code points by skipping continuation bytes (10xxxxxx), so "Superfície" counts 10
// although it takes 11 bytes.
std::size_t CodePoints(std::string_view utf8) {
  return static_cast<std::size_t>(
      std::count_if(utf8.begin(), utf8.end(), [](char c) { return (c & 0xC0) != 0x80; }));
}

}  // namespace

PictureStyle StyleOf(const WorkingData& w) {
  // Sections and profiles take their layers and colours from separate options, and every choice
  // below follows SectionMode.
  const DrawingLayers layers = w.SectionMode ? SectionLayers(w.options) : ProfileLayers(w.options);
  PictureStyle style{layers.line, layers.grid, static_cast<double>(w.numbers.hScale),
                     static_cast<double>(w.numbers.vScale), {}};
  const RunOptions& o = w.options;
  style.terrainColour = w.SectionMode ? o.sectionColor : o.profileColor;
  style.frameColour = w.SectionMode ? o.sectionFrameColor : o.profileFrameColor;
  style.gridColour = w.SectionMode ? o.sectionGridColor : o.profileGridColor;
  style.designLayer = layers.design;
  style.surfaceLayers = FurtherSurfaceLayers(w, layers);
  // Only sections get cut and fill layers; a profile's style leaves them empty.
  if (w.SectionMode) {
    style.cutLayer = std::string(kSectionCutLayer);
    style.fillLayer = std::string(kSectionFillLayer);
  }
  return style;
}

std::vector<PictureVertex> TextBox(const PictureText& text) {
  const double h = text.height;
  // Each code point is 0.6 em wide, with em = h / kCapHeightPerEm: h = 0.73 and 10 characters give
  // 0.6 × 1 × 10 = 6 drawing units.
  const double width = 0.6 * (h / kCapHeightPerEm) * static_cast<double>(CodePoints(text.text));
  // Box in the text's own frame: along the baseline, then up.
  double u0 = 0, u1 = width, v0 = -0.3 * h, v1 = h;  // descenders below the baseline
  // Centred text sits with its box's middle on (x, y), with no room kept for descenders.
  if (text.centred) u0 = -width / 2, u1 = width / 2, v0 = -h / 2, v1 = h / 2;
  const double a = text.rotation * std::numbers::pi / 180;
  // Each corner (u, v) is turned by the rotation in degrees about the insertion point; the corners
  // come out as (u0,v0), (u0,v1), (u1,v0), (u1,v1), not around the box.
  const double c = std::cos(a), s = std::sin(a);
  std::vector<PictureVertex> corners;
  for (const double u : {u0, u1}) {
    for (const double v : {v0, v1}) {
      corners.push_back({text.x + u * c - v * s, text.y + u * s + v * c, 0});
    }
  }
  return corners;
}

std::vector<PictureVertex> ArcPoints(const PictureVertex& from, const PictureVertex& to,
                                     int segments) {
  const double dx = to.x - from.x, dy = to.y - from.y;
  const double chord = std::hypot(dx, dy);
  // A straight piece, a zero-length chord or a non-finite bulge gives just the two ends, which
  // also keeps the divisions below away from a zero chord or sine.
  if (from.bulge == 0 || chord == 0 || !std::isfinite(from.bulge)) return {from, to};
  // The bulge is the tangent of a quarter of the swept angle: bulge 1 gives a sweep of π, a half
  // circle.
  const double sweep = 4 * std::atan(from.bulge);  // counterclockwise when positive
  // Chord 2 with bulge 1: sin(π/2) = 1, so the radius is 1.
  const double radius = chord / (2 * std::sin(std::abs(sweep) / 2));
  // The centre lies off the chord's middle, to the left for a counterclockwise arc.
  const double apothem = radius * std::cos(sweep / 2) * (sweep > 0 ? 1 : -1);
  const double mx = (from.x + to.x) / 2, my = (from.y + to.y) / 2;
  // (-dy, dx) / chord is the unit normal to the left of the chord.
  const double cx = mx - dy / chord * apothem, cy = my + dx / chord * apothem;
  const double start = std::atan2(from.y - cy, from.x - cx);
  std::vector<PictureVertex> points{from};
  // segments - 1 points inside the arc, segments + 1 in all; the ends are copied, not recomputed,
  // so they match the neighbours exactly.
  for (int i = 1; i < segments; ++i) {
    const double a = start + sweep * i / segments;
    points.push_back({cx + radius * std::cos(a), cy + radius * std::sin(a), 0});
  }
  points.push_back(to);
  return points;
}

namespace {

// The box of what `picture` holds in the parts `wanted` picks.
template <typename Wanted>
std::optional<PictureBox> BoxOf(const Picture& picture, Wanted wanted) {
  PictureBoxBuilder grown;
  auto add = [&grown](double x, double y) { grown.Add(x, y); };
  const auto& layers = picture.layers();
  for (std::size_t part = 0; part < picture.PartCount(); ++part) {
    if (!wanted(part)) continue;
    for (std::size_t l = 0; l < layers.size(); ++l) {
      const PictureLayer& layer = layers[l];
      // PartBegin and PartEnd give, for each kind, the part's index range within layer l.
      const EntityCounts from = picture.PartBegin(part, l), to = picture.PartEnd(part, l);
      for (std::size_t k = from.polylines; k < to.polylines; ++k) {
        const auto& polyline = layer.polylines[k];
        for (std::size_t i = 0; i < polyline.size(); ++i) {
          // A vertex's bulge stands for the arc to the next vertex, which can reach beyond both
          // ends; the last vertex's bulge has no piece to shape.
          if (i + 1 < polyline.size() && polyline[i].bulge != 0) {
            for (const PictureVertex& p : ArcPoints(polyline[i], polyline[i + 1])) add(p.x, p.y);
          } else {
            add(polyline[i].x, polyline[i].y);
          }
        }
      }
      for (std::size_t k = from.lines; k < to.lines; ++k) {
        add(layer.lines[k].x1, layer.lines[k].y1);
        add(layer.lines[k].x2, layer.lines[k].y2);
      }
      for (std::size_t k = from.texts; k < to.texts; ++k) {
        for (const PictureVertex& p : TextBox(layer.texts[k])) add(p.x, p.y);
      }
    }
  }
  if (!grown.any) return std::nullopt;
  return grown.box;
}

}  // namespace

void PictureBoxBuilder::Add(double x, double y) {
  if (!std::isfinite(x) || !std::isfinite(y)) return;
  if (!any) {
    box = {x, y, x, y};
    any = true;
    return;
  }
  box.minX = std::min(box.minX, x);
  box.maxX = std::max(box.maxX, x);
  box.minY = std::min(box.minY, y);
  box.maxY = std::max(box.maxY, y);
}

PictureBox Picture::Extents() const {
  const auto box =
      BoxOf(*this, [this](std::size_t part) { return Part(part).kind == PartKind::Sheet; });
  // No finite point at all: a unit box around the origin.
  if (!box) return {-1, -1, 1, 1};
  // The 1e-9 floor keeps a margin for a single point; a box 100 by 40 gets 2 on every side.
  const double margin = 0.02 * std::max({box->Width(), box->Height(), 1e-9});
  return {box->minX - margin, box->minY - margin, box->maxX + margin, box->maxY + margin};
}

std::optional<PictureBox> Picture::PartExtents(std::size_t part) const {
  return BoxOf(*this, [part](std::size_t p) { return p == part; });
}

std::vector<const PictureLayer*> Picture::DrawingOrder(const PictureStyle& style) const {
  std::vector<const PictureLayer*> order;
  // Grid 0, terrain 2, all else 1; if one name is both, it counts as grid.
  auto rank = [&](const PictureLayer& l) {
    if (l.name == style.gridLayer) return 0;
    if (l.name == style.terrainLayer) return 2;
    return 1;
  };
  // One pass per rank keeps the layers' stored order within each rank.
  for (int r = 0; r < 3; ++r) {
    for (const PictureLayer& layer : layers()) {
      if (rank(layer) == r) order.push_back(&layer);
    }
  }
  return order;
}

}  // namespace perfil
