// The one walk over a picture's entities: every layer once, the grid first
// and the terrain last, each layer's polylines, lines and texts in the order
// the drawing made them; and the flattened polylines that surfaces without
// arcs draw.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "dxf/drawn_entities.h"
#include "picture/picture_painter.h"

namespace perfil {
namespace {

class Recorder final : public PicturePainter {
 public:
  void BeginLayer(const PictureLayer& layer, const LayerLook& look) override {
    calls.push_back("layer " + layer.name + " " + std::to_string(look.red));
  }
  void EndLayer() override { calls.push_back("end"); }
  void Polyline(const std::vector<PictureVertex>& v) override {
    calls.push_back("polyline " + std::to_string(v.size()) + (v[0].bulge != 0 ? " arc" : ""));
  }
  void Line(const PictureLine& l) override { calls.push_back("line " + std::to_string(int(l.x1))); }
  void Text(const PictureText& t) override { calls.push_back("text " + t.text); }
  std::vector<std::string> calls;
};

Picture Sample() {
  Picture p;
  p.Line("Quadro", 1, 0, 2, 0);
  p.BeginPolyline("Perfil");
  p.Vertex(0, 0, 0.5);
  p.Vertex(10, 0, 0);
  p.Vertex(20, 5, 0);
  p.EndPolyline();
  DrawnText t;
  t.layer = "Grade";
  t.text = "10";
  t.height = 1;
  p.Text(t);
  p.Line("Grade", 3, 0, 3, 9);
  p.BeginPolyline("Quadro");
  p.Vertex(0, 0, 0);
  p.Vertex(1, 1, 0);
  p.EndPolyline();
  return p;
}

TEST(PaintPicture, WalksTheLayersInDrawingOrderAndEachLayersEntitiesByKind) {
  Recorder r;
  PaintPicture(Sample(), {"Perfil", "Grade", 0, 0, {}}, r);
  EXPECT_EQ(r.calls, (std::vector<std::string>{
                         "layer Grade 180", "line 3", "text 10", "end",               // grid
                         "layer Quadro 0", "polyline 2", "line 1", "end",             // the rest
                         "layer Perfil 176", "polyline 3 arc", "end"}));              // terrain
}

TEST(FlatPolyline, ArcsBecomeTheirPointsAndStraightPiecesStayTwoEnds) {
  const std::vector<PictureVertex> straight{{0, 0, 0}, {1, 0, 0}, {1, 1, 0}};
  EXPECT_EQ(FlatPolyline(straight).size(), 3u);
  const std::vector<PictureVertex> arc{{0, 0, 1}, {2, 0, 0}, {2, 3, 0}};
  const auto flat = FlatPolyline(arc);
  const auto pieces = ArcPoints(arc[0], arc[1]);
  ASSERT_EQ(flat.size(), pieces.size() + 1);
  for (std::size_t i = 0; i < pieces.size(); ++i) {
    EXPECT_EQ(flat[i].x, pieces[i].x);
    EXPECT_EQ(flat[i].y, pieces[i].y);
  }
  EXPECT_EQ(flat.back().y, 3);
  // A half circle (bulge 1) below its chord from (0,0) to (2,0): clockwise.
  EXPECT_NEAR(flat[pieces.size() / 2].y, -1, 1e-9);
  EXPECT_EQ(FlatPolyline({{5, 5, 0}}).size(), 1u);
}

TEST(PictureMapping, PutsTheCornerOnTheOffsetAndTurnsYDown) {
  const PictureMapping m{1000, 2000, 2, {10, 20}};
  const ViewPoint corner = m.ToSurface(1000, 2000);
  EXPECT_EQ(corner.x, 10);
  EXPECT_EQ(corner.y, 20);
  const ViewPoint p = m.ToSurface(1003, 1999);
  EXPECT_EQ(p.x, 16);
  EXPECT_EQ(p.y, 22);
}

}  // namespace
}  // namespace perfil
