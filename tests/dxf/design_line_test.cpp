// The grade line on the profile: its chords, PVI marks and grades on its own
// layer, and its two band rows under the terrain's, drawn from the rows as
// interp/ left them.
#include "dxf/design_line.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "drawing_fixture.h"
#include "dxf/profile_drawing.h"

namespace perfil {
namespace {

using testing::Entities;
using testing::MakeDrawingData;
using testing::OfType;
using testing::Recorder;
using testing::StateFor;

// Two stations at 0 and 40 (terrain 101 and 103), a grade line through
// (0, 100) and (40, 102): +5 %.
WorkingData WithDesign() {
  WorkingData w = MakeDrawingData({{0, 1, 101, "E0", 1}, {40, 3, 103, "E1", 1}});
  DesignDrawing d;
  d.rowElevation = {std::nullopt, 100.25, std::nullopt};
  d.pieces = {{{0, 100}, {40, 102}}};
  d.pvis = {{0, 100, {}, 0}, {40, 102, {}, 0}};
  d.grades = {{20, 101, 5}};
  d.drawn = true;
  d.lowest = 100;
  d.highest = 102;
  w.designDrawing = d;
  return w;
}

TEST(DesignLineTest, TwoBandRowsFollowTheTerrains) {
  WorkingData w = WithDesign();
  Recorder r;
  const DrawingState s = StateFor(w);
  WriteFrameAndLabelRows(w, s, r.dxf);
  const auto texts = OfType(Entities(r.lines), "TEXT");
  // Stations (13), chainages (13), elevations (10): then the grade line's
  // elevation (10) and cut or fill (13).
  ASSERT_EQ(texts.size(), 5u);
  EXPECT_EQ(texts[3].Text(), "   GREIDE");
  EXPECT_DOUBLE_EQ(texts[3].Y(), 500 - 46);
  EXPECT_EQ(texts[4].Text(), "CORTE/ATERRO");
  EXPECT_DOUBLE_EQ(texts[4].Y(), 500 - 59);

  Recorder a;
  WriteStationAnnotations(w, s, a.dxf);
  const auto entries = OfType(Entities(a.lines), "TEXT");
  // Per station: label, chainage, elevation, grade, cut/fill; the second
  // station has no grade, so neither grade nor cut/fill.
  ASSERT_EQ(entries.size(), 5u + 3u);
  EXPECT_EQ(entries[3].Text(), "100.250");
  EXPECT_DOUBLE_EQ(entries[3].Real("  21"), 500 - 41);
  EXPECT_EQ(entries[4].Text(), "+0.750");
  EXPECT_DOUBLE_EQ(entries[4].Real("  21"), 500 - 52.5);
  // The ticks of both rows are drawn at every station.
  EXPECT_EQ(OfType(Entities(a.lines), "LINE").size(), 2u * (1 + 2 * 5));
}

TEST(DesignLineTest, TheLineItsPvisAndItsGradeOnTheDesignLayer) {
  WorkingData w = WithDesign();
  Recorder r;
  WriteDesignLine(w, StateFor(w), r.dxf);
  const auto all = Entities(r.lines);
  for (const auto& e : all) {
    if (e.type != "VERTEX" && e.type != "SEQEND") {
      EXPECT_EQ(e.Layer(), "Greide_perfil");
    }
  }
  const auto vertices = OfType(all, "VERTEX");
  ASSERT_EQ(vertices.size(), 2u);
  // x = origin + chainage; y = origin + lift + (z - ElevMin) x exaggeration.
  EXPECT_DOUBLE_EQ(vertices[0].X(), 1000);
  EXPECT_DOUBLE_EQ(vertices[0].Y(), 510);
  EXPECT_DOUBLE_EQ(vertices[1].X(), 1040);
  EXPECT_DOUBLE_EQ(vertices[1].Y(), 530);
  const auto texts = OfType(all, "TEXT");
  ASSERT_EQ(texts.size(), 3u);
  EXPECT_EQ(texts[0].Text(), "PIV 0.000 cota 100.000");
  EXPECT_EQ(texts[0].Get(" 50"), "90");
  EXPECT_EQ(texts[2].Text(), "i=+5.000%");
  // As steep as drawn: 5 % at an exaggeration of 10 rises atan(0.5), 27°.
  EXPECT_EQ(texts[2].Get(" 50"), "27");
  EXPECT_EQ(OfType(all, "LINE").size(), 4u);  // a cross at each PVI
}

TEST(DesignLineTest, NothingWithoutAGradeLine) {
  WorkingData w = MakeDrawingData({{0, 1, 101, "E0", 1}, {40, 3, 103, "E1", 1}});
  Recorder line, frame;
  const DrawingState s = StateFor(w);
  WriteDesignLine(w, s, line.dxf);
  EXPECT_TRUE(Entities(line.lines).empty());
  WriteFrameAndLabelRows(w, s, frame.dxf);
  EXPECT_EQ(OfType(Entities(frame.lines), "TEXT").size(), 3u);
}

TEST(DesignLineTest, TextsOfMarksGradesAndHeights) {
  const struct {
    std::string got, expected;
  } rows[] = {
      {GradeText(-4), "i=-4.000%"},
      {GradeText(0), "i=0.000%"},
      {GradeText(-0.0004), "i=0.000%"},
      {GradeText(12.3456), "i=+12.346%"},
      {CutFillText(0.0004), "0.000"},
      {CutFillText(-0.0006), "-0.001"},
      {CutFillText(2.5), "+2.500"},
      {PviMarkText({80, 110, SymmetricParabola(40), 40}), "PIV 80.000 cota 110.000 L=40.000"},
      {PviMarkText({80, 110, {VerticalCurveKind::Parabola, 20, 30, 0, 0}, 50}),
       "PIV 80.000 cota 110.000 L=20.000+30.000"},
      {PviMarkText({80, 110, {VerticalCurveKind::Circle, 0, 0, 2000, 0}, 39.99}),
       "PIV 80.000 cota 110.000 R=2000.000 L=39.990"},
      {PviMarkText({80, 110, {VerticalCurveKind::Circle, 0, 0, 0, 40}, 39.99}),
       "PIV 80.000 cota 110.000 L=39.990"},
  };
  for (const auto& row : rows) EXPECT_EQ(row.got, row.expected);
}

}  // namespace
}  // namespace perfil
