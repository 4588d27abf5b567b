/*
 * Walks a picture's layers in drawing order and hands the entities of the wanted parts, either
 * every sheet part or a single one, to a PicturePainter. Within a layer, the polylines of all
 * wanted parts go first, then their lines, then their texts, between BeginLayer and EndLayer, and
 * BeginTexts switches to the texts' look once, just before the first text. Also holds the
 * painters' default for merged dots and a flattener of arcs for surfaces that draw none.
 */
#include "picture/picture_painter.h"

namespace perfil {

void PicturePainter::Dots(const std::vector<PictureVertex>& points) {
  // A dot is a line from the point to itself.
  for (const PictureVertex& p : points) Line({p.x, p.y, p.x, p.y});
}

void BeginTexts(const LayerLook& lines, PicturePainter& painter) {
  const LayerLook texts = TextLook(lines);
  // SetTextLook is called only where the texts look other than the lines, so most layers get no
  // extra call.
  if (!SameLook(texts, lines)) painter.SetTextLook(texts);
}

namespace {

template <typename Wanted>
void PaintParts(const Picture& picture, const PictureStyle& style, Wanted wanted,
                PicturePainter& painter) {
  const PictureLayer* first = picture.layers().data();
  for (const PictureLayer* layer : picture.DrawingOrder(style)) {
    // DrawingOrder returns pointers into layers(), so the difference is the layer's index that
    // PartBegin and PartEnd expect.
    const auto l = static_cast<std::size_t>(layer - first);
    const LayerLook look = LookOf(*layer, style);
    painter.BeginLayer(*layer, look);
    // Every polyline, then every line, then every text, as a picture
    // without parts has always been painted.
    for (std::size_t part = 0; part < picture.PartCount(); ++part) {
      if (!wanted(part)) continue;
      const EntityCounts from = picture.PartBegin(part, l), to = picture.PartEnd(part, l);
      for (std::size_t k = from.polylines; k < to.polylines; ++k) {
        painter.Polyline(layer->polylines[k]);
      }
    }
    for (std::size_t part = 0; part < picture.PartCount(); ++part) {
      if (!wanted(part)) continue;
      const EntityCounts from = picture.PartBegin(part, l), to = picture.PartEnd(part, l);
      for (std::size_t k = from.lines; k < to.lines; ++k) painter.Line(layer->lines[k]);
    }
    // BeginTexts runs at most once per layer, and not at all where the wanted parts hold no text
    // on it.
    bool textsBegun = false;
    for (std::size_t part = 0; part < picture.PartCount(); ++part) {
      if (!wanted(part)) continue;
      const EntityCounts from = picture.PartBegin(part, l), to = picture.PartEnd(part, l);
      for (std::size_t k = from.texts; k < to.texts; ++k) {
        if (!textsBegun) BeginTexts(look, painter);
        textsBegun = true;
        painter.Text(layer->texts[k]);
      }
    }
    painter.EndLayer();
  }
}

}  // namespace

void PaintPicture(const Picture& picture, const PictureStyle& style, PicturePainter& painter) {
  PaintParts(
      picture, style,
      [&picture](std::size_t part) { return picture.Part(part).kind == PartKind::Sheet; },
      painter);
}

void PaintPart(const Picture& picture, const PictureStyle& style, std::size_t part,
               PicturePainter& painter) {
  PaintParts(picture, style, [part](std::size_t p) { return p == part; }, painter);
}

std::vector<PictureVertex> FlatPolyline(const std::vector<PictureVertex>& vertices) {
  // Fewer than two vertices have no piece to flatten and come back as they are.
  if (vertices.size() < 2) return vertices;
  std::vector<PictureVertex> points{vertices.front()};
  for (std::size_t i = 0; i + 1 < vertices.size(); ++i) {
    const auto arc = ArcPoints(vertices[i], vertices[i + 1]);
    // Each piece's first point is the vertex already added, so it is skipped: three vertices with
    // a bulge on the first give 1 + 24 + 1 = 26 points.
    points.insert(points.end(), arc.begin() + 1, arc.end());
  }
  return points;
}

}  // namespace perfil
