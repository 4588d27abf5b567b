// The picture of a sheet of sections shows the sheet, wherever the cross
// lines stand in plan: the plan lines stay in the drawing but out of the
// picture's extents, so a site at survey coordinates far from the sheet
// leaves neither a blank picture nor a PDF of countless sheets.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "run/run_calculation.h"
#include "support/generated_run.h"
#include "support/test_support.h"

namespace perfil {
namespace {

using namespace perfil::testing;

class NoSleep final : public Sleeper {
 public:
  void SleepMs(int) override {}
};

enum class Source { LandXml, TerrainAtOrigin, TerrainAsBundled };

struct Case {
  const char* name;
  Source source;
  bool farFromSheet;  ///< the plan lies millions of units from the sheet
};

// The bundled example's dtm.tri with its sheet origin moved to (0, 0): the
// points stay at their survey coordinates.
void ExampleAtOrigin(const std::filesystem::path& dir) {
  std::string text = ReadBytes(ExamplesDir() / "dtm.tri");
  const std::string head = "0\r\n500000\r\n7499810\r\n";
  ASSERT_TRUE(text.starts_with(head));
  text.replace(0, head.size(), "0\r\n0\r\n0\r\n");
  WriteBytes(dir / "dtm.tri", text);
}

class SectionPicture : public ::testing::TestWithParam<Case> {};

TEST_P(SectionPicture, ShowsTheSheetAndKeepsThePlanInTheDrawingOnly) {
  const Case& c = GetParam();
  ScratchDir dir;
  RunRequest request;
  request.mode = RunMode::Sections;
  request.exchange.dir = dir.path();
  request.picture = true;
  request.options.drawSectionsInPlan = true;
  switch (c.source) {
    case Source::LandXml: request.terrain.landxml = ExamplesDir() / "perfil.xml"; break;
    case Source::TerrainAtOrigin: ExampleAtOrigin(dir.path()); break;
    case Source::TerrainAsBundled:
      WriteBytes(dir.path() / "dtm.tri", ReadBytes(ExamplesDir() / "dtm.tri"));
      break;
  }
  NoSleep sleep;
  RunEnvironment env;
  env.sleeper = &sleep;
  env.capacities = Capacities{20000, 20000};
  const RunResult result = RunCalculation(request, env);
  ASSERT_EQ(result.outcome, RunOutcome::Done);
  ASSERT_TRUE(result.picture);
  const Picture& picture = *result.picture;

  // One plan part and one sheet part per station, in that order.
  int planLines = 0, sections = 0;
  PictureBox sheet{1e300, 1e300, -1e300, -1e300};
  for (std::size_t p = 0; p < picture.PartCount(); ++p) {
    const DrawnPart& part = picture.Part(p);
    const auto box = picture.PartExtents(p);
    if (part.kind == PartKind::Plan) {
      for (std::size_t l = 0; l < picture.layers().size(); ++l) {
        planLines += static_cast<int>(picture.PartEnd(p, l).lines - picture.PartBegin(p, l).lines);
      }
      continue;
    }
    if (!box) continue;
    ++sections;
    EXPECT_FALSE(part.label.empty());
    sheet = {std::min(sheet.minX, box->minX), std::min(sheet.minY, box->minY),
             std::max(sheet.maxX, box->maxX), std::max(sheet.maxY, box->maxY)};
  }
  EXPECT_EQ(sections, result.sectionsWithTerrain);
  EXPECT_GE(planLines, result.sectionsWithTerrain);

  // The picture is the sheet with its margin: nothing of the plan widens it.
  const PictureBox all = picture.Extents();
  const double margin = 0.02 * std::max(sheet.Width(), sheet.Height());
  EXPECT_NEAR(all.minX, sheet.minX - margin, 1e-6);
  EXPECT_NEAR(all.maxX, sheet.maxX + margin, 1e-6);
  EXPECT_NEAR(all.minY, sheet.minY - margin, 1e-6);
  EXPECT_NEAR(all.maxY, sheet.maxY + margin, 1e-6);
  if (c.farFromSheet) {
    EXPECT_GT(std::abs(sheet.minY - 7500000), 1e6);
  }

  // The drawing still holds each cross line in plan, at survey coordinates.
  const std::string dxf = ReadBytes(result.report.drawing);
  EXPECT_NE(dxf.find("\r\n  20\r\n 7.500"), std::string::npos);
}

INSTANTIATE_TEST_SUITE_P(
    Sources, SectionPicture,
    ::testing::Values(Case{"landxml", Source::LandXml, true},
                      Case{"terrain_at_origin", Source::TerrainAtOrigin, true},
                      Case{"terrain_as_bundled", Source::TerrainAsBundled, false}),
    [](const ::testing::TestParamInfo<Case>& c) { return std::string(c.param.name); });

}  // namespace
}  // namespace perfil
