// The SVG holds what the drawing holds: per layer the same polylines, lines
// and texts at the same places.
#include <gtest/gtest.h>

#include <charconv>
#include <cmath>
#include <map>
#include <numbers>
#include <string>
#include <vector>

#include "picture/svg_writer.h"
#include "support/drawing_entities.h"
#include "support/generated_run.h"

namespace perfil {
namespace {

using testing::CollectedRun;
using testing::RunSetup;
using testing::Terrain;

// Parses the text with std::from_chars. Empty or non-numeric text fails the expectation, with the
// text quoted, and returns 0. A number followed by other characters yields its leading part
// without complaint.
double Number(std::string_view text) {
  double v = 0;
  const auto r = std::from_chars(text.data(), text.data() + text.size(), v);
  EXPECT_EQ(r.ec, std::errc()) << "'" << text << "'";
  return v;
}

/// The value of attribute `name` in the element starting at `element`.
std::string Attr(std::string_view element, std::string_view name) {
  // The leading space and the trailing `="` make the search match the exact attribute name. A
  // search for `x` then never lands inside `x1="` or `max="`.
  const std::string key = " " + std::string(name) + "=\"";
  const auto at = element.find(key);
  // A match past the first '>' belongs to a later element, so it counts as missing and the empty
  // string comes back. Number then fails on it and yields 0.
  if (at == std::string_view::npos || at > element.find('>')) return {};
  const auto start = at + key.size();
  return std::string(element.substr(start, element.find('"', start) - start));
}

// One layer's entities in the shapes the test compares. Both ReadSvg and the DXF walk fill it, and
// texts[i] goes with strings[i].
struct SvgLayer {
  std::vector<std::vector<std::pair<double, double>>> polylines;  // drawing coordinates
  std::vector<std::vector<double>> lines;                         // x1 y1 x2 y2
  // Rotation is in degrees counterclockwise, as the DXF gives it.
  std::vector<std::vector<double>> texts;                         // x y height rotation
  std::vector<std::string> strings;
};

/// Reads the SVG back into drawing coordinates through its <desc> corner.
std::map<std::string, SvgLayer> ReadSvg(const std::string& svg) {
  // The <desc> text holds the drawing coordinates of the SVG's origin corner. "<desc>drawing x = "
  // is 18 characters, so x starts right after it and ends at the next space; y is read the same
  // way after "drawing y = ".
  const auto desc = svg.find("<desc>drawing x = ");
  EXPECT_NE(desc, std::string::npos);
  const std::string_view d(svg.data() + desc + 18, 120);
  const double left = Number(d.substr(0, d.find(' ')));
  const auto yAt = d.find("drawing y = ") + 12;
  const double top = Number(d.substr(yAt, d.find(' ', yAt) - yAt));
  // SVG coordinates are offsets from that corner, with y pointing down. With left 100 and top 50,
  // an SVG point (3, 4) reads back as drawing (103, 46).
  auto x = [&](std::string_view v) { return left + Number(v); };
  auto y = [&](std::string_view v) { return top - Number(v); };

  std::map<std::string, SvgLayer> layers;
  SvgLayer* layer = nullptr;
  // Visits every '<' in the document; closing tags and any element other than the four below fall
  // through untouched.
  for (std::size_t at = svg.find('<'); at != std::string::npos; at = svg.find('<', at + 1)) {
    const std::string_view e(svg.data() + at, svg.size() - at);
    if (e.starts_with("<g ")) {
      // Each <g> opens its layer, or reopens it by label, and the shapes after it go there until
      // the next <g>.
      layer = &layers[Attr(e, "inkscape:label")];
    } else if (e.starts_with("<polyline ")) {
      std::vector<std::pair<double, double>> points;
      const std::string list = Attr(e, "points");
      // points is "x,y x,y ...". For "1,2 3,4" the first pass reads 1 and 2 and moves p to 4. The
      // second finds no space, takes the list's end, reads 3 and 4 and sets p past the end.
      for (std::size_t p = 0; p < list.size();) {
        const auto comma = list.find(',', p);
        auto end = list.find(' ', comma);
        if (end == std::string::npos) end = list.size();
        points.emplace_back(x(std::string_view(list).substr(p, comma - p)),
                            y(std::string_view(list).substr(comma + 1, end - comma - 1)));
        p = end + 1;
      }
      layer->polylines.push_back(points);
    } else if (e.starts_with("<line ")) {
      layer->lines.push_back({x(Attr(e, "x1")), y(Attr(e, "y1")), x(Attr(e, "x2")), y(Attr(e, "y2"))});
    } else if (e.starts_with("<text ")) {
      const std::string transform = Attr(e, "transform");
      // The transform is read as "rotate(" followed by the angle, which starts after those 7
      // characters. The angle is negated because SVG turns clockwise with y down, while the
      // drawing turns counterclockwise.
      const double rotation =
          transform.empty() ? 0 : -Number(std::string_view(transform).substr(7));
      // font-size is the em size; the factor turns it back into the cap height that the drawing
      // calls a text's height.
      const double height = Number(Attr(e, "font-size")) * kCapHeightPerEm;
      // A centred text's baseline is half a height below its middle.
      const double shift = Attr(e, "text-anchor") == "middle" ? height / 2 : 0;
      layer->texts.push_back({x(Attr(e, "x")), y(Attr(e, "y")) + shift, height, rotation});
      // The content is taken raw up to the next '<', with any XML escapes left as written, and
      // compared as is with the DXF strings.
      const auto open = e.find('>') + 1;
      layer->strings.emplace_back(e.substr(open, e.find('<', open) - open));
    }
  }
  return layers;
}

class SvgOfTheDrawing : public ::testing::TestWithParam<RunSetup> {};

// Draws one run, writes its picture as SVG and reads that back. It then holds the SVG entity by
// entity, in order, against the DXF lines the same run wrote.
TEST_P(SvgOfTheDrawing, HoldsEachLayersEntitiesAtTheirCoordinates) {
  CollectedRun run;
  testing::RunCollected(run, GetParam(), true, false);
  const WorkingData& w = *run.w;
  const Picture& picture = *run.result.picture;
  const auto svg = ReadSvg(SvgDocument(picture, StyleOf(w)));

  // The drawing's entities per layer, in the same shapes.
  std::map<std::string, SvgLayer> dxf;
  // Points at the POLYLINE last opened; each VERTEX that follows is appended to it, so vertices
  // land in the polyline the DXF gives them to.
  std::vector<std::pair<double, double>>* open = nullptr;
  // The cross lines in plan (the LINEs of the sections' terrain layer) stand
  // over the site, not on the sheet: the picture leaves them out.
  const std::string terrainLayer = StyleOf(w).terrainLayer;
  int planLines = 0;
  for (const auto& e : testing::Entities(run.lines)) {
    // Only in sections runs are the terrain layer's LINEs taken as the plan's cross lines; they
    // are counted and kept out of the comparison.
    if (GetParam().sections && e.type == "LINE" && e.Layer() == terrainLayer) {
      ++planLines;
      continue;
    }
    if (e.type == "POLYLINE") {
      dxf[e.Layer()].polylines.emplace_back();
      open = &dxf[e.Layer()].polylines.back();
    } else if (e.type == "VERTEX") {
      open->emplace_back(e.X(), e.Y());
    } else if (e.type == "LINE") {
      dxf[e.Layer()].lines.push_back({e.X(), e.Y(), e.X2(), e.Y2()});
    } else if (e.type == "TEXT") {
      // A TEXT with group 72 is aligned, and it is placed by its second point rather than its
      // first, matching the SVG's anchored text.
      const bool centred = !e.Get("  72").empty();
      dxf[e.Layer()].texts.push_back({centred ? e.X2() : e.X(), centred ? e.Y2() : e.Y(),
                                      e.Height(), testing::ReadReal(e.Get(" 50"))});
      dxf[e.Layer()].strings.push_back(e.Text());  // ASCII in these drawings
    }
  }

  // The skipped cross lines must appear exactly when the run draws sections.
  EXPECT_EQ(planLines > 0, GetParam().sections);
  // Equal counts, together with every DXF layer being found below, mean the SVG holds no layer the
  // drawing lacks.
  ASSERT_EQ(svg.size(), dxf.size());
  // 1e-6 drawing units: the DXF's 15 digits and the SVG's offsets from its corner.
  constexpr double kClose = 1e-6;
  for (const auto& [name, want] : dxf) {
    SCOPED_TRACE("layer " + name);
    ASSERT_TRUE(svg.count(name));
    const SvgLayer& got = svg.at(name);
    // Entities are matched by index, so the SVG must keep the DXF's order within each layer, not
    // just its contents.
    ASSERT_EQ(got.polylines.size(), want.polylines.size());
    for (std::size_t i = 0; i < want.polylines.size(); ++i) {
      ASSERT_EQ(got.polylines[i].size(), want.polylines[i].size()) << i;
      for (std::size_t k = 0; k < want.polylines[i].size(); ++k) {
        EXPECT_NEAR(got.polylines[i][k].first, want.polylines[i][k].first, kClose);
        EXPECT_NEAR(got.polylines[i][k].second, want.polylines[i][k].second, kClose);
      }
    }
    ASSERT_EQ(got.lines.size(), want.lines.size());
    for (std::size_t i = 0; i < want.lines.size(); ++i) {
      for (std::size_t k = 0; k < 4; ++k) EXPECT_NEAR(got.lines[i][k], want.lines[i][k], kClose) << i;
    }
    ASSERT_EQ(got.texts.size(), want.texts.size());
    EXPECT_EQ(got.strings, want.strings);
    for (std::size_t i = 0; i < want.texts.size(); ++i) {
      for (std::size_t k = 0; k < 4; ++k) EXPECT_NEAR(got.texts[i][k], want.texts[i][k], kClose) << i;
    }
  }
}

INSTANTIATE_TEST_SUITE_P(
    Runs, SvgOfTheDrawing,
    ::testing::Values(RunSetup{Terrain::Generated, false, 1}, RunSetup{Terrain::Generated, true, 0},
                      RunSetup{Terrain::Example, false, 1}, RunSetup{Terrain::Example, true, 0}),
    testing::SetupTestName);

// For both modes, the run that returns a picture and a table writes the same DXF lines as the run
// that returns neither.
TEST(PictureAndTableOfARun, LeaveTheDrawingByteForByte) {
  for (const bool sections : {false, true}) {
    CollectedRun plain, watched;
    testing::RunCollected(plain, RunSetup{Terrain::Generated, sections, 0}, false, false);
    testing::RunCollected(watched, RunSetup{Terrain::Generated, sections, 0}, true, true);
    EXPECT_EQ(plain.lines, watched.lines) << sections;
    EXPECT_FALSE(plain.result.picture.has_value());
    EXPECT_FALSE(plain.result.table.has_value());
    ASSERT_TRUE(watched.result.picture.has_value());
    EXPECT_FALSE(watched.result.picture->empty());
    EXPECT_TRUE(watched.result.table.has_value());
    // The style handed back with the result names the same terrain layer as the working data's
    // style.
    EXPECT_EQ(watched.result.pictureStyle.terrainLayer, StyleOf(*watched.w).terrainLayer);
  }
}

TEST(SvgDocumentTest, ArcsTextsAndLayerNamesAsSvgWantsThem) {
  Picture picture;
  picture.BeginPolyline("Terreno \xC1rea");  // Windows-1252 "Área"
  picture.Vertex(0, 0, 1);                    // half circle, counterclockwise
  picture.Vertex(2, 0, 0);
  picture.Vertex(3, 0, -0.4142135623730950488L);  // a quarter, clockwise
  picture.Vertex(4, 1, 0);
  picture.EndPolyline();
  picture.Text({.layer = "T", .x = 1, .y = 2, .height = 0.73, .text = "a<b & \"c\"\x01"});
  const std::string svg = SvgDocument(picture, {});
  // The label comes out re-encoded as UTF-8.
  EXPECT_NE(svg.find("inkscape:label=\"Terreno \xC3\x81rea\""), std::string::npos) << svg;
  // SVG's y points down: a counterclockwise arc has the negative sweep.
  EXPECT_NE(svg.find(" A1 1 0 0 0 2.14,2.87 "), std::string::npos) << svg;
  // The clockwise quarter ends with sweep flag 1.
  EXPECT_NE(svg.find(" 0 0 1 4.14,1.87\""), std::string::npos) << svg;
  // <, & and the quotes are escaped, and the control byte \x01 becomes U+FFFD, encoded EF BF BD.
  EXPECT_NE(svg.find(">a&lt;b &amp; &quot;c&quot;\xEF\xBF\xBD</text>"), std::string::npos) << svg;
  EXPECT_NE(svg.find("font-size=\"1\""), std::string::npos) << svg;
}

// The two ends of an arc, given as bulged vertices, and the point that must lie halfway along it.
struct ArcCase {
  PictureVertex from, to;
  PictureVertex middle;
};

// The bulge is tan(angle/4) on the from vertex. Bulge 1 from (0,0) to (2,0) is a counterclockwise
// half circle about (1,0), halfway at (1,-1); bulge -1 mirrors it to (1,1). tan(pi/8) from (1,0)
// to (0,1) is the quarter about the origin, halfway at 45 degrees, (r, r).
TEST(ArcPointsTest, FollowTheBulgeConvention) {
  const double r = std::sqrt(0.5);
  const ArcCase cases[] = {
      {{0, 0, 1}, {2, 0, 0}, {1, -1, 0}},                         // half, counterclockwise
      {{0, 0, -1}, {2, 0, 0}, {1, 1, 0}},                         // half, clockwise
      {{1, 0, std::tan(std::numbers::pi / 8)}, {0, 1, 0}, {r, r, 0}},         // quarter about the origin
      {{0, 0, 0}, {4, 2, 0}, {2, 1, 0}},                          // straight
  };
  for (const ArcCase& c : cases) {
    const auto points = ArcPoints(c.from, c.to, 2);
    ASSERT_GE(points.size(), 2u);
    EXPECT_DOUBLE_EQ(points.front().x, c.from.x);
    EXPECT_DOUBLE_EQ(points.back().y, c.to.y);
    // A straight piece may come back as its two ends only; its chord midpoint, (2, 1) in the last
    // case, then stands for the middle.
    const PictureVertex mid =
        points.size() == 3 ? points[1]
                           : PictureVertex{(c.from.x + c.to.x) / 2, (c.from.y + c.to.y) / 2, 0};
    EXPECT_NEAR(mid.x, c.middle.x, 1e-12);
    EXPECT_NEAR(mid.y, c.middle.y, 1e-12);
  }
}

TEST(PictureExtents, CoverTextsAndKeepAMargin) {
  Picture picture;
  picture.Line("L", 0, 0, 100, 0);
  picture.Text({.layer = "T", .x = 50, .y = 0, .height = 10, .text = "ABC", .rotation = 90});
  const PictureBox box = picture.Extents();
  // The text stands upwards from the line: 3 characters of 0.6 em.
  const double textTop = 3 * 0.6 * 10 / kCapHeightPerEm;
  // The margin here is 2, that is 0.02 of the line's length of 100, added beyond the rotated
  // text's top just as beyond each end of the line.
  EXPECT_NEAR(box.maxY, textTop + 0.02 * 100, 1e-9);
  EXPECT_NEAR(box.minX, -2, 1e-9);
  EXPECT_NEAR(box.maxX, 102, 1e-9);
}

}  // namespace
}  // namespace perfil
