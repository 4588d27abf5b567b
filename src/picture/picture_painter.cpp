#include "picture/picture_painter.h"

namespace perfil {

void PaintPicture(const Picture& picture, const PictureStyle& style, PicturePainter& painter) {
  for (const PictureLayer* layer : picture.DrawingOrder(style)) {
    painter.BeginLayer(*layer, LookOf(*layer, style));
    for (const auto& polyline : layer->polylines) painter.Polyline(polyline);
    for (const PictureLine& line : layer->lines) painter.Line(line);
    for (const PictureText& text : layer->texts) painter.Text(text);
    painter.EndLayer();
  }
}

std::vector<PictureVertex> FlatPolyline(const std::vector<PictureVertex>& vertices) {
  if (vertices.size() < 2) return vertices;
  std::vector<PictureVertex> points{vertices.front()};
  for (std::size_t i = 0; i + 1 < vertices.size(); ++i) {
    const auto arc = ArcPoints(vertices[i], vertices[i + 1]);
    points.insert(points.end(), arc.begin() + 1, arc.end());
  }
  return points;
}

}  // namespace perfil
