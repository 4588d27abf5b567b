// A drawing past the entity limit names what makes it big.
#include "run/drawing_bulk.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

namespace perfil {
namespace {

// The too-many-entities error that WithDrawingBulk gets to rewrite: kind Output, limit 10,000,000.
PerfilError LimitError() {
  ErrorFacts facts;
  facts.fault = Fault::TooManyEntities;
  facts.limit = 10'000'000;
  return PerfilError(ErrorKind::Output, "the drawing would have more than 10000000 entities", {}, 0,
                     std::move(facts));
}

// LinePoints is used from index 1, so it holds points + 1 records. Records 1 to `stations` carry
// flag 1, and the bulk counts those as stations: 120 and 1200 below.
std::unique_ptr<WorkingData> LineOf(int points, int stations) {
  auto w = std::make_unique<WorkingData>();
  w->LinePoints.resize(static_cast<std::size_t>(points) + 1);
  w->LinePointCount = points;
  for (int i = 1; i <= stations; ++i) w->LinePoints[static_cast<std::size_t>(i)].flag = 1;
  return w;
}

// In sections mode the reason quotes the spacing and the widths as the option strings give them,
// and names the options to change.
TEST(DrawingBulkTest, SectionsNameTheSpacingAndTheWidths) {
  auto w = LineOf(120, 120);
  w->SectionMode = true;
  w->options.pointSpacing = "0.1";
  w->options.leftWidth = "3000";
  w->options.rightWidth = "2500";
  const PerfilError e = WithDrawingBulk(LimitError(), DrawingBulkOf(*w));
  EXPECT_EQ(e.fault(), Fault::TooManyEntities);
  EXPECT_EQ(e.kind(), ErrorKind::Output);
  EXPECT_EQ(e.limit(), 10'000'000);
  EXPECT_TRUE(e.facts().bulk.sections);
  EXPECT_EQ(e.facts().bulk.stations, 120);
  EXPECT_EQ(e.reason(),
            "the sections would hold more than 10000000 entities: 120 stations, each cross line a "
            "point every 0.1 m over 3000 m left and 2500 m right; use a larger pointSpacing or a "
            "smaller leftWidth and rightWidth");
  // A sections bulk says nothing of a grid.
  EXPECT_EQ(e.reason().find("grid"), std::string::npos);
}

TEST(DrawingBulkTest, TheProfileNamesItsPointsStationsAndRows) {
  auto w = LineOf(5000, 1200);
  w->options.drawStations = true;
  w->options.drawStationGaps = false;
  w->options.drawChainage = true;
  w->options.drawElevations = true;
  const PerfilError e = WithDrawingBulk(LimitError(), DrawingBulkOf(*w));
  EXPECT_FALSE(e.facts().bulk.sections);
  EXPECT_EQ(e.facts().bulk.points, 5000);
  EXPECT_EQ(e.facts().bulk.stations, 1200);
  // Three of the four annotation options are on, with drawStationGaps off, so the bulk counts 3
  // rows.
  EXPECT_EQ(e.facts().bulk.annotationRows, 3);
  EXPECT_EQ(e.reason(),
            "the profile would hold more than 10000000 entities: 5000 line points, 1200 stations "
            "annotated on 3 rows; draw fewer rows (drawStations, drawStationGaps, drawChainage, "
            "drawElevations) or use fewer stations");
}

// An error without the TooManyEntities fault keeps its reason and file, and its fault stays Other.
TEST(DrawingBulkTest, OtherErrorsPassUnchanged) {
  auto w = LineOf(3, 3);
  const PerfilError other(ErrorKind::Output, "the disk is full", "/tmp/x.dxf", 0);
  const PerfilError same = WithDrawingBulk(other, DrawingBulkOf(*w));
  EXPECT_EQ(same.reason(), "the disk is full");
  EXPECT_EQ(same.file(), "/tmp/x.dxf");
  EXPECT_EQ(same.fault(), Fault::Other);
}

}  // namespace
}  // namespace perfil
