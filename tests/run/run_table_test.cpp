// The table of a run: one row per point in line order, the elevations those
// the drawing draws, the stations without elevation left empty.
#include <gtest/gtest.h>

#include <charconv>
#include <cmath>
#include <string>
#include <vector>

#include "run/run_table.h"
#include "support/drawing_entities.h"
#include "support/generated_run.h"

namespace perfil {
namespace {

using testing::CollectedRun;
using testing::RunSetup;
using testing::Terrain;

using Row = std::vector<std::string>;

/// CSV as a spreadsheet reads it: quoted fields may hold "," and doubled quotes.
std::vector<Row> ParseCsv(std::string_view text) {
  // A row is a list of text fields; rows collects the complete rows, each ended by CR LF.
  std::vector<Row> rows;
  Row row;
  std::string field;
  bool quoted = false;
  // Works as a small state machine. Inside quotes, only a doubled quote (kept as one quote) or a
  // closing quote is special. Outside quotes, a comma ends a field and CR LF ends a row. A lone CR
  // or LF stays in the field. For example, "a,""b""",c gives the fields a,"b" and c.
  for (std::size_t i = 0; i < text.size(); ++i) {
    const char c = text[i];
    if (quoted) {
      if (c == '"' && i + 1 < text.size() && text[i + 1] == '"') {
        field += '"';
        ++i;
      } else if (c == '"') {
        quoted = false;
      } else {
        field += c;
      }
    } else if (c == '"') {
      quoted = true;
    } else if (c == ',') {
      row.push_back(field);
      field.clear();
    } else if (c == '\r' && i + 1 < text.size() && text[i + 1] == '\n') {
      row.push_back(field);
      rows.push_back(row);
      row.clear();
      field.clear();
      ++i;
    } else {
      field += c;
    }
  }
  // Rows are completed only at CR LF, so anything left over means the last line was not
  // terminated.
  EXPECT_TRUE(field.empty() && row.empty()) << "the last line has no CR LF";
  return rows;
}

double Number(const std::string& text) {
  double v = 0;
  // from_chars must consume the whole text. An empty field or trailing characters fail the
  // expectation, and 0 is returned.
  const auto r = std::from_chars(text.data(), text.data() + text.size(), v);
  EXPECT_TRUE(r.ec == std::errc() && r.ptr == text.data() + text.size()) << "'" << text << "'";
  return v;
}

/// Half a millimetre: the table's rounding.
constexpr double kHalfMm = 0.0005 + 1e-9;

/// The table's rows after its byte-order mark and header.
std::vector<Row> TableRows(const RunTable& table, const std::string& header) {
  // The CSV starts with the three-byte UTF-8 byte-order mark; the rows are parsed after it.
  const std::string csv = TableCsv(table);
  EXPECT_EQ(csv.substr(0, 3), "\xEF\xBB\xBF");
  auto rows = ParseCsv(std::string_view(csv).substr(3));
  EXPECT_FALSE(rows.empty());
  if (rows.empty()) return rows;
  // The header string is parsed with CR LF appended, so it is split exactly like the table's first
  // line.
  EXPECT_EQ(rows.front(), ParseCsv(header + "\r\n").front());
  rows.erase(rows.begin());
  return rows;
}

/// The terrain line's vertices, in the order they were drawn.
std::vector<testing::Entity> TerrainVertices(const CollectedRun& run) {
  std::vector<testing::Entity> out;
  for (const auto& e : testing::Entities(run.lines)) {
    // Keeps only VERTEX entities on the profile layer, in the order they were emitted.
    if (e.type == "VERTEX" && e.Layer() == run.w->options.profileLayer) out.push_back(e);
  }
  return out;
}

class ProfileTableTest : public ::testing::TestWithParam<RunSetup> {};

TEST_P(ProfileTableTest, ElevationsAreTheDrawnVerticesAndGapsAreTheMissingStations) {
  CollectedRun run;
  testing::RunCollected(run, GetParam(), false, true);
  const RunTable& table = *run.result.table;
  const WorkingData& w = *run.w;
  const auto rows = TableRows(table, "rotulo,estaqueamento,distancia,x,y,cota,tipo");
  ASSERT_EQ(rows.size(), static_cast<std::size_t>(w.LinePointCount));

  std::vector<std::string> missing;
  double previousStation = 0;
  bool stationSeen = false;
  std::vector<std::size_t> withElevation;
  for (std::size_t i = 0; i < rows.size(); ++i) {
    const Row& r = rows[i];
    ASSERT_EQ(r.size(), 7u) << i;
    // Working data is 1-based, so table row i matches LinePoints and ProfileRows at index i + 1.
    const tptLinha& p = w.LinePoints[i + 1];
    EXPECT_EQ(r[0], p.label) << i;  // ASCII labels: the same in UTF-8
    // Lengths and elevations to the millimetre.
    EXPECT_NEAR(Number(r[1]), w.ProfileRows[i + 1].position, kHalfMm) << i;
    EXPECT_NEAR(Number(r[3]), p.x, kHalfMm) << i;
    EXPECT_NEAR(Number(r[4]), p.y, kHalfMm) << i;
    const bool station = r[6] == "estaca";
    EXPECT_TRUE(station || r[6] == "lado_triangulo") << r[6];
    EXPECT_EQ(station, !p.label.empty()) << i;  // only stations carry labels here
    // The distance is empty until the first station. After that it is this row's position minus
    // the last station's position. Its tolerance is three half-millimetres, because the two
    // positions and the distance are each rounded.
    if (!stationSeen) {
      EXPECT_EQ(r[2], "") << i;
    } else {
      EXPECT_NEAR(Number(r[2]), Number(r[1]) - previousStation, 3 * kHalfMm) << i;
    }
    if (station) {
      stationSeen = true;
      previousStation = Number(r[1]);
    }
    if (r[5].empty()) {
      if (station) missing.push_back(r[0]);
    } else {
      EXPECT_NEAR(Number(r[5]), p.z, kHalfMm) << i;
      withElevation.push_back(i);
    }
  }
  EXPECT_EQ(missing, run.result.stationsWithoutElevation);

  // Every row with an elevation is a vertex of the terrain line, in order; a
  // lone last row after a gap is the one the drawing leaves out.
  const auto vertices = TerrainVertices(run);
  const std::size_t last = rows.size() - 1;
  std::size_t drawn = withElevation.size();
  // When the last row has an elevation but the row before it has none, that lone point is not
  // drawn, so it is not counted.
  if (last > 0 && rows[last][5] != "" && rows[last - 1][5] == "") --drawn;
  ASSERT_EQ(vertices.size(), drawn);
  ASSERT_GT(drawn, 1u);
  const double exaggeration = w.options.exaggeration;
  // The origin comes from the first drawn vertex: x grows with position, and y with elevation
  // times exaggeration. For example, with exaggeration 10, an elevation 1 m higher sits 10 drawing
  // units higher.
  const double x0 = vertices[0].X() - Number(rows[withElevation[0]][1]);
  const double y0 = vertices[0].Y() - Number(rows[withElevation[0]][5]) * exaggeration;
  for (std::size_t k = 0; k < drawn; ++k) {
    const Row& r = rows[withElevation[k]];
    EXPECT_NEAR(vertices[k].X(), x0 + Number(r[1]), 2 * kHalfMm) << k;
    // The y tolerance is scaled by the exaggeration, because the elevation's rounding error is
    // magnified by it.
    EXPECT_NEAR(vertices[k].Y(), y0 + Number(r[5]) * exaggeration, 2 * kHalfMm * exaggeration)
        << k;
  }
}

INSTANTIATE_TEST_SUITE_P(
    Runs, ProfileTableTest,
    ::testing::Values(RunSetup{Terrain::Example, false, 1}, RunSetup{Terrain::Example, false, 0},
                      RunSetup{Terrain::Generated, false, 1},
                      RunSetup{Terrain::Generated, false, 0}),
    testing::SetupTestName);

class SectionTableTest : public ::testing::TestWithParam<RunSetup> {};

TEST_P(SectionTableTest, EveryCrossLinePointUnderItsStationWithTheStationAtOffsetZero) {
  CollectedRun run;
  testing::RunCollected(run, GetParam(), false, true);
  const RunTable& table = *run.result.table;
  const WorkingData& w = *run.w;
  const auto rows = TableRows(table, "estaca,afastamento,x,y,cota");
  ASSERT_FALSE(rows.empty());

  std::vector<std::string> order;
  std::vector<std::string> missing;
  for (std::size_t i = 0; i < rows.size(); ++i) {
    const Row& r = rows[i];
    ASSERT_EQ(r.size(), 5u) << i;
    // A new label starts a new station group; within a group, offsets must not decrease.
    if (order.empty() || order.back() != r[0]) {
      order.push_back(r[0]);
    } else {
      EXPECT_GE(Number(r[1]), Number(rows[i - 1][1])) << "offsets grow along a cross line";
    }
    // Only the row at offset zero, the station itself, is compared with the alignment point.
    if (std::abs(Number(r[1])) > 1e-6) continue;
    // The station itself: where the alignment is, with the alignment's elevation.
    const tptLinha& station = w.SectionPoints[order.size()];
    EXPECT_NEAR(Number(r[2]), station.x, 2 * kHalfMm) << r[0];
    EXPECT_NEAR(Number(r[3]), station.y, 2 * kHalfMm) << r[0];
    if (r[4].empty()) {
      missing.push_back(r[0]);
    } else {
      EXPECT_NEAR(Number(r[4]), station.z, kHalfMm) << r[0];
    }
  }
  // LinePoints holds the last cross line now; the stations are as read.
  ASSERT_EQ(order.size(), static_cast<std::size_t>(run.result.report.linePoints));
  for (std::size_t k = 1; k <= order.size(); ++k) EXPECT_EQ(order[k - 1], w.SectionPoints[k].label);
  EXPECT_EQ(missing, run.result.stationsWithoutElevation);
}

INSTANTIATE_TEST_SUITE_P(Runs, SectionTableTest,
                         ::testing::Values(RunSetup{Terrain::Example, true, 0},
                                           RunSetup{Terrain::Generated, true, 0}),
                         testing::SetupTestName);

TEST(RunTableTest, GeneratedCaseMissesTheStationsBeyondTheTerrain) {
  CollectedRun run;
  // A default RunSetup is the generated case, whose last four stations lie outside the terrain.
  testing::RunCollected(run, RunSetup{}, false, false);
  EXPECT_EQ(run.result.stationsWithoutElevation,
            (std::vector<std::string>{"E10", "E11", "E12", "E13"}));
}

TEST(TableCsvTest, LabelsInUtf8QuotedWhenTheyHoldSeparatorsOrQuotes) {
  // Hand-made rows, as a run would leave them.
  WorkingData w{Capacities{10, 10}};
  // The first label is in a single-byte encoding, and the expected output shows it as two-byte
  // UTF-8 sequences. The last label is empty.
  const char* labels[] = {"Esta\xE7\xE3o 1", "A,B", "diz \"x\"", ""};
  w.GrowLine(4, "the test line");
  w.LinePointCount = 4;
  for (int i = 1; i <= 4; ++i) {
    w.LinePoints[static_cast<std::size_t>(i)].label = labels[i - 1];
    // A flag of 1 gives type estaca and a flag of 0 gives lado_triangulo, as the expected last row
    // shows.
    w.LinePoints[static_cast<std::size_t>(i)].flag = i < 4 ? 1 : 0;
    w.LinePoints[static_cast<std::size_t>(i)].x = 0.1 * i;
    w.LinePoints[static_cast<std::size_t>(i)].y = -1e-7 * i;
    // Row 2 gets elevation 0, which appears as an empty cota field. The other rows get 100/3·i,
    // for example 33.333 for i = 1.
    w.LinePoints[static_cast<std::size_t>(i)].z = i == 2 ? 0 : 100.0 / 3 * i;
    // Positions 10·i/3 give 3.333, 6.667, and so on, so each distance after the first row is
    // 3.333. The tiny negative y values print as 0.000 without a sign.
    w.ProfileRows[static_cast<std::size_t>(i)].position = 10.0 * i / 3;
  }
  RunTable table;
  table.NoteStations(w);
  table.AddProfileRows(w);
  EXPECT_EQ(TableCsv(table),
            "\xEF\xBB\xBF"
            "rotulo,estaqueamento,distancia,x,y,cota,tipo\r\n"
            "Esta\xC3\xA7\xC3\xA3o 1,3.333,,0.100,0.000,33.333,estaca\r\n"
            "\"A,B\",6.667,3.333,0.200,0.000,,estaca\r\n"
            "\"diz \"\"x\"\"\",10.000,3.333,0.300,0.000,100.000,estaca\r\n"
            ",13.333,3.333,0.400,0.000,133.333,lado_triangulo\r\n");
  // A Portuguese or Spanish spreadsheet: ";" between fields, the decimal
  // comma; a comma in a label needs no quotes there.
  EXPECT_EQ(TableCsv(table, kPortugueseTable),
            "\xEF\xBB\xBF"
            "rotulo;estaqueamento;distancia;x;y;cota;tipo\r\n"
            "Esta\xC3\xA7\xC3\xA3o 1;3,333;;0,100;0,000;33,333;estaca\r\n"
            "A,B;6,667;3,333;0,200;0,000;;estaca\r\n"
            "\"diz \"\"x\"\"\";10,000;3,333;0,300;0,000;100,000;estaca\r\n"
            ";13,333;3,333;0,400;0,000;133,333;lado_triangulo\r\n");
}

// Millimetres, halves away from zero as the number reads, never "-0.000".
TEST(TableNumberTest, RoundsToTheMillimetreHalvesAwayFromZero) {
  const struct {
    double value;
    const char* point;
    const char* comma;
  } cases[] = {
      {0, "0.000", "0,000"},
      {-0.0, "0.000", "0,000"},
      {-49.99999999979825, "-50.000", "-50,000"},  // what a run's sums leave
      {2.0005, "2.001", "2,001"},                  // a half, as the number reads
      {-2.0005, "-2.001", "-2,001"},
      {2.00049, "2.000", "2,000"},
      {0.0005, "0.001", "0,001"},
      {-0.0004, "0.000", "0,000"},  // no "-0"
      {-0.0005, "-0.001", "-0,001"},
      {9.9995, "10.000", "10,000"},  // the carry runs through every digit
      {999.9996, "1000.000", "1000,000"},
      {7500000.25, "7500000.250", "7500000,250"},  // survey-size coordinates
      {7499999.9999, "7500000.000", "7500000,000"},
      {1e-7, "0.000", "0,000"},
      {123456789.0125, "123456789.013", "123456789,013"},
      {1e15, "1000000000000000.000", "1000000000000000,000"},
  };
  // Each value is checked with the default decimal point and with a decimal comma.
  for (const auto& c : cases) {
    EXPECT_EQ(TableNumber(c.value), c.point) << c.value;
    EXPECT_EQ(TableNumber(c.value, ','), c.comma) << c.value;
  }
}

TEST(TableNumberTest, StyleFollowsTheLanguage) {
  // Languages 0 and 1 use ";" between fields, and language 0 uses the decimal comma. Language 2
  // uses "," and ".".
  EXPECT_EQ(TableStyleForLanguage(0).separator, ';');
  EXPECT_EQ(TableStyleForLanguage(0).decimalMark, ',');
  EXPECT_EQ(TableStyleForLanguage(1).separator, ';');
  EXPECT_EQ(TableStyleForLanguage(2).separator, ',');
  EXPECT_EQ(TableStyleForLanguage(2).decimalMark, '.');
}

TEST(TableCsvTest, IsWrittenInPlaceOfAnOlderTable) {
  testing::ScratchDir dir;
  const auto path = dir.path() / "perfil.csv";
  testing::WriteBytes(path, "old");
  RunTable table;
  // Replaces the old file's contents. Afterwards the folder must hold exactly one entry, so
  // nothing else written during the replacement is left behind.
  WriteTableCsv(table, path);
  EXPECT_EQ(testing::ReadBytes(path), TableCsv(table));
  EXPECT_EQ(std::distance(std::filesystem::directory_iterator(dir.path()), {}), 1);
}

}  // namespace
}  // namespace perfil
