// The one walk over a picture's entities: every layer once, the grid first
// and the terrain last, each layer's polylines, lines and texts in the order
// the drawing made them; and the flattened polylines that surfaces without
// arcs draw.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "dxf/drawn_entities.h"
#include "picture/picture_painter.h"

namespace perfil {
namespace {

// Records each painter call as a string: the layer name with the red of its look, a polyline's
// vertex count marked "arc" when its first vertex has a bulge, a line's x1 truncated to int, text
// contents, the red of each text look, and "end" for EndLayer.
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
  void SetTextLook(const LayerLook& look) override {
    calls.push_back("texts " + std::to_string(look.red));
  }
  std::vector<std::string> calls;
};

// Entities are added out of layer order and out of kind order, with a Quadro line before a Quadro
// polyline and Grade text before a Grade line, so the expected calls show the painter's own
// ordering.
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
  // Perfil is the terrain layer and Grade the grid layer. Quadro has no colour number, so it
  // paints with red 0. Grade's texts get 71, the value TextLook gives for its grey of 128. Within
  // a layer, polylines come first, then lines, then texts.
  PaintPicture(Sample(), {"Perfil", "Grade", 0, 0, {}}, r);
  EXPECT_EQ(r.calls, (std::vector<std::string>{
                         "layer Grade 128", "line 3", "texts 71", "text 10", "end",  // grid
                         "layer Quadro 0", "polyline 2", "line 1", "end",             // the rest
                         "layer Perfil 176", "polyline 3 arc", "end"}));              // terrain
}

TEST(PaintPicture, LeavesThePlanOutAndPaintsOnePartAlone) {
  Picture p;
  // Parts are numbered from 0 in BeginPart order: 0 is a plan, 1 is E0, 2 is a plan and 3 is E1.
  p.BeginPart(PartKind::Plan);
  p.Line("Secao", 500000, 7500000, 500100, 7500000);
  p.BeginPart(PartKind::Sheet, "E0", 0);
  p.BeginPolyline("Secao");
  p.Vertex(0, 0, 0);
  p.Vertex(100, 5, 0);
  p.EndPolyline();
  p.Line("Grade", 1, 0, 1, 9);
  p.BeginPart(PartKind::Plan);
  p.Line("Secao", 500000, 7500020, 500100, 7500020);
  p.BeginPart(PartKind::Sheet, "E1", 20);
  p.Line("Grade", 2, -50, 2, -40);
  const PictureStyle style{"Secao", "Grade", 0, 0, {}};
  Recorder all;
  PaintPicture(p, style, all);
  EXPECT_EQ(all.calls, (std::vector<std::string>{"layer Grade 128", "line 1", "line 2", "end",
                                                  "layer Secao 176", "polyline 2", "end"}));
  Recorder second;
  PaintPart(p, style, 3, second);
  // Painting part 3 alone still opens and closes the Secao layer, though that part put nothing on
  // it.
  EXPECT_EQ(second.calls, (std::vector<std::string>{"layer Grade 128", "line 2", "end",
                                                     "layer Secao 176", "end"}));
  // The sheet's extents: the sections, not the plan.
  const PictureBox box = p.Extents();
  EXPECT_LT(box.maxX, 200);
  EXPECT_LT(box.maxY, 100);
  EXPECT_EQ(p.Part(3).label, "E1");
  EXPECT_EQ(p.Part(3).chainage, 20);
  // The plan part's own extents keep its far coordinates, unlike the picture's Extents.
  EXPECT_FALSE(p.PartExtents(2)->minY < 7e6);
}

TEST(LayerLooks, ColourFieldsGiveTheLayersTheirColoursDarkEnoughForPaper) {
  struct Case {
    const char* field;
    bool number;
    unsigned char red, green, blue;
  };
  // A field is a colour number only when it is a whole integer from 1 to 255, with spaces allowed
  // around it; any other field gives black. Light numbers are darkened: 7 becomes grey 115.
  for (const Case& c : {Case{"1", true, 255, 0, 0}, Case{" 5 ", true, 0, 0, 255},
                        Case{"7", true, 115, 115, 115},   // white: grey on paper
                        Case{"4", true, 0, 146, 146},     // cyan, darkened
                        Case{"250", true, 51, 51, 51},    Case{"0", false, 0, 0, 0},
                        Case{"256", false, 0, 0, 0},      Case{"vermelho", false, 0, 0, 0},
                        Case{"", false, 0, 0, 0},         Case{"1.5", false, 0, 0, 0}}) {
    SCOPED_TRACE(c.field);
    EXPECT_EQ(ColourNumber(c.field).has_value(), c.number);
    PictureStyle style{"Perfil", "Grade", 0, 0, {}};
    style.frameColour = c.field;
    const LayerLook look = LookOf(PictureLayer{"Quadro", {}, {}, {}}, style);
    EXPECT_EQ(look.red, c.red);
    EXPECT_EQ(look.green, c.green);
    EXPECT_EQ(look.blue, c.blue);
    EXPECT_EQ(look.lineWidth, 1);
  }
  // Every colour number reads on white: none lighter than a mid grey.
  for (int aci = 1; aci <= 255; ++aci) {
    const LayerLook look = ColourOnPaper(aci);
    // These are Rec. 709 weights applied to the raw 0 to 255 values, without linearising them.
    EXPECT_LE(0.2126 * look.red + 0.7152 * look.green + 0.0722 * look.blue, 0.46 * 255) << aci;
  }
  PictureStyle style{"Perfil", "Grade", 0, 0, {}};
  style.terrainColour = "3";
  const LayerLook terrain = LookOf(PictureLayer{"Perfil", {}, {}, {}}, style);
  // The terrain layer is drawn twice as wide as the frame.
  EXPECT_EQ(terrain.lineWidth, 2);
  EXPECT_EQ(terrain.red, 0);
  EXPECT_GT(terrain.green, 0);
}

