// The mass diagram as a picture: the ordinates on round grid steps with the
// zero line across, the line through every station, its texts; and its sheet
// appended to a PDF's sheets.
#include "picture/mass_diagram.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "picture/sheet_plan.h"

namespace perfil {
namespace {

const PictureLayer* LayerNamed(const Picture& p, std::string_view name) {
  for (const PictureLayer& layer : p.layers()) {
    if (layer.name == name) return &layer;
  }
  return nullptr;
}

std::vector<std::string> Texts(const PictureLayer& layer) {
  std::vector<std::string> out;
  for (const PictureText& t : layer.texts) out.push_back(t.text);
  return out;
}

// Chainages 0..200 (step 20), ordinates -50..100 (step 20: the grid from -60
// to 100). The diagram stands 0.4 × 200 = 80 high over 160 m³: 0.5 a m³.
TEST(MassDiagramPicture, OrdinatesOnRoundStepsAndTheLineThroughEveryStation) {
  const std::vector<MassPoint> points{{0, 0}, {60, 100}, {140, -50}, {200, 0}};
  const Picture p = MassDiagramPicture(points, MassDiagramWords{});
  const PictureLayer* line = LayerNamed(p, kMassLineLayer);
  ASSERT_NE(line, nullptr);
  ASSERT_EQ(line->polylines.size(), 1u);
  const auto& v = line->polylines[0];
  ASSERT_EQ(v.size(), 4u);
  EXPECT_DOUBLE_EQ(v[0].x, 0);
  EXPECT_DOUBLE_EQ(v[0].y, 30);
  EXPECT_DOUBLE_EQ(v[1].x, 60);
  EXPECT_DOUBLE_EQ(v[1].y, 80);
  EXPECT_DOUBLE_EQ(v[2].y, 5);

  const PictureLayer* grid = LayerNamed(p, kMassGridLayer);
  ASSERT_NE(grid, nullptr);
  EXPECT_EQ(grid->lines.size(), 11u + 9u);  // chainages 0..200, ordinates -60..100
  const std::vector<std::string> labels = Texts(*grid);
  EXPECT_EQ(labels.front(), "0");
  EXPECT_EQ(labels[10], "200");
  EXPECT_EQ(labels[11], "-60");
  EXPECT_EQ(labels[14], "0");  // never "-0"
  EXPECT_EQ(labels.back(), "100");

  const PictureLayer* texts = LayerNamed(p, kMassTextLayer);
  ASSERT_NE(texts, nullptr);
  ASSERT_EQ(texts->lines.size(), 1u);  // the zero line
  EXPECT_DOUBLE_EQ(texts->lines[0].y1, 30);
  EXPECT_EQ(Texts(*texts), (std::vector<std::string>{"Diagrama de massas", "Estaqueamento (m)",
                                                     "Ordenada de massa (m\u00b3)"}));
}

// Stations without areas leave the volumes on either side unknown: the line
// stops at the last station it reaches and starts again from the next
// known one (a lone station draws nothing).
TEST(MassDiagramPicture, TheLineBreaksWhereTheVolumeIsUnknown) {
  const struct {
    std::vector<MassPoint> points;
    std::vector<std::size_t> runs;  // vertices of each polyline, in order
  } cases[] = {
      // 40 has no areas: nothing reaches 40 nor 60; 60 to 80 is known again.
      {{{0, 0}, {20, 5}, {40, 9, false}, {60, 9, false}, {80, 12}, {100, 15}}, {2, 3}},
      {{{0, 0}, {20, 5}, {40, 9}, {60, 9, false}}, {3}},
      {{{0, 0}, {20, 5, false}, {40, 9}, {60, 9, false}}, {2}},
      {{{0, 0}, {20, 5, false}}, {}},
  };
  for (const auto& c : cases) {
    const Picture p = MassDiagramPicture(c.points, MassDiagramWords{});
    const PictureLayer* line = LayerNamed(p, kMassLineLayer);
    std::vector<std::size_t> runs;
    if (line != nullptr) {
      for (const auto& polyline : line->polylines) runs.push_back(polyline.size());
    }
    EXPECT_EQ(runs, c.runs) << c.points.size() << " points";
  }
  // The first case: the second run starts at the first station with areas
  // after the gap.
  const Picture p = MassDiagramPicture(cases[0].points, MassDiagramWords{});
  EXPECT_DOUBLE_EQ(LayerNamed(p, kMassLineLayer)->polylines[1][0].x, 60);
}

TEST(MassDiagramPicture, WordsAsGivenAndNothingForNoStation) {
  EXPECT_TRUE(MassDiagramPicture({}, MassDiagramWords{}).empty());
  // One station, every ordinate 0: still a diagram with a grid step of its own.
  const std::vector<MassPoint> one{{100, 0}};
  const Picture p = MassDiagramPicture(one, {"Mass diagram", "Chainage (m)", "Mass ordinate (m\u00b3)"});
  ASSERT_NE(LayerNamed(p, kMassTextLayer), nullptr);
  EXPECT_EQ(Texts(*LayerNamed(p, kMassTextLayer))[0], "Mass diagram");
  EXPECT_GT(p.Extents().Width(), 0);
  EXPECT_GT(p.Extents().Height(), 0);
}

TEST(AppendMassDiagramSheet, TheLastSheetHoldsTheDiagramFittedAndNumbered) {
  const auto diagram = std::make_shared<const Picture>(
      MassDiagramPicture(std::vector<MassPoint>{{0, 0}, {500, 1200}, {1000, -300}}, {}));
  PictureStyle style;
  style.hScale = 500;
  style.vScale = 50;
  SheetLayout layout = FittedSheet(*diagram, style, Landscape(Paper::A4));
  ASSERT_EQ(layout.sheets.size(), 1u);
  AppendMassDiagramSheet(layout, diagram, SheetWords{}, "0+000 a 1+000");
  ASSERT_EQ(layout.sheets.size(), 2u);
  const Sheet& sheet = layout.sheets[1];
  EXPECT_EQ(sheet.label, "Folha 2/2");
  EXPECT_EQ(layout.sheets[0].label, "Folha 1/2");
  EXPECT_EQ(sheet.range, "0+000 a 1+000");
  EXPECT_EQ(sheet.hScale, 0);  // the title block says "sem escala"
  ASSERT_EQ(sheet.pieces.size(), 1u);
  EXPECT_EQ(sheet.pieces[0].picture, diagram);
  // The diagram's box maps inside the sheet's area.
  const PictureBox box = diagram->Extents();
  const SheetArea& a = layout.area;
  for (const auto& [x, y] : {std::pair{box.minX, box.minY}, std::pair{box.maxX, box.maxY}}) {
    const ViewPoint at = sheet.pieces[0].mapping.ToSurface(x, y);
    EXPECT_GE(at.x, a.left - 1e-9);
    EXPECT_LE(at.x, a.left + a.width + 1e-9);
    EXPECT_GE(at.y, a.top - 1e-9);
    EXPECT_LE(at.y, a.top + a.height + 1e-9);
  }
}

}  // namespace
}  // namespace perfil
