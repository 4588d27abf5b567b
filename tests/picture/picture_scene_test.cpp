// The picture filed for a window: zoomed in, it paints exactly what the one
// walk paints of what reaches the view; zoomed out, what is smaller than a
// pixel becomes one dot per pixel, and every such entity has its dot.
#include "picture/picture_scene.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

namespace perfil {
namespace {

class Recorder final : public PicturePainter {
 public:
  void BeginLayer(const PictureLayer& layer, const LayerLook&) override { layer_ = layer.name; }
  void Polyline(const std::vector<PictureVertex>& v) override {
    calls.push_back(layer_ + " polyline " + std::to_string(v.size()) + " " + At(v[0].x, v[0].y));
  }
  void Line(const PictureLine& l) override { calls.push_back(layer_ + " line " + At(l.x1, l.y1)); }
  void Text(const PictureText& t) override { calls.push_back(layer_ + " text " + t.text); }
  void SetTextLook(const LayerLook& look) override {
    calls.push_back(layer_ + " texts " + std::to_string(look.red));
  }
  void Dots(const std::vector<PictureVertex>& points) override {
    for (const PictureVertex& p : points) dots.push_back(p);
  }
  std::vector<std::string> calls;
  std::vector<PictureVertex> dots;

 private:
  static std::string At(double x, double y) {
    return std::to_string(std::llround(x * 1000)) + "," + std::to_string(std::llround(y * 1000));
  }
  std::string layer_;
};

// A sheet of 30 x 20 "sections" at survey coordinates, each a frame, a
// terrain polyline, grid lines and a label, and a cross line in plan.
Picture Sections() {
  Picture p;
  for (int i = 0; i < 30; ++i) {
    for (int j = 0; j < 20; ++j) {
      const double x = 500000 + i * 40, y = 7500000 + j * 30;
      p.BeginPart(PartKind::Sheet, "E" + std::to_string(i * 20 + j));
      p.BeginPolyline("Terreno");
      for (int k = 0; k <= 20; ++k) p.Vertex(x + k, y + 5 + std::sin(k + i + j), 0);
      p.EndPolyline();
      for (int k = 0; k <= 4; ++k) p.Line("Grade", x + 5 * k, y, x + 5 * k, y + 10);
      p.Line("Grade", x, y, x, y);  // of no length, as some drawings hold
      const std::string label = "E" + std::to_string(i * 20 + j);
      p.Text({.layer = "Moldura", .x = x, .y = y - 3, .height = 0.5, .text = label});
      p.BeginPart(PartKind::Plan);
      p.Line("Planta", 0, 0, 10, 10);
    }
  }
  return p;
}

PictureStyle Style() {
  PictureStyle style;
  style.terrainLayer = "Terreno";
  style.gridLayer = "Grade";
  return style;
}

TEST(PictureScene, ZoomedInPaintsWhatTheWalkPaints) {
  const Picture picture = Sections();
  const PictureScene scene(picture, Style());
  EXPECT_EQ(scene.Size(), 30u * 20 * 8) << "the plan is not filed";
  Recorder walk;
  PaintPicture(picture, Style(), walk);
  // The whole sheet at the zoom where nothing is merged any more: a view
  // as large as the picture is at that zoom.
  const PictureBox box = picture.Extents();
  const double scale = scene.ExactFrom();
  Recorder filed;
  const PictureMapping whole{box.minX, box.maxY, scale, {}};
  const ScenePaintCount count =
      scene.Paint(whole, box.Width() * scale, box.Height() * scale, filed);
  EXPECT_EQ(filed.calls, walk.calls);
  EXPECT_TRUE(filed.dots.empty());
  EXPECT_EQ(count.entities, walk.calls.size());

  // A view of a few sections: the same calls, less those that stay out of it.
  const PictureMapping corner{500075, 7500065, scale, {}};
  Recorder part;
  scene.Paint(corner, 70 * scale, 45 * scale, part);
  EXPECT_LT(part.calls.size(), walk.calls.size() / 20);
  EXPECT_FALSE(part.calls.empty());
  for (const std::string& call : part.calls) {
    EXPECT_NE(std::find(walk.calls.begin(), walk.calls.end(), call), walk.calls.end()) << call;
  }
  // Every entity of a section wholly inside the view is there (E62 stands
  // at 500120, 7500060).
  EXPECT_NE(std::find(part.calls.begin(), part.calls.end(), "Moldura text E62"), part.calls.end());
  const std::size_t e62 = static_cast<std::size_t>(std::count_if(
      part.calls.begin(), part.calls.end(),
      [](const std::string& c) { return c.find("500120000,7500060000") != std::string::npos; }));
  EXPECT_EQ(e62, 2u) << "the first grid line and the line of no length";
}

TEST(PictureScene, ZoomedOutMergesWhatIsSmallerThanAPixelIntoDots) {
  const Picture picture = Sections();
  const PictureScene scene(picture, Style());
  const PictureBox box = picture.Extents();
  const struct {
    double width;  // pixels across the whole sheet
  } rows[] = {{60}, {250}, {800}};
  for (const auto& row : rows) {
    const double scale = row.width / box.Width();
    Recorder r;
    const PictureMapping fitted{box.minX, box.maxY, scale, {}};
    const ScenePaintCount count = scene.Paint(fitted, row.width, box.Height() * scale, r);
    EXPECT_GT(count.dots, 0u) << row.width;
    // At most one dot per pixel and layer.
    EXPECT_LE(count.dots, static_cast<std::size_t>(4 * row.width * box.Height() * scale));
    EXPECT_EQ(count.dots, r.dots.size());
    // Labels of 0.5 units are unreadable at these zooms: none is painted.
    EXPECT_EQ(std::count_if(r.calls.begin(), r.calls.end(),
                            [](const std::string& c) { return c.find("text") != std::string::npos; }),
              0);
    // Every grid line's foot has a dot or a line within a pixel or two.
    for (const PictureLayer& layer : picture.layers()) {
      if (layer.name != "Grade") continue;
      for (const PictureLine& line : layer.lines) {
        const double cx = (line.x1 + line.x2) / 2, cy = (line.y1 + line.y2) / 2;
        const double reach = std::max(2 / scale, std::hypot(line.x2 - line.x1, line.y2 - line.y1));
        const bool dotted = std::any_of(r.dots.begin(), r.dots.end(), [&](const PictureVertex& d) {
          return std::abs(d.x - cx) <= reach && std::abs(d.y - cy) <= reach;
        });
        const bool drawn = std::any_of(r.calls.begin(), r.calls.end(), [](const std::string& c) {
          return c.find("Grade line") == 0;
        });
        EXPECT_TRUE(dotted || drawn) << row.width << " " << cx << "," << cy;
      }
    }
  }
}

TEST(PictureScene, PaintsNothingOutsideTheDrawingAndTakesAnEmptyPicture) {
  const Picture picture = Sections();
  const PictureScene scene(picture, Style());
  Recorder far;
  scene.Paint({0, 0, 1, {}}, 1000, 1000, far);
  EXPECT_TRUE(far.calls.empty());
  EXPECT_TRUE(far.dots.empty());

  const Picture empty;
  const PictureScene none(empty, Style());
  Recorder r;
  none.Paint({-1, 1, 100, {}}, 200, 200, r);
  EXPECT_TRUE(r.calls.empty());
  EXPECT_EQ(none.Size(), 0u);
}

TEST(PictureScene, WindowsBuildTheScenesOfLargePicturesAside) {
  Picture picture;
  picture.BeginPolyline("Terreno");
  picture.Vertex(0, 0, 0);
  picture.Vertex(1, 1, 0);
  picture.EndPolyline();
  picture.Text({.layer = "Moldura", .x = 0, .y = 0, .height = 1, .text = "E0"});
  for (int k = 0; k < 99997; ++k) picture.Line("Grade", k, 0, k, 1);
  EXPECT_FALSE(BuildSceneAside(picture)) << "99,999 entities";
  picture.Line("Grade", 0, 0, 1, 0);
  EXPECT_TRUE(BuildSceneAside(picture)) << "100,000 entities";
  EXPECT_FALSE(BuildSceneAside(Picture{}));
}

}  // namespace
}  // namespace perfil
