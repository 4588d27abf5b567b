// Helpers of the section tests: a working data set up as a section run sees
// it, a drawing collected and split into entities.
#pragma once

#include <gtest/gtest.h>

#include <charconv>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "data/working/working_data.h"
#include "dxf/dxf_writer.h"
#include "support/drawing_entities.h"
#include "support/test_support.h"

namespace perfil::testing {

/// 2mm text at 1:500 over 1:50: text height 1, exaggeration 10; default widths,
/// spacing and grid steps as numbers.
inline void SetSectionRun(WorkingData& w) {
  w.SectionMode = true;
  w.AppIdTag = "SECAO";
  w.options.textHeight = 1;
  w.options.exaggeration = 10;
  w.numbers.leftWidth = 50;
  w.numbers.rightWidth = 50;
  w.numbers.pointSpacing = 5;
  w.numbers.sectionGridElevStep = 1;
  w.numbers.sectionGridDistStep = 10;
}

inline tptLinha Point(double x, double y, double z = 0, std::string label = {}) {
  tptLinha p;
  p.x = x;
  p.y = y;
  p.z = z;
  p.label = std::move(label);
  return p;
}

/// Puts `points` into LinePoints[1..].
inline void SetLine(WorkingData& w, const std::vector<tptLinha>& points) {
  w.GrowLine(static_cast<long long>(points.size()), "test line");
  for (std::size_t i = 0; i < points.size(); ++i) w.LinePoints[i + 1] = points[i];
  w.LinePointCount = static_cast<std::int32_t>(points.size());
}

/// Appends the two triangles of the rectangle [x0, x1] x [y0, y1] whose corner
/// elevations follow the plane z = a + bx * x + by * y.
inline void AddPlaneRect(WorkingData& w, double x0, double y0, double x1, double y1, double a,
                         double bx, double by) {
  const auto z = [&](double x, double y) { return a + bx * x + by * y; };
  const auto add = [&](double ax, double ay, double bxx, double byy, double cx, double cy) {
    TriangleRec t{ax, ay, z(ax, ay), bxx, byy, z(bxx, byy), cx, cy, z(cx, cy)};
    w.GrowTriangles(w.TriangleCount + 1);
    w.Triangles[static_cast<std::size_t>(++w.TriangleCount)] = t;
  };
  add(x0, y0, x1, y0, x1, y1);
  add(x0, y0, x1, y1, x0, y1);
}

/// A DxfWriter into a vector of lines, for the drawing stages.
struct CollectedDrawing {
  std::vector<std::string> lines;
  DxfWriter dxf{std::make_unique<CollectingSink>(&lines), "SECAO"};
  std::vector<Entity> All() const { return Entities(lines); }
};

inline std::vector<Entity> Select(const std::vector<Entity>& all, std::string_view type,
                                  std::string_view layer) {
  std::vector<Entity> out;
  for (const auto& e : all)
    if (e.type == type && e.Layer() == layer) out.push_back(e);
  return out;
}

/// Names parameterised cases after their `name` field.
struct ByName {
  template <class P>
  std::string operator()(const ::testing::TestParamInfo<P>& param) const {
    return param.param.name;
  }
};

}  // namespace perfil::testing
