/*
 * Exercises WriteProfileDrawing end to end. It takes the working data, a target path, a factory of
 * DxfSink and a Progress; it writes the whole DXF and returns the number of entities written. Most
 * tests collect the lines in memory through CollectingSink and parse them with the fixture's
 * Entities. They check where terrain polylines break, where vertices land, the header, the order
 * of the stages and the trailer, which entities carry the XDATA tail, and the order of the
 * progress calls. The failure tests write into a scratch directory through AtomicFileSink, fail at
 * a chosen line, and check that the error reaches the caller while the earlier file stays
 * untouched and no other file is left.
 */
#include "dxf/profile_drawing.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "base/error.h"
#include "base/ports.h"
#include "drawing_fixture.h"

namespace perfil {
namespace {

using testing::CollectingSink;
using testing::Entities;
using testing::Entity;
using testing::MakeDrawingData;
using testing::OfType;
using testing::TestRow;

// Keeps the last maximum and every position in call order. The maximum starts at -1 so a test can
// tell that SetMax was never called.
class RecordingProgress final : public Progress {
 public:
  void SetMax(int value) override { max = value; }
  void SetPosition(int value) override { positions.push_back(value); }
  int max = -1;
  std::vector<int> positions;
};

/// Rows from a pattern: 'V' a row with elevation, 'G' a gap; row i stands at
/// chainage 10 i so that a vertex's x names its row.
std::vector<TestRow> RowsFromPattern(const std::string& pattern) {
  std::vector<TestRow> rows;
  for (std::size_t i = 0; i < pattern.size(); ++i) {
    // The first character sits at chainage 10, not 0, so Polylines' division by 10 gives row
    // numbers that start at 1, as the GapCase tables expect.
    const double position = 10.0 * static_cast<double>(i + 1);
    if (pattern[i] == 'G') {
      // A 'G' row carries the NoElevationRow marker. That marker, not the character itself, is
      // what the drawing code sees as a gap.
      rows.push_back({position, NoElevationRow, 0, "", 0});
    } else {
      rows.push_back({position, 2.0, 102.0, "", 0});
    }
  }
  return rows;
}

struct Written {
  std::vector<std::string> lines;
  bool committed = false;
  long entities = 0;
};

// The factory ignores the path it is given and hands back a sink that appends to out.lines, so
// nothing touches the disk.
Written Draw(WorkingData& w, Progress& progress) {
  Written out;
  const DxfSinkFactory sinks = [&out](const std::filesystem::path&) {
    return std::make_unique<CollectingSink>(&out.lines);
  };
  out.entities = WriteProfileDrawing(w, "perfil.DXF", sinks, progress);
  return out;
}

/// The terrain polylines as lists of row numbers.
std::vector<std::vector<int>> Polylines(const std::vector<Entity>& entities) {
  std::vector<std::vector<int>> out;
  bool open = false;
  for (const auto& e : entities) {
    if (e.type == "POLYLINE") {
      out.emplace_back();
      open = true;
    } else if (e.type == "VERTEX") {
      // A VERTEX outside a POLYLINE…SEQEND run fails the test rather than being dropped silently.
      EXPECT_TRUE(open);
      // Adding 0.5 before the int cast rounds to the nearest row. For example, an x of kOriginX +
      // 29.9999 gives 2.99999 + 0.5, which truncates to 3.
      out.back().push_back(static_cast<int>((e.X() - testing::kOriginX) / 10 + 0.5L));
    } else if (e.type == "SEQEND") {
      open = false;
    }
  }
  return out;
}

struct GapCase {
  const char* name;
  std::string pattern;
  std::vector<std::vector<int>> polylines;
};

class TerrainLineTest : public ::testing::TestWithParam<GapCase> {};

// Each pattern character is one row, and the expected lists give, per polyline, the row numbers of
// its vertices. The cases pin down which lone rows get a one-vertex polyline and which get none.
TEST_P(TerrainLineTest, BreaksAtGaps) {
  WorkingData w = MakeDrawingData(RowsFromPattern(GetParam().pattern));
  NullProgress progress;
  const Written out = Draw(w, progress);
  EXPECT_EQ(Polylines(Entities(out.lines)), GetParam().polylines);
}

INSTANTIATE_TEST_SUITE_P(
    Table, TerrainLineTest,
    ::testing::Values(GapCase{"no_gap", "VVVVV", {{1, 2, 3, 4, 5}}},
                      GapCase{"gap_inside", "VVGVVV", {{1, 2}, {4, 5, 6}}},
                      GapCase{"last_row_alone_after_a_gap_is_not_drawn", "VVVVGV", {{1, 2, 3, 4}}},
                      GapCase{"gaps_at_the_end", "VVVGGG", {{1, 2, 3}}},
                      GapCase{"all_gaps", "GGGG", {}},
                      GapCase{"last_row_after_leading_gaps", "GGGV", {{4}}},
                      GapCase{"single_row_between_gaps", "VGVGV", {{1}, {3}}},
                      GapCase{"three_rows_last_alone", "VGV", {{1}}},
                      GapCase{"gaps_around", "GVVG", {{2, 3}}}, GapCase{"one_row", "V", {}}),
    testing::CaseName<GapCase>);

// With the fixture's origin at (1000, 500) and a vertical scale of 10, a row maps to X = 1000 +
// chainage and Y = 500 + lift + 10 × its height value. For the second row that is 1000 + 12.5 and
// 500 + 11 + 32.5 = 543.5.
TEST(TerrainLineTest, VertexIsTheRowMappedIntoTheDrawing) {
  WorkingData w = MakeDrawingData({{0, 0.5, 100.5, "", 0}, {12.5, 3.25, 103.25, "", 0}});
  w.ProfileLift = 11;
  NullProgress progress;
  const auto vertices = OfType(Entities(Draw(w, progress).lines), "VERTEX");
  ASSERT_EQ(vertices.size(), 2u);
  EXPECT_DOUBLE_EQ(vertices[0].X(), 1000);  // the origin: chainage 0 lands on OriginX
  EXPECT_DOUBLE_EQ(vertices[0].Y(), 500 + 11 + 0.5 * 10);
  EXPECT_DOUBLE_EQ(vertices[1].X(), 1012.5);
  EXPECT_DOUBLE_EQ(vertices[1].Y(), 500 + 11 + 3.25 * 10);
  EXPECT_EQ(vertices[0].Layer(), "Perfil");
}

// The first 44 lines must equal ProfileHeaderTemplate exactly. The last four close the section and
// end the file.
TEST(ProfileDrawingTest, WritesHeaderStagesInOrderAndTrailer) {
  WorkingData w = MakeDrawingData({{0, 0, 100, "E0", 1}, {20, 4, 104, "E1", 1}});
  w.options.profileLayer = "Terreno";
  w.options.profileFrameLayer = "Quadro";
  w.options.profileGridLayer = "Grade";
  NullProgress progress;
  const Written out = Draw(w, progress);

  ASSERT_GT(out.lines.size(), 48u);
  EXPECT_EQ(std::vector<std::string>(out.lines.begin(), out.lines.begin() + 44),
            ProfileHeaderTemplate());
  EXPECT_EQ(std::vector<std::string>(out.lines.end() - 4, out.lines.end()),
            (std::vector<std::string>{"  0", "ENDSEC", "  0", "EOF"}));

  const auto entities = Entities(out.lines);
  EXPECT_EQ(out.entities, static_cast<long>(entities.size()));
  // Terrain, then annotations and frame (frame layer), then the grid.
  std::vector<std::string> layerRuns;
  for (const auto& e : entities) {
    // A SEQEND is counted on the terrain layer whatever layer group it carries. The polyline's
    // closing entity therefore cannot start a run of its own.
    const std::string layer = e.type == "SEQEND" ? "Terreno" : e.Layer();
    if (layerRuns.empty() || layerRuns.back() != layer) layerRuns.push_back(layer);
  }
  // Exactly three runs means no layer comes back after another has started, so the stages are
  // written whole and in this order.
  EXPECT_EQ(layerRuns, (std::vector<std::string>{"Terreno", "Quadro", "Grade"}));
}

// The tail must be the last four groups of each entity. VERTEX and SEQEND entities must not carry
// it.
TEST(ProfileDrawingTest, XDataEndsEveryPolylineLineAndTextOnly) {
  WorkingData w = MakeDrawingData({{0, 0, 100, "E0", 1}, {20, 4, 104, "E1", 1}});
  NullProgress progress;
  const auto entities = Entities(Draw(w, progress).lines);
  const std::vector<std::pair<std::string, std::string>> tail = {
      {"1001", "PERF"}, {"1002", "{"}, {"1000", "P1"}, {"1002", "}"}};
  for (const auto& e : entities) {
    const bool hasTail =
        e.groups.size() >= 4 && std::equal(tail.begin(), tail.end(), e.groups.end() - 4);
    const bool wantsTail = e.type == "POLYLINE" || e.type == "LINE" || e.type == "TEXT";
    EXPECT_EQ(hasTail, wantsTail) << e.type;
  }
}

// Even when no row has an elevation, the frame and grid are still written, and only the terrain
// polylines are left out.
TEST(ProfileDrawingTest, AllGapsStillWritesFrameAndGrid) {
  WorkingData w = MakeDrawingData(RowsFromPattern("GGG"));
  NullProgress progress;
  const auto entities = Entities(Draw(w, progress).lines);
  EXPECT_TRUE(OfType(entities, "POLYLINE").empty());
  EXPECT_FALSE(OfType(entities, "LINE").empty());
  EXPECT_FALSE(OfType(entities, "TEXT").empty());
}

TEST(ProfileDrawingTest, ProgressMaximumIsSetBeforeTheFileIsCreated) {
  WorkingData w = MakeDrawingData(RowsFromPattern("VVGVV"));
  RecordingProgress progress;
  std::vector<std::string> lines;
  int maxWhenCreated = -1;
  // The factory samples progress.max at the moment the file is created. The test therefore proves
  // that SetMax is called first, with one step per row, gap rows included.
  const DxfSinkFactory sinks = [&](const std::filesystem::path&) {
    maxWhenCreated = progress.max;
    return std::make_unique<CollectingSink>(&lines);
  };
  WriteProfileDrawing(w, "perfil.DXF", sinks, progress);
  EXPECT_EQ(maxWhenCreated, 5);
  EXPECT_EQ(progress.positions, (std::vector<int>{1, 2, 3, 4, 5}));
}

// ---- Failures -------------------------------------------------------------

/// A drawing file that fails on its Nth line, as a full disk would.
class FailingSink final : public DxfSink {
 public:
  FailingSink(const std::filesystem::path& target, int failOnLine)
      : file_(target), failOnLine_(failOnLine) {}
  void WriteLine(std::string_view line) override {
    // The count is incremented before the comparison, so a failOnLine of 1 throws on the very
    // first line. The failing line never reaches the wrapped file.
    if (++count_ == failOnLine_) throw PerfilError(ErrorKind::Output, "disk full", "perfil.DXF");
    file_.WriteLine(line);
  }
  void Commit() override { file_.Commit(); }

