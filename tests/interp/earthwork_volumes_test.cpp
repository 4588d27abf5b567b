// Volumes by average end areas: prisms and wedges of known volume, the
// running totals and mass ordinate, stations without areas, and a whole
// chain from two surfaces' sections to the volume.
#include "interp/earthwork_volumes.h"

#include <gtest/gtest.h>

#include <cmath>
#include <stdexcept>
#include <vector>

#include "interp/cut_fill.h"

namespace perfil {
namespace {

StationAreas Station(const char* label, double chainage, double cut, double fill) {
  return StationAreas{label, chainage, cut, fill};
}

TEST(VolumeRows, PrismOfConstantSectionGivesAreaTimesLength) {
  // A cut of 20 m² from chainage 0 to 50, stations at irregular spacing.
  const std::vector<StationAreas> stations{Station("0+000", 0, 20, 0), Station("0+020", 20, 20, 0),
                                           Station("0+033", 33.5, 20, 0),
                                           Station("0+050", 50, 20, 0)};
  const std::vector<VolumeRow> rows = VolumeRows(stations);
  ASSERT_EQ(rows.size(), 4u);
  EXPECT_FALSE(rows[0].cutVolume);
  EXPECT_DOUBLE_EQ(rows[0].runningCut, 0);
  EXPECT_DOUBLE_EQ(*rows[1].cutVolume, 400);
  EXPECT_DOUBLE_EQ(*rows[2].cutVolume, 270);
  EXPECT_DOUBLE_EQ(*rows[3].cutVolume, 330);
  EXPECT_DOUBLE_EQ(*rows[3].fillVolume, 0);
  EXPECT_DOUBLE_EQ(rows[3].runningCut, 1000);
  EXPECT_DOUBLE_EQ(rows[3].massOrdinate, 1000);
  EXPECT_EQ(rows[2].label, "0+033");
  EXPECT_DOUBLE_EQ(rows[2].chainage, 33.5);
  EXPECT_DOUBLE_EQ(*rows[2].cutArea, 20);
  // A swell factor of 1.25 scales the cut in the mass ordinate only.
  EXPECT_DOUBLE_EQ(VolumeRows(stations, 1.25)[3].massOrdinate, 1250);
  EXPECT_DOUBLE_EQ(VolumeRows(stations, 1.25)[3].runningCut, 1000);
}

// A fill wedge: the area grows linearly from 0 to 40 m² over 100 m, which
// average end areas integrate exactly: 2000 m³ whatever the stations.
TEST(VolumeRows, WedgeOfLinearAreaIsExactAtAnySpacing) {
  std::vector<StationAreas> stations;
  for (const double ch : {0.0, 7.0, 20.0, 55.5, 60.0, 100.0}) {
    stations.push_back(Station("", 1000 + ch, 0, 0.4 * ch));
  }
  const std::vector<VolumeRow> rows = VolumeRows(stations);
  EXPECT_NEAR(rows.back().runningFill, 2000, 1e-9);
  EXPECT_NEAR(rows.back().massOrdinate, -2000, 1e-9);
  double sum = 0;
  for (const VolumeRow& r : rows) sum += r.fillVolume.value_or(0);
  EXPECT_NEAR(sum, 2000, 1e-9);
}

TEST(VolumeRows, MassOrdinateIsScaledCutLessFill) {
  const std::vector<StationAreas> stations{Station("A", 0, 10, 0), Station("B", 20, 6, 4),
                                           Station("C", 40, 0, 12), Station("D", 60, 0, 2)};
  const std::vector<VolumeRow> rows = VolumeRows(stations, 0.9);
  struct Expect {
    double cutVolume, fillVolume, runningCut, runningFill;
  };
  const Expect expected[] = {
      {0, 0, 0, 0}, {160, 40, 160, 40}, {60, 160, 220, 200}, {0, 140, 220, 340}};
  for (std::size_t i = 0; i < rows.size(); ++i) {
    SCOPED_TRACE(rows[i].label);
    EXPECT_DOUBLE_EQ(rows[i].cutVolume.value_or(0), expected[i].cutVolume);
    EXPECT_DOUBLE_EQ(rows[i].fillVolume.value_or(0), expected[i].fillVolume);
    EXPECT_DOUBLE_EQ(rows[i].runningCut, expected[i].runningCut);
    EXPECT_DOUBLE_EQ(rows[i].runningFill, expected[i].runningFill);
    EXPECT_NEAR(rows[i].massOrdinate, expected[i].runningCut * 0.9 - expected[i].runningFill, 1e-9);
  }
}

TEST(VolumeRows, StationWithoutAreasLeavesBothNeighbouringVolumesUnknown) {
  std::vector<StationAreas> stations{Station("A", 0, 10, 0), Station("B", 20, 10, 0),
                                     StationAreas{"C", 40, std::nullopt, std::nullopt},
                                     Station("D", 60, 10, 0), Station("E", 80, 10, 0)};
  const std::vector<VolumeRow> rows = VolumeRows(stations);
  EXPECT_DOUBLE_EQ(*rows[1].cutVolume, 200);
  EXPECT_FALSE(rows[2].cutArea);
  EXPECT_FALSE(rows[2].cutVolume);
  EXPECT_FALSE(rows[3].cutVolume);
  EXPECT_FALSE(rows[3].fillVolume);
  EXPECT_DOUBLE_EQ(rows[3].runningCut, 200);
  EXPECT_DOUBLE_EQ(*rows[4].cutVolume, 200);
  EXPECT_DOUBLE_EQ(rows[4].runningCut, 400);
}

TEST(VolumeRows, RefusesWhatIsNoSequenceOfSections) {
  const std::vector<StationAreas> backwards{Station("A", 20, 1, 0), Station("B", 10, 1, 0)};
  EXPECT_THROW(VolumeRows(backwards), std::invalid_argument);
  const std::vector<StationAreas> half{StationAreas{"A", 0, 1.0, std::nullopt}};
  EXPECT_THROW(VolumeRows(half), std::invalid_argument);
  const std::vector<StationAreas> fine{Station("A", 0, 1, 0), Station("B", 0, 1, 0)};
  for (const double factor : {0.0, -1.0, std::nan("")}) {
    EXPECT_THROW(VolumeRows(fine, factor), std::invalid_argument) << factor;
  }
  EXPECT_TRUE(VolumeRows(std::vector<StationAreas>{}).empty());
}

// From sections to volume: a platform 1 m above a sloping ground, 30 m
// wide, along 200 m of stations every 20 m: a prism of 30 × 1 × 200 m³.
TEST(VolumeRows, PlatformOverSlopingGroundFromTheSections) {
  std::vector<StationAreas> stations;
  for (int k = 0; k <= 10; ++k) {
    const double chainage = 20.0 * k;
    auto ground = [chainage](double offset) {
      return OffsetElevation{offset, 300 + 0.015 * chainage - 0.04 * offset};
    };
    std::vector<SurfacePiece> g{{ground(-25), ground(-9), ground(3), ground(25)}};
    SurfacePiece lifted;
    for (const double o : {-15.0, -2.0, 0.0, 11.0, 15.0}) {
      OffsetElevation p = ground(o);
      p.elevation += 1;
      lifted.push_back(p);
    }
    const CutFillAreas a = CutAndFill(g, std::vector<SurfacePiece>{lifted});
    stations.push_back(StationAreas{"", chainage, a.cut, a.fill});
  }
  const std::vector<VolumeRow> rows = VolumeRows(stations);
  EXPECT_NEAR(rows.back().runningFill, 6000, 1e-8);
  EXPECT_NEAR(rows.back().runningCut, 0, 1e-8);
}

}  // namespace
}  // namespace perfil