TEST(LayerLooks, TextsAreDarkWhereTheirLayerIsLight) {
  struct Case {
    const char* what;
    LayerLook lines;
    unsigned char red, green, blue;
  };
  for (const Case& c : {Case{"the grid's grey", {0x80, 0x80, 0x80, 1}, 71, 71, 71},
                        Case{"cyan on paper", ColourOnPaper(4), 0, 91, 91},
                        Case{"dark red kept", {0xB0, 0x10, 0x10, 2}, 0xB0, 0x10, 0x10},
                        Case{"black kept", {0, 0, 0, 1}, 0, 0, 0}}) {
    SCOPED_TRACE(c.what);
    // Light line colours are darkened for their texts; the dark red and the black already pass the
    // check below and are kept.
    const LayerLook text = TextLook(c.lines);
    EXPECT_EQ(text.red, c.red);
    EXPECT_EQ(text.green, c.green);
    EXPECT_EQ(text.blue, c.blue);
    EXPECT_EQ(text.lineWidth, c.lines.lineWidth);
    // Dark: at least 7:1 against white paper (sRGB relative luminance).
    auto linear = [](double v) {
      v /= 255;
      return v <= 0.04045 ? v / 12.92 : std::pow((v + 0.055) / 1.055, 2.4);
    };
    const double l = 0.2126 * linear(text.red) + 0.7152 * linear(text.green) +
                     0.0722 * linear(text.blue);
    // This is the contrast against white, (1 + 0.05) / (L + 0.05), taking white's luminance as 1.
    EXPECT_GE(1.05 / (l + 0.05), 7.0);
  }
}

TEST(FlatPolyline, ArcsBecomeTheirPointsAndStraightPiecesStayTwoEnds) {
  const std::vector<PictureVertex> straight{{0, 0, 0}, {1, 0, 0}, {1, 1, 0}};
  EXPECT_EQ(FlatPolyline(straight).size(), 3u);
  const std::vector<PictureVertex> arc{{0, 0, 1}, {2, 0, 0}, {2, 3, 0}};
  const auto flat = FlatPolyline(arc);
  const auto pieces = ArcPoints(arc[0], arc[1]);
  // The flattened polyline is the bulged first piece's ArcPoints followed only by the last vertex
  // (2,3), so it has one more point than the arc.
  ASSERT_EQ(flat.size(), pieces.size() + 1);
  for (std::size_t i = 0; i < pieces.size(); ++i) {
    EXPECT_EQ(flat[i].x, pieces[i].x);
    EXPECT_EQ(flat[i].y, pieces[i].y);
  }
  EXPECT_EQ(flat.back().y, 3);
  // A half circle (bulge 1) below its chord from (0,0) to (2,0): clockwise.
  EXPECT_NEAR(flat[pieces.size() / 2].y, -1, 1e-9);
  // A single vertex has no piece and stays one point.
  EXPECT_EQ(FlatPolyline({{5, 5, 0}}).size(), 1u);
}

TEST(PictureMapping, PutsTheCornerOnTheOffsetAndTurnsYDown) {
  const PictureMapping m{1000, 2000, 2, {10, 20}};
  const ViewPoint corner = m.ToSurface(1000, 2000);
  EXPECT_EQ(corner.x, 10);
  EXPECT_EQ(corner.y, 20);
  // x grows from left at 2 per unit and y grows downward from top: (1003, 1999) is 3 units right
  // and 1 unit down, giving 10 + 6 and 20 + 2.
  const ViewPoint p = m.ToSurface(1003, 1999);
  EXPECT_EQ(p.x, 16);
  EXPECT_EQ(p.y, 22);
}

}  // namespace
}  // namespace perfil