 private:
  AtomicFileSink file_;
  int failOnLine_;
  int count_ = 0;
};

class FailedDrawingTest : public ::testing::TestWithParam<int> {};

// The target already holds known bytes before the call. After the error it must hold exactly those
// bytes, and the directory must hold no other entry, so no partial output is left behind under any
// name.
TEST_P(FailedDrawingTest, ErrorReachesTheCallerAndTheOldDrawingStays) {
  testing::ScratchDir dir;
  const auto target = dir.path() / "perfil.DXF";
  testing::WriteBytes(target, "previous drawing\r\n");
  WorkingData w = MakeDrawingData({{0, 0, 100, "E0", 1}, {20, 4, 104, "E1", 1}});
  const int failOnLine = GetParam();
  const DxfSinkFactory sinks = [failOnLine](const std::filesystem::path& path) {
    return std::make_unique<FailingSink>(path, failOnLine);
  };
  NullProgress progress;
  try {
    WriteProfileDrawing(w, target, sinks, progress);
    FAIL() << "no error";
  } catch (const PerfilError& e) {
    EXPECT_EQ(e.kind(), ErrorKind::Output);
    EXPECT_EQ(e.reason(), "disk full");
  }
  EXPECT_EQ(testing::ReadBytes(target), "previous drawing\r\n");
  std::vector<std::string> names;
  for (const auto& e : std::filesystem::directory_iterator(dir.path()))
    names.push_back(e.path().filename().string());
  EXPECT_EQ(names, std::vector<std::string>{"perfil.DXF"});
}

// For this two-row data the output is 1346 lines. The last failing line in the list below is
// therefore the final EOF line, written after every entity.
TEST(FailedDrawingTest, LastLineNumberIsTheTrailer) {
  WorkingData w = MakeDrawingData({{0, 0, 100, "E0", 1}, {20, 4, 104, "E1", 1}});
  NullProgress progress;
  const Written out = Draw(w, progress);
  EXPECT_EQ(out.lines.size(), 1346u) << "update the failing lines of FailedDrawingTest";
}

// In the header, in the terrain line, in the grid, and the very last line.
INSTANTIATE_TEST_SUITE_P(Lines, FailedDrawingTest, ::testing::Values(1, 60, 1200, 1346));

// The parent directory does not exist, so the write must throw PerfilError and leave the scratch
// directory empty.
TEST(FailedDrawingTest, MissingDirectoryCreatesNothing) {
  testing::ScratchDir dir;
  WorkingData w = MakeDrawingData({{0, 0, 100, "E0", 1}, {20, 4, 104, "E1", 1}});
  NullProgress progress;
  EXPECT_THROW(
      WriteProfileDrawing(w, dir.path() / "varelo" / "perfil.DXF", FileSinkFactory(), progress),
      PerfilError);
  EXPECT_TRUE(std::filesystem::is_empty(dir.path()));
}

// The file sink ends lines with CRLF. "  0\r\nSECTION\r\n" is 5 + 9 = 14 bytes, and the trailer is
// 5 + 8 + 5 + 5 = 23 bytes. The earlier contents are replaced entirely.
TEST(ProfileDrawingTest, WritesTheFileThroughTheFileSink) {
  testing::ScratchDir dir;
  const auto target = dir.path() / "perfil.DXF";
  testing::WriteBytes(target, "previous drawing\r\n");
  WorkingData w = MakeDrawingData({{0, 0, 100, "E0", 1}, {20, 4, 104, "E1", 1}});
  NullProgress progress;
  WriteProfileDrawing(w, target, FileSinkFactory(), progress);
  const std::string bytes = testing::ReadBytes(target);
  EXPECT_EQ(bytes.substr(0, 14), "  0\r\nSECTION\r\n");
  EXPECT_EQ(bytes.substr(bytes.size() - 23), "  0\r\nENDSEC\r\n  0\r\nEOF\r\n");
}

}  // namespace
}  // namespace perfil
