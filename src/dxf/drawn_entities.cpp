/*
 * Records what the DXF writer emits, one list per layer, with coordinates as double and text
 * converted to UTF-8. A part is marked by snapshotting every layer's entity counts; a part's
 * entities run from its snapshot to the next part's snapshot, or to the layers' current sizes for
 * the last part. Vertices go to the last polyline of the layer opened by BeginPolyline, until
 * EndPolyline.
 */
#include "dxf/drawn_entities.h"

#include <utility>

#include "base/cp1252.h"

namespace perfil {

PictureLayer& DrawnEntities::Layer(std::string_view name) {
  // A drawing has a handful of layers: a search is cheaper than a map.
  for (PictureLayer& layer : layers_) {
    if (layer.name == name) return layer;
  }
  layers_.push_back(PictureLayer{std::string(name), {}, {}, {}});
  return layers_.back();
}

void DrawnEntities::BeginPart(PartKind kind, std::string_view label, double chainage) {
  DrawnPart part{kind, Utf8FromCp1252(label), chainage, {}};
  for (const PictureLayer& layer : layers_) {
    // Layers that first appear after this call get no entry here, so PartBegin reads 0 for them.
    part.begin.push_back({layer.polylines.size(), layer.lines.size(), layer.texts.size()});
  }
  parts_.push_back(std::move(part));
}

const DrawnPart& DrawnEntities::Part(std::size_t part) const {
  static const DrawnPart kWhole{};
  // With no part marked, the index is ignored and an empty default part stands for the whole
  // drawing.
  return parts_.empty() ? kWhole : parts_.at(part);
}

EntityCounts DrawnEntities::PartBegin(std::size_t part, std::size_t layer) const {
  if (parts_.empty()) return {};
  const std::vector<EntityCounts>& begin = parts_.at(part).begin;
  return layer < begin.size() ? begin[layer] : EntityCounts{};
}

EntityCounts DrawnEntities::PartEnd(std::size_t part, std::size_t layer) const {
  // Example: texts on layer 0 at 3 and 7 when parts 0 and 1 began, 10 now: part 0 spans 3 to 7,
  // part 1 spans 7 to 10.
  if (part + 1 < parts_.size()) return PartBegin(part + 1, layer);
  const PictureLayer& l = layers_.at(layer);
  return {l.polylines.size(), l.lines.size(), l.texts.size()};
}

void DrawnEntities::BeginPolyline(std::string_view layer) {
  PictureLayer& l = Layer(layer);
  l.polylines.emplace_back();
  openLayer_ = static_cast<long>(&l - layers_.data());
}

void DrawnEntities::Vertex(long double x, long double y, long double bulge) {
  // A vertex that arrives outside a polyline is dropped.
  if (openLayer_ < 0) return;
  layers_[static_cast<std::size_t>(openLayer_)].polylines.back().push_back(
      {static_cast<double>(x), static_cast<double>(y), static_cast<double>(bulge)});
}

void DrawnEntities::EndPolyline() { openLayer_ = -1; }

void DrawnEntities::Line(std::string_view layer, long double x1, long double y1, long double x2,
                         long double y2) {
  Layer(layer).lines.push_back({static_cast<double>(x1), static_cast<double>(y1),
                                static_cast<double>(x2), static_cast<double>(y2)});
}

void DrawnEntities::Text(const DrawnText& text) {
  PictureText t;
  // A centred text keeps its alignment point, not its insertion point, as its position.
  t.x = static_cast<double>(text.centred ? text.ax : text.x);
  t.y = static_cast<double>(text.centred ? text.ay : text.y);
  t.height = static_cast<double>(text.height);
  t.rotation = static_cast<double>(text.rotation);
  t.centred = text.centred;
  t.text = Utf8FromCp1252(text.text);
  Layer(text.layer).texts.push_back(std::move(t));
}

}  // namespace perfil
