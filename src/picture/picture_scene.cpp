#include "picture/picture_scene.h"

#include <algorithm>
#include <bit>
#include <cmath>

namespace perfil {
namespace {

// Cells halve their side from level to level: 2^16 cells across the deepest
// level, finer than any window needs before its entities are a pixel large.
constexpr int kDeepestLevel = 16;
// Merged dots carry their layers as bits of a word.
constexpr std::size_t kMostMergedLayers = 64;
// How far past the view an entity of the level may still show: its box may
// reach half a cell out of its cell, the estimated text boxes run short of
// some faces, and pens are a few pixels wide.
constexpr double kPenPixels = 8;

std::uint64_t CellKey(std::uint32_t row, std::uint32_t column) {
  return static_cast<std::uint64_t>(row) << 32 | column;
}

// The box of `points`, or nothing where none is finite.
template <typename Each>
bool BoxOfPoints(PictureBox& box, Each each) {
  PictureBoxBuilder grown;
  each([&grown](double x, double y) { grown.Add(x, y); });
  box = grown.box;
  return grown.any;
}

// The polyline without the vertices closer than `least` (drawing units) to
// the last one kept: what a pixel cannot show. Arcs are kept whole.
std::vector<PictureVertex> Thinned(const std::vector<PictureVertex>& vertices, double least) {
  std::vector<PictureVertex> kept;
  kept.reserve(std::min<std::size_t>(vertices.size(), 1024));
  for (std::size_t i = 0; i < vertices.size(); ++i) {
    const PictureVertex& v = vertices[i];
    const bool ends = i == 0 || i + 1 == vertices.size();
    const bool arc = v.bulge != 0 || (!kept.empty() && kept.back().bulge != 0);
    if (!ends && !arc && std::abs(v.x - kept.back().x) < least &&
        std::abs(v.y - kept.back().y) < least) {
      continue;
    }
    kept.push_back(v);
  }
  return kept;
}

// `indices` in increasing order. A view may hold tens of thousands of one
// layer's entities, gathered cell by cell: a radix sort on 11 bits at a time
// (as many passes as the largest index needs) takes a fraction of a
// comparison sort's time there.
void SortIndices(std::vector<std::uint32_t>& indices) {
  constexpr std::size_t kFewForRadix = 256;
  if (indices.size() < kFewForRadix) {
    std::sort(indices.begin(), indices.end());
    return;
  }
  constexpr int kBits = 11;
  constexpr std::uint32_t kMask = (1u << kBits) - 1;
  const std::uint32_t largest = *std::max_element(indices.begin(), indices.end());
  std::vector<std::uint32_t> spare(indices.size());
  std::vector<std::size_t> starts(std::size_t{1} << kBits);
  for (int shift = 0; shift < 32 && (largest >> shift) != 0; shift += kBits) {
    std::fill(starts.begin(), starts.end(), 0);
    for (const std::uint32_t i : indices) ++starts[(i >> shift) & kMask];
    std::size_t at = 0;
    for (std::size_t& start : starts) {
      const std::size_t n = start;
      start = at;
      at += n;
    }
    for (const std::uint32_t i : indices) spare[starts[(i >> shift) & kMask]++] = i;
    indices.swap(spare);
  }
}

}  // namespace

bool BuildSceneAside(const Picture& picture) {
  constexpr std::size_t kBuiltAside = 100000;
  std::size_t n = 0;
  for (const PictureLayer& l : picture.layers()) n += l.polylines.size() + l.lines.size() + l.texts.size();
  return n >= kBuiltAside;
}

PictureScene::PictureScene(const Picture& picture, const PictureStyle& style)
    : style_(style), order_(picture.DrawingOrder(style)), box_(picture.Extents()) {
  const double side = std::max({box_.Width(), box_.Height(), 1e-9});
  levels_.resize(kDeepestLevel + 1);
  for (int l = 0; l <= kDeepestLevel; ++l) levels_[l].cell = side / std::ldexp(1.0, l);
  std::vector<std::vector<Item>> byLevel(levels_.size());
  const PictureLayer* first = picture.layers().data();
  for (std::size_t o = 0; o < order_.size(); ++o) {
    const PictureLayer& layer = *order_[o];
    const auto l = static_cast<std::size_t>(&layer - first);
    const auto at = static_cast<std::uint16_t>(o);
    for (std::size_t part = 0; part < picture.PartCount(); ++part) {
      if (picture.Part(part).kind != PartKind::Sheet) continue;
      const EntityCounts from = picture.PartBegin(part, l), to = picture.PartEnd(part, l);
      PictureBox box;
      for (std::size_t k = from.polylines; k < to.polylines; ++k) {
        const auto& polyline = layer.polylines[k];
        const bool any = BoxOfPoints(box, [&](auto add) {
          for (std::size_t i = 0; i < polyline.size(); ++i) {
            if (i + 1 < polyline.size() && polyline[i].bulge != 0) {
              for (const PictureVertex& p : ArcPoints(polyline[i], polyline[i + 1])) add(p.x, p.y);
            } else {
              add(polyline[i].x, polyline[i].y);
            }
          }
        });
        if (any) File(at, kPolyline, static_cast<std::uint32_t>(k), box, byLevel);
      }
      for (std::size_t k = from.lines; k < to.lines; ++k) {
        const PictureLine& line = layer.lines[k];
        const bool any = BoxOfPoints(box, [&](auto add) {
          add(line.x1, line.y1);
          add(line.x2, line.y2);
        });
        if (any) File(at, kLine, static_cast<std::uint32_t>(k), box, byLevel);
      }
      for (std::size_t k = from.texts; k < to.texts; ++k) {
        const auto corners = TextBox(layer.texts[k]);
        const bool any = BoxOfPoints(box, [&](auto add) {
          for (const PictureVertex& p : corners) add(p.x, p.y);
        });
        if (any) File(at, kText, static_cast<std::uint32_t>(k), box, byLevel);
      }
    }
  }
  for (std::size_t l = 0; l < levels_.size(); ++l) {
    auto& items = byLevel[l];
    std::sort(items.begin(), items.end(),
              [](const Item& a, const Item& b) { return a.cell < b.cell; });
    items_ += items.size();
    levels_[l].items = std::move(items);
  }
  Cover();
}

void PictureScene::File(std::uint16_t layer, Kind kind, std::uint32_t index, const PictureBox& box,
                        std::vector<std::vector<Item>>& byLevel) const {
  // The deepest level whose cells are no smaller than the box.
  const double size = std::max(box.Width(), box.Height());
  int level = kDeepestLevel;
  if (size > 0) {
    level = std::clamp(static_cast<int>(std::floor(std::log2(levels_[0].cell / size))), 0,
                       kDeepestLevel);
  }
  const double cell = levels_[static_cast<std::size_t>(level)].cell;
  const double last = std::ldexp(1.0, level) - 1;
  const double column = std::clamp(std::floor(((box.minX + box.maxX) / 2 - box_.minX) / cell), 0.0, last);
  const double row = std::clamp(std::floor(((box.minY + box.maxY) / 2 - box_.minY) / cell), 0.0, last);
  byLevel[static_cast<std::size_t>(level)].push_back(
      {CellKey(static_cast<std::uint32_t>(row), static_cast<std::uint32_t>(column)), index, layer,
       kind});
}

void PictureScene::Cover() {
  if (order_.size() > kMostMergedLayers) return;  // never merged: see Paint
  for (int l = kDeepestLevel; l >= 0; --l) {
    std::vector<Covered> cells;
    for (const Item& item : levels_[static_cast<std::size_t>(l)].items) {
      if (item.kind != kText) cells.push_back({item.cell, std::uint64_t{1} << item.layer});
    }
    if (l < kDeepestLevel) {
      // The finer level's dots in the cells that hold them here.
      for (const Covered& c : levels_[static_cast<std::size_t>(l) + 1].dots) {
        const auto row = static_cast<std::uint32_t>(c.cell >> 32) >> 1;
        const auto column = static_cast<std::uint32_t>(c.cell) >> 1;
        cells.push_back({CellKey(row, column), c.layers});
      }
    }
    std::sort(cells.begin(), cells.end(),
              [](const Covered& a, const Covered& b) { return a.cell < b.cell; });
    std::vector<Covered> merged;
    for (const Covered& c : cells) {
      if (!merged.empty() && merged.back().cell == c.cell) {
        merged.back().layers |= c.layers;
      } else {
        merged.push_back(c);
      }
    }
    merged.shrink_to_fit();
    levels_[static_cast<std::size_t>(l)].dots = std::move(merged);
  }
}

double PictureScene::ExactFrom(const SceneDetail& detail) const {
  return detail.mergeBelow / levels_.back().cell;
}

ScenePaintCount PictureScene::Paint(const PictureMapping& m, double width, double height,
                                    PicturePainter& painter, const SceneDetail& detail) const {
  ScenePaintCount count;
  const double p = m.scale;
  if (!(p > 0) || !std::isfinite(p)) return count;
  // The view in drawing units, from the box's lower left corner.
  const double x0 = m.left - m.offset.x / p - box_.minX;
  const double x1 = m.left + (width - m.offset.x) / p - box_.minX;
  const double y1 = m.top + m.offset.y / p - box_.minY;
  const double y0 = m.top - (height - m.offset.y) / p - box_.minY;
  // Levels from `merged` on hold only entities smaller than mergeBelow
  // pixels: one dot per cell there instead.
  std::size_t merged = levels_.size();
  if (order_.size() <= kMostMergedLayers) {
    for (std::size_t l = 0; l < levels_.size(); ++l) {
      if (levels_[l].cell * p < detail.mergeBelow) {
        merged = l;
        break;
      }
    }
  }
  const std::size_t layers = order_.size();
  std::vector<std::vector<std::uint32_t>> chosen(layers * 3);
  std::vector<std::vector<PictureVertex>> dots(layers);

  // Calls `each` for the entries of `cells` (sorted by cell) in the view,
  // `reach` drawing units around it.
  auto inView = [&](std::size_t l, const auto& cells, double reach, auto each) {
    const double cell = levels_[l].cell;
    const double last = std::ldexp(1.0, static_cast<int>(l)) - 1;
    const auto cellOf = [&](double v) { return std::clamp(std::floor(v / cell), 0.0, last); };
    if (x1 + reach < 0 || y1 + reach < 0 || x0 - reach > (last + 1) * cell ||
        y0 - reach > (last + 1) * cell) {
      return;
    }
    const auto c0 = static_cast<std::uint32_t>(cellOf(x0 - reach));
    const auto c1 = static_cast<std::uint32_t>(cellOf(x1 + reach));
    const auto r0 = static_cast<std::uint32_t>(cellOf(y0 - reach));
    const auto r1 = static_cast<std::uint32_t>(cellOf(y1 + reach));
    for (std::uint32_t row = r0; row <= r1; ++row) {
      auto it = std::lower_bound(cells.begin(), cells.end(), CellKey(row, c0),
                                 [](const auto& e, std::uint64_t key) { return e.cell < key; });
      for (; it != cells.end() && it->cell <= CellKey(row, c1); ++it) each(*it);
    }
  };

  const double smallestHeight = detail.smallestText * kCapHeightPerEm / p;
  for (std::size_t l = 0; l < merged; ++l) {
    inView(l, levels_[l].items, levels_[l].cell + kPenPixels / p, [&](const Item& item) {
      if (item.kind == kText && order_[item.layer]->texts[item.index].height < smallestHeight) {
        return;  // too small to read: the painters leave it out
      }
      chosen[item.layer * 3 + item.kind].push_back(item.index);
    });
  }
  if (merged < levels_.size()) {
    const double cell = levels_[merged].cell;
    inView(merged, levels_[merged].dots, cell, [&](const Covered& c) {
      const double x = box_.minX + (static_cast<std::uint32_t>(c.cell) + 0.5) * cell;
      const double y = box_.minY + (static_cast<double>(c.cell >> 32) + 0.5) * cell;
      for (std::uint64_t bits = c.layers; bits != 0; bits &= bits - 1) {
        dots[static_cast<std::size_t>(std::countr_zero(bits))].push_back({x, y, 0});
      }
    });
  }

  // What lies under a pixel of a thinned polyline.
  const double pixel = 1 / p;
  for (std::size_t o = 0; o < layers; ++o) {
    const PictureLayer& layer = *order_[o];
    auto& polylines = chosen[o * 3 + kPolyline];
    auto& lines = chosen[o * 3 + kLine];
    auto& texts = chosen[o * 3 + kText];
    if (polylines.empty() && lines.empty() && texts.empty() && dots[o].empty()) continue;
    // In the drawing's own order within each kind.
    for (auto* list : {&polylines, &lines, &texts}) SortIndices(*list);
    const LayerLook look = LookOf(layer, style_);
    painter.BeginLayer(layer, look);
    for (const std::uint32_t k : polylines) {
      if (merged < levels_.size()) {
        painter.Polyline(Thinned(layer.polylines[k], pixel));
      } else {
        painter.Polyline(layer.polylines[k]);
      }
    }
    for (const std::uint32_t k : lines) painter.Line(layer.lines[k]);
    if (!dots[o].empty()) painter.Dots(dots[o]);
    if (!texts.empty()) BeginTexts(look, painter);
    for (const std::uint32_t k : texts) painter.Text(layer.texts[k]);
    painter.EndLayer();
    count.entities += polylines.size() + lines.size() + texts.size();
    count.dots += dots[o].size();
  }
  return count;
}

}  // namespace perfil
