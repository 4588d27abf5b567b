// Small builders for the drawing tests: working data with given rows, a
// writer that collects its lines, and the lines read back as entities.
#pragma once

#include <gtest/gtest.h>

#include <charconv>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "data/working/records.h"
#include "data/working/working_data.h"
#include "dxf/drawing_state.h"
#include "dxf/dxf_writer.h"
#include "support/drawing_entities.h"
#include "support/test_support.h"

namespace perfil::testing {

/// Names a parameterised case after its `name` field.
template <class Case>
std::string CaseName(const ::testing::TestParamInfo<Case>& param) {
  return param.param.name;
}

/// One row of a test profile and the flag of its line point.
struct TestRow {
  double position = 0;
  double relElev = 0;  ///< NoElevationRow for a gap
  double elevation = 0;
  std::string label;
  int flag = 0;
};

inline constexpr long double kOriginX = 1000;
inline constexpr long double kOriginY = 500;

/// Working data holding `rows` at 1..n, with text height 1, exaggeration 10,
/// the window's default steps and layers, and the origin at (1000, 500).
inline WorkingData MakeDrawingData(const std::vector<TestRow>& rows) {
  WorkingData w(Capacities{64, 1});
  w.GrowLine(static_cast<long long>(rows.size()), "test rows");
  w.LinePointCount = static_cast<std::int32_t>(rows.size());
  for (std::size_t i = 0; i < rows.size(); ++i) {
    tperfil& r = w.ProfileRows[i + 1];
    r.position = rows[i].position;
    r.relElev = rows[i].relElev;
    r.elevation = rows[i].elevation;
    r.label = rows[i].label;
    w.LinePoints[i + 1].flag = rows[i].flag;
    w.LinePoints[i + 1].label = rows[i].label;
  }
  w.OriginX = kOriginX;
  w.OriginY = kOriginY;
  w.OriginYAsRead = kOriginY;
  w.ProfileLift = 10;
  w.ElevMin = 100;
  w.ElevMax = 104;
  w.options.textHeight = 1;
  w.options.exaggeration = 10;
  w.options.labelRowCount = 3;  // stations, chainage, elevations (the defaults)
  w.numbers.profileGridElevStep = 1;
  w.numbers.profileGridChainStep = 10;
  w.numbers.sectionGridElevStep = 1;
  w.numbers.sectionGridDistStep = 10;
  return w;
}

/// The state a drawing of `w` starts from, on the layers of its mode.
inline DrawingState StateFor(const WorkingData& w) {
  return StartDrawing(w, w.SectionMode ? SectionLayers(w.options) : ProfileLayers(w.options));
}

/// Sets the four row flags and the count the run derives from them.
inline void SetRowFlags(WorkingData& w, bool stations, bool gaps, bool chainage, bool elevations) {
  w.options.drawStations = stations;
  w.options.drawStationGaps = gaps;
  w.options.drawChainage = chainage;
  w.options.drawElevations = elevations;
  w.options.labelRowCount = int{stations} + int{gaps} + int{chainage} + int{elevations};
}

/// A writer whose lines are kept in `lines`.
struct Recorder {
  std::vector<std::string> lines;
  DxfWriter dxf{std::make_unique<CollectingSink>(&lines), "PERF"};
};

}  // namespace perfil::testing
