// The volume table's bytes in both of the user's conventions, and its file
// written whole or not at all.
#include "run/volume_table.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "base/error.h"
#include "support/test_support.h"

namespace perfil {
namespace {

// Four stations cover a full row, a label that needs CSV quoting and holds a non-ASCII byte, a
// station with no areas, and a chainage of 60.0004 that prints as 60.000. The 1.1 multiplies the
// cut volume before the fill is taken off, as the expected 155.005 × 1.1 - 12.5 shows.
std::vector<VolumeRow> Rows() {
  std::vector<StationAreas> stations{StationAreas{"0+000", 0, 12.5, 0},
                                     // A label with the separators and a quote, in Windows-1252.
                                     StationAreas{"E 1; \"A\",\xE7", 20, 3.0005, 1.25},
                                     StationAreas{"0+040", 40, std::nullopt, std::nullopt},
                                     StationAreas{"0+060", 60.0004, 0, 8.0}};
  return VolumeRows(stations, 1.1);
}

// The output starts with the UTF-8 byte order mark. The label's byte 0xE7 comes out as two UTF-8
// bytes, and its quote is doubled inside the quoted field. The first and the 0+060 rows have empty
// volumes because the station before them has no areas to average, while the 0+040 row carries the
// running totals forward.
TEST(VolumeTableCsv, EnglishConventionsByteForByte) {
  EXPECT_EQ(
      VolumeTableCsv(Rows(), kEnglishTable),
      "\xEF\xBB\xBF"
      "estaca,estaqueamento,area_corte,area_aterro,volume_corte,volume_aterro,"
      "corte_acumulado,aterro_acumulado,ordenada_massa\r\n"
      "0+000,0.000,12.500,0.000,,,0.000,0.000,0.000\r\n"
      // (12.5 + 3.0005) / 2 × 20 = 155.005; 1.25 / 2 × 20 = 12.5;
      // 155.005 × 1.1 - 12.5 = 158.0055 -> 158.006 (half away from zero)
      "\"E 1; \"\"A\"\",\xC3\xA7\",20.000,3.001,1.250,155.005,12.500,155.005,12.500,158.006\r\n"
      "0+040,40.000,,,,,155.005,12.500,158.006\r\n"
      "0+060,60.000,0.000,8.000,,,155.005,12.500,158.006\r\n");
}

TEST(VolumeTableCsv, PortugueseConventionsUseSemicolonAndDecimalComma) {
  // Only fragments are matched. The Portuguese convention switches the separator to ';' and the
  // decimal mark to ','.
  const std::string csv = VolumeTableCsv(Rows(), kPortugueseTable);
  EXPECT_EQ(csv.substr(0, 3), "\xEF\xBB\xBF");
  EXPECT_NE(csv.find("estaca;estaqueamento;area_corte;area_aterro;volume_corte;volume_aterro;"
                     "corte_acumulado;aterro_acumulado;ordenada_massa\r\n"),
            std::string::npos);
  EXPECT_NE(csv.find("\"E 1; \"\"A\"\",\xC3\xA7\";20,000;3,001;1,250;155,005;12,500;155,005;"
                     "12,500;158,006\r\n"),
            std::string::npos)
      << csv;
  EXPECT_NE(csv.find("0+040;40,000;;;;;155,005;12,500;158,006\r\n"), std::string::npos) << csv;
}

TEST(VolumeTableCsv, NegativeOrdinateRoundsHalfAwayFromZeroAndNeverShowsMinusZero) {
  std::vector<StationAreas> stations{StationAreas{"A", 0, 0, 0.0001},
                                     StationAreas{"B", 10, 0, 0.0000}};
  // Fill 0.0005 m³: the ordinate -0.0005 prints -0.001, the area 0.0001 0.000.
  const std::string csv = VolumeTableCsv(VolumeRows(stations), kEnglishTable);
  // Row A has no previous station, so its volume fields are empty.
  EXPECT_NE(csv.find("A,0.000,0.000,0.000,,,0.000,0.000,0.000\r\n"), std::string::npos) << csv;
  EXPECT_NE(csv.find("B,10.000,0.000,0.000,0.000,0.001,0.000,0.001,-0.001\r\n"), std::string::npos)
      << csv;
}

TEST(WriteVolumeTable, WritesTheBytesWholeAndLeavesNothingOnFailure) {
  testing::ScratchDir dir;
  const auto file = dir.path() / "volumes.csv";
  // The file must match VolumeTableCsv byte for byte.
  WriteVolumeTable(Rows(), file, kPortugueseTable);
  EXPECT_EQ(testing::ReadBytes(file), VolumeTableCsv(Rows(), kPortugueseTable));
  // Only the table itself: no temporary file left beside it.
  EXPECT_EQ(std::distance(std::filesystem::directory_iterator(dir.path()),
                          std::filesystem::directory_iterator()),
            1);

  // The missing parent directory makes the write fail. The call must throw an Output error and
  // leave nothing at the target path. This call omits the convention argument.
  const auto nowhere = dir.path() / "missing" / "volumes.csv";
  try {
    WriteVolumeTable(Rows(), nowhere);
    FAIL() << "written";
  } catch (const PerfilError& e) {
    EXPECT_EQ(e.kind(), ErrorKind::Output);
  }
  EXPECT_FALSE(std::filesystem::exists(nowhere));
}

}  // namespace
}  // namespace perfil
