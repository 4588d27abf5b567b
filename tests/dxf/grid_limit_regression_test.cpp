// A grid step tiny against the range it divides asked for billions of grid
// lines: the run wrote until the disk was full. Each grid now stops with an
// error naming the step before its first line.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "base/error.h"
#include "drawing_fixture.h"
#include "dxf/profile_drawing.h"
#include "sections/sections.h"

namespace perfil {
namespace {

using testing::CaseName;
using testing::MakeDrawingData;
using testing::Recorder;
using testing::StateFor;

using GridStage = void (*)(const WorkingData&, DrawingState&, DxfWriter&);
void ChainageGrid(const WorkingData& w, DrawingState& s, DxfWriter& dxf) {
  WriteChainageGrid(w, s, dxf);
}
void OffsetGrid(const WorkingData& w, DrawingState& s, DxfWriter& dxf) {
  DrawSectionOffsetGrid(w, s, dxf);
}

struct GridCase {
  const char* name;
  bool sections;
  GridStage draw;
  const char* option;  ///< the step named in the message
  long double elevStep, chainStep, distStep;
  double lastPosition;  ///< chainage of the last row, or the section's width
  bool throws;
};

class GridLimitRegression : public ::testing::TestWithParam<GridCase> {};

TEST_P(GridLimitRegression, TinyStepWroteBillionsOfGridLines) {
  const GridCase& c = GetParam();
  WorkingData w = MakeDrawingData({{0, 0, 100, "", 1}, {c.lastPosition, 4, 104, "", 1}});
  w.SectionMode = c.sections;
  w.numbers.profileGridElevStep = w.numbers.sectionGridElevStep = c.elevStep;
  w.numbers.profileGridChainStep = c.chainStep;
  w.numbers.sectionGridDistStep = c.distStep;
  w.options.profileGridElevStep = w.options.sectionGridElevStep = "tiny";
  w.options.profileGridChainStep = w.options.sectionGridDistStep = "tiny";
  w.SectionLeftEdge = -c.lastPosition / 2;
  w.SectionRightEdge = c.lastPosition / 2;
  Recorder r;
  DrawingState s = StateFor(w);
  if (!c.throws) {
    EXPECT_NO_THROW(c.draw(w, s, r.dxf));
    EXPECT_FALSE(r.lines.empty());
    return;
  }
  try {
    c.draw(w, s, r.dxf);
    FAIL() << "no error";
  } catch (const PerfilError& e) {
    EXPECT_EQ(e.kind(), ErrorKind::Options);
    EXPECT_EQ(std::string(e.what()).rfind(std::string(c.option) + ": 'tiny' would draw ", 0), 0u)
        << e.what();
    EXPECT_NE(std::string(e.what()).find("at most 100000 fit in one grid"), std::string::npos);
  }
  EXPECT_TRUE(r.lines.empty()) << "lines were written before the check";
}

// 100000 lines still fit; the limit counts lines, not the step.
INSTANTIATE_TEST_SUITE_P(
    Grids, GridLimitRegression,
    ::testing::Values(
        GridCase{"ProfileElevation", false, WriteElevationGrid, "profileGridElevStep", 1e-9L, 10,
                 10, 100, true},
        GridCase{"ProfileElevationAtTheLimit", false, WriteElevationGrid, "profileGridElevStep",
                 1e-4L, 10, 10, 100, false},
        GridCase{"ProfileChainage", false, ChainageGrid, "profileGridChainStep", 1, 1e-9L, 10,
                 100, true},
        GridCase{"ProfileChainageOverAHugeLine", false, ChainageGrid, "profileGridChainStep",
                 1, 10, 10, 1e300, true},
        GridCase{"SectionElevation", true, WriteElevationGrid, "sectionGridElevStep", 1e-9L, 10,
                 10, 100, true},
        GridCase{"SectionOffset", true, OffsetGrid, "sectionGridDistStep", 1, 10,
                 1e-6L, 100, true},
        GridCase{"SectionOffsetOverAHugeWidth", true, OffsetGrid,
                 "sectionGridDistStep", 1, 10, 10, 1e12, true}),
    CaseName<GridCase>);

}  // namespace
}  // namespace perfil
