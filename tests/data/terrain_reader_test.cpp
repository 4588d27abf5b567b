/*
 * Tests the terrain file reader. The file holds three header values (the last two are the origin),
 * a counted list of line points of five lines each (label, x, y, z, bulge), then a counted list of
 * nine-line triangles that ends at the count or at "FIM". ReadTerrainFileOnce makes one attempt
 * into WorkingData and throws PerfilError naming the file and line. ReadTerrainFile repeats failed
 * attempts with pauses from a Sleeper and reports the attempt count and last error; FakeSleeper
 * records those pauses instead of waiting. The fixture writes each file into a scratch directory
 * and keeps a small WorkingData, so capacity limits can be reached with short files.
 */
#include "data/readers/terrain_reader.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "base/error.h"
#include "support/test_support.h"

namespace perfil {
namespace {

using perfil::testing::CrLf;
using perfil::testing::ScratchDir;
using perfil::testing::WriteBytes;
using Lines = std::vector<std::string>;

/// Counts the pauses instead of sleeping; can act on the n-th pause.
class FakeSleeper final : public Sleeper {
 public:
  // The pause is recorded before onPause runs, so the callback gets this pause's 1-based number
  // and can rewrite the file before the next attempt.
  void SleepMs(int milliseconds) override {
    pauses.push_back(milliseconds);
    if (onPause) onPause(static_cast<int>(pauses.size()));
  }
  std::vector<int> pauses;
  std::function<void(int)> onPause;
};

// Room for 8 line points and 6 triangles, small enough that the capacity limits can be reached
// with short files.
constexpr Capacities kSmall{8, 6};

// Origin (1000, 2000); E0 at (0, 0) without elevation, E1 at (20, 0) at 101.
const Lines kHeaderAndLine = {"0", "1000", "2000", "2", "E0", "0", "0", "0", "0",
                              "E1", "20", "0",   "101",  "0"};
const Lines kOneTriangle = {"-5", "-5", "100", "30", "-5", "101", "0", "10", "102"};

// Concatenates the parts in argument order.
Lines Join(std::initializer_list<Lines> parts) {
  Lines all;
  for (const Lines& p : parts) all.insert(all.end(), p.begin(), p.end());
  return all;
}

/// A terrain file: the two-station line, then `triangleLines` (count included).
Lines TerrainWith(const Lines& triangleLines) { return Join({kHeaderAndLine, triangleLines}); }

// n copies of kOneTriangle whose first value is the copy's index, 0 to n - 1, so that no two
// blocks are alike.
Lines Triangles(int n) {
  Lines all;
  for (int i = 0; i < n; ++i) {
    Lines t = kOneTriangle;
    t[0] = std::to_string(i);
    all.insert(all.end(), t.begin(), t.end());
  }
  return all;
}

class TerrainReader : public ::testing::Test {
 protected:
  std::filesystem::path Write(const std::string& bytes) {
    WriteBytes(file_, bytes);
    return file_;
  }
  // Ends each line with CR LF before writing.
  std::filesystem::path Write(const Lines& lines) { return Write(CrLf(lines)); }

  /// One attempt; the error text, or empty when it succeeded.
  std::string ReadOnce(const Lines& lines) {
    // Every failure here is expected to be an input error; a PerfilError of another kind fails
    // that expectation, but its message is still returned.
    try {
      ReadTerrainFileOnce(w_, Write(lines));
      return {};
    } catch (const PerfilError& e) {
      EXPECT_EQ(e.kind(), ErrorKind::Input);
      return e.what();
    }
  }

  ScratchDir dir_;
  std::filesystem::path file_ = dir_.path() / "dtm.tri";
  // w_ persists across the ReadOnce calls of one test, so a later read sees what an earlier one
  // left; the tests on failed attempts and on overwriting rely on this.
  WorkingData w_{kSmall};
  FakeSleeper sleeper_;
};

// Every read may rewrite the triangles, even with the same count: it starts a
// new terrain generation, so a triangle index of the previous one is not used.
TEST_F(TerrainReader, EveryReadStartsANewTerrainGeneration) {
  // The same file is read twice, and the generation must change both times even though the
  // triangle count does not.
  const Lines file = TerrainWith(Join({{"1"}, kOneTriangle, {"FIM"}}));
  const std::uint64_t before = w_.terrainGeneration;
  ASSERT_EQ(ReadOnce(file), "");
  const std::uint64_t first = w_.terrainGeneration;
  ASSERT_EQ(ReadOnce(file), "");
  EXPECT_NE(first, before);
  EXPECT_NE(w_.terrainGeneration, first);
}

TEST_F(TerrainReader, TheTwentyFiveLineExample) {
  // Preset to non-default choices, and slot 1's along to 7, to show that a successful read touches
  // neither.
  w_.options.interpMode = 1;
  w_.options.reinterpMode = 0;
  w_.GrowLine(1, "test line");
  w_.LinePoints[1].along = 7;
  const auto result = ReadTerrainFile(w_, Write(TerrainWith(Join({{"1"}, kOneTriangle, {"FIM"}}))),
                                      sleeper_);
  // When the read fails, lastError->what() becomes the failure message.
  ASSERT_TRUE(result.ok) << result.lastError->what();
  EXPECT_EQ(result.attempts, 1);
  // A first attempt that succeeds needs no pause.
  EXPECT_TRUE(sleeper_.pauses.empty());
  EXPECT_EQ(w_.OriginX, 1000.0L);
  EXPECT_EQ(w_.OriginY, 2000.0L);
  EXPECT_EQ(w_.OriginYAsRead, 2000.0L);
  ASSERT_EQ(w_.LinePointCount, 2);
  const tptLinha& e0 = w_.LinePoints[1];
  const tptLinha& e1 = w_.LinePoints[2];
  EXPECT_EQ(e0.label, "E0");
  EXPECT_EQ(e0.x, 0.0);
  // E0's elevation line reads 0 and is stored as NoElevation, while E1 keeps its 101.
  EXPECT_EQ(e0.z, NoElevation);
  EXPECT_EQ(e0.flag, 1);
  EXPECT_EQ(e0.along, 7.0L);  // scratch of the densification, left alone
  EXPECT_EQ(e1.label, "E1");
  EXPECT_EQ(e1.x, 20.0);
  EXPECT_EQ(e1.y, 0.0);
  EXPECT_EQ(e1.z, 101.0);
  EXPECT_EQ(e1.bulge, 0.0L);
  EXPECT_EQ(e1.flag, 1);
  // Line points are stored from index 1; index 0 is never written.
  EXPECT_EQ(w_.LinePoints[0].label, "");  // slot 0 untouched
  ASSERT_EQ(w_.TriangleCount, 1);
  // Triangles are 1-based too, so the single triangle is at index 1.
  const TriangleRec& t = w_.Triangles[1];
  EXPECT_EQ((std::vector<double>{t.x1, t.y1, t.z1, t.x2, t.y2, t.z2, t.x3, t.y3, t.z3}),
            (std::vector<double>{-5, -5, 100, 30, -5, 101, 0, 10, 102}));
  // Triangles exist: the window's choices are left as they were.
  EXPECT_EQ(w_.options.interpMode, 1);
  EXPECT_EQ(w_.options.reinterpMode, 0);
}

struct TriangleListCase {
  const char* name;
  Lines triangleLines;  ///< from the triangle count on
  bool ok;
  int triangles;  ///< TriangleCount afterwards
};

class TriangleList : public TerrainReader,
                     public ::testing::WithParamInterface<TriangleListCase> {};

TEST_P(TriangleList, EndsAtFimOrAtTheAnnouncedCount) {
  const TriangleListCase& c = GetParam();
  const std::string error = ReadOnce(TerrainWith(c.triangleLines));
  EXPECT_EQ(error.empty(), c.ok) << error;
  EXPECT_EQ(w_.TriangleCount, c.triangles);
}

// "FIM" at the start of a block ends the list early. Reaching the announced count also ends it,
// and anything after it, even extra blocks or "whatever", is not read. The count rounds half to
// even (2.5 gives 2), and a zero or negative count gives no triangles. "FIM" must match exactly,
// with no case change or blanks. A triangle's first value may be padded with blanks but not
// followed by words. A failure keeps the triangles completed before the bad line.
INSTANTIATE_TEST_SUITE_P(
    Table, TriangleList,
    ::testing::Values(
        TriangleListCase{"FimAfterThreeOfTen", Join({{"10"}, Triangles(3), {"FIM"}}), true, 3},
        TriangleListCase{"AllAnnouncedWithoutFim", Join({{"2"}, Triangles(2)}), true, 2},
        TriangleListCase{"AllAnnouncedThenFimAndRest",
                         Join({{"2"}, Triangles(2), {"FIM", "whatever"}}), true, 2},
        TriangleListCase{"MoreBlocksThanAnnounced", Join({{"1"}, Triangles(2)}), true, 1},
        TriangleListCase{"CountZero", {"0"}, true, 0},
        TriangleListCase{"CountNegative", Join({{"-3"}, Triangles(1)}), true, 0},
        TriangleListCase{"FimFirst", {"4", "FIM"}, true, 0},
        TriangleListCase{"EndsAfterTheLine", {}, true, 0},
        TriangleListCase{"HugeCountEndedByFim", Join({{"1e12"}, Triangles(2), {"FIM"}}), true, 2},
        TriangleListCase{"CountHalfToEven", Join({{"2.5"}, Triangles(3)}), true, 2},
        TriangleListCase{"FirstValuePaddedWithBlanks",
                         Join({{"1", "  -5\t"}, Lines(kOneTriangle.begin() + 1, kOneTriangle.end())}),
                         true, 1},
        TriangleListCase{"LowerCaseFim", Join({{"3"}, Triangles(1), {"fim"}}), false, 1},
        TriangleListCase{"FimWithTrailingBlank", Join({{"3"}, Triangles(1), {"FIM "}}), false, 1},
        TriangleListCase{"FimWithLeadingBlank", Join({{"3"}, Triangles(1), {" FIM"}}), false, 1},
        TriangleListCase{"FirstValueWithWords",
                         Join({{"1", "-5 m"}, Lines(kOneTriangle.begin() + 1, kOneTriangle.end())}),
                         false, 0},
        TriangleListCase{"EmptyLineForFirstValue", Join({{"3"}, Triangles(1), {""}}), false, 1},
        TriangleListCase{"EndsWithoutFim", Join({{"3"}, Triangles(2)}), false, 2},
        TriangleListCase{"EndsInsideABlock",
                         Join({{"3"}, Triangles(1), Lines(kOneTriangle.begin(), kOneTriangle.end() - 2)}),
                         false, 1},
        TriangleListCase{"CountNotANumber", {"nan"}, false, 0},
        TriangleListCase{"ValueNotANumber",
                         Join({{"1", "-5", "abc"}, Lines(kOneTriangle.begin() + 2, kOneTriangle.end())}),
                         false, 0}),
    [](const auto& row) { return std::string(row.param.name); });

// Blank lines are skipped before number lines, and a number line is read up to its first token:
// "12.5 metros a leste" gives 12.5 and "\t-3e2\tx" gives -300. The label is a text line, kept
// whole with its blanks, while the empty line after it is skipped before x.
TEST_F(TerrainReader, NumberLinesTakeTheFirstTokenAfterBlankLines) {
  const std::string error = ReadOnce({"0 origem", "", "  \t", "12.5 metros a leste", "\t-3e2\tx",
                                      "+1.0", "  Estaca 1  ", "", "1.5", "2", "3", "0.25 arco", "0"});
  ASSERT_EQ(error, "");
  EXPECT_EQ(w_.OriginX, 12.5L);
  EXPECT_EQ(w_.OriginY, -300.0L);
  ASSERT_EQ(w_.LinePointCount, 1);
  EXPECT_EQ(w_.LinePoints[1].label, "  Estaca 1  ");  // a text line is taken as it is
  EXPECT_EQ(w_.LinePoints[1].x, 1.5);
  EXPECT_EQ(w_.LinePoints[1].bulge, 0.25L);
}

TEST_F(TerrainReader, LabelBytesAreKeptAsTheyAre) {
  // Bytes outside ASCII in a label are stored unchanged.
  ASSERT_EQ(ReadOnce({"0", "0", "0", "1", "Esta\xE7\xE3o 1", "1", "2", "3", "0", "0"}), "");
  EXPECT_EQ(w_.LinePoints[1].label, "Esta\xE7\xE3o 1");
}

TEST_F(TerrainReader, LineEndsCrLfLfAndLoneCrReadAlike) {
  const Lines lines = TerrainWith(Join({{"1"}, kOneTriangle, {"FIM"}}));
  for (const char* end : {"\r\n", "\n", "\r"}) {
    std::string bytes;
    for (const auto& l : lines) bytes += l + end;
    // A fresh WorkingData for each line ending, so no result carries over from the previous
    // ending.
    WorkingData w{kSmall};
    ReadTerrainFileOnce(w, Write(bytes));
    EXPECT_EQ(w.LinePointCount, 2);
    EXPECT_EQ(w.LinePoints[2].label, "E1");
    EXPECT_EQ(w.TriangleCount, 1);
    EXPECT_EQ(w.Triangles[1].z3, 102.0);
  }
}

TEST_F(TerrainReader, LinePointCountsAreRoundedHalvesToEven) {
  const struct {
    const char* count;
    int points;
  } cases[] = {{"3.0", 3}, {"2.5", 2}, {"3.5", 4}, {"2.4", 2}, {"0.5", 0}, {"0", 0}, {"-2", 0}};
  for (const auto& c : cases) {
    Lines lines = {"0", "0", "0", c.count};
    // Five lines per point, then a final "0" as the triangle count, so each file is complete for
    // its expected count.
    for (int i = 0; i < c.points; ++i) lines.insert(lines.end(), {"P", "1", "2", "3", "0"});
    lines.push_back("0");
    WorkingData w{kSmall};
    ReadTerrainFileOnce(w, Write(lines));
    EXPECT_EQ(w.LinePointCount, c.points) << c.count;
  }
}

TEST_F(TerrainReader, ATruncatedFileFailsTheAttempt) {
  const Lines full = TerrainWith(Join({{"1"}, kOneTriangle}));
  // Cut after 0 lines (empty file), in the header, inside each point and
  // inside the triangle; the count covers only what was stored completely.
  const struct {
    std::size_t keep;
    int points;
    int triangles;
  } cases[] = {{0, 0, 0}, {2, 0, 0}, {4, 0, 0}, {7, 0, 0}, {9, 1, 0}, {13, 1, 0}, {15, 2, 0},
               {22, 2, 0}};
  for (const auto& c : cases) {
    w_ = WorkingData{kSmall};
    const std::string error = ReadOnce(Lines(full.begin(), full.begin() + static_cast<long>(c.keep)));
    EXPECT_NE(error.find("the file ends"), std::string::npos) << c.keep << ": " << error;
    EXPECT_EQ(w_.LinePointCount, c.points) << c.keep;
    EXPECT_EQ(w_.TriangleCount, c.triangles) << c.keep;
  }
}

TEST_F(TerrainReader, ErrorsNameTheFileAndTheLine) {
  const struct {
    Lines lines;
    std::string where;
  } cases[] = {
      {{"0", "1000", "abc"}, ":3: expected a number, found 'abc'"},
      {{"0", "inf"}, ":2: expected a number, found 'inf'"},
      {{"0", "0", "0", "1", "P", "1", "1e400", "0", "0"}, ":7: expected a number, found '1e400'"},
      {{"0", "0", "0", "1", "P", std::string(65, '1')}, ":6: a number of more than 64 characters"},
      {{"0", "0", "0", "1", "P", "1", "2"}, ":8: the file ends inside the line points"},
      {Join({kHeaderAndLine, {"2"}, kOneTriangle, {"FIM "}}),
       ":25: expected a number or \"FIM\", found 'FIM '"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(ReadOnce(c.lines), file_.string() + c.where);
  }
}

TEST_F(TerrainReader, NothingIsWrittenPastTheCapacities) {
  // kSmall holds 8 points and 6 triangles.
  Lines nine = {"0", "0", "0", "9"};
  for (int i = 0; i < 9; ++i) nine.insert(nine.end(), {"P", "1", "2", "3", "0"});
  EXPECT_EQ(ReadOnce(nine), file_.string() + ":4: the file announces 9 line points; at most 8 fit");
  EXPECT_EQ(w_.LinePointCount, 0);
  EXPECT_EQ(ReadOnce({"0", "0", "0", "1e12"}),
            file_.string() + ":4: the file announces 1000000000000 line points; at most 8 fit");

  EXPECT_EQ(ReadOnce(TerrainWith(Join({{"7"}, Triangles(7)}))),
            file_.string() + ":70: more than 6 triangles; at most 6 fit");
  EXPECT_EQ(w_.TriangleCount, 6);
  EXPECT_EQ(ReadOnce(TerrainWith(Join({{"6"}, Triangles(6)}))), "");
  EXPECT_EQ(w_.TriangleCount, 6);
  EXPECT_EQ(ReadOnce(TerrainWith(Join({{"1e12"}, Triangles(6), {"FIM"}}))), "");
  EXPECT_EQ(w_.TriangleCount, 6);
}

TEST_F(TerrainReader, StorageHoldsWhatTheFileHolds) {
  // With the default capacities, each vector holds the file's entries plus slot 0: three point
  // slots for two points, two triangle slots for one.
  WorkingData w;  // the full capacities
  ReadTerrainFileOnce(w, Write(TerrainWith(Join({{"1"}, kOneTriangle, {"FIM"}}))));
  EXPECT_EQ(w.LinePoints.size(), 3u);
  EXPECT_EQ(w.ProfileRows.size(), 3u);
  EXPECT_EQ(w.Triangles.size(), 2u);
}

TEST_F(TerrainReader, AnnouncedCountsReserveOnlyWhatTheFileCanHold) {
  // 10^12 triangles and 5 million points announced in files of a few bytes:
  // nothing near those sizes may be allocated.
  WorkingData w{Capacities{kLinePointCapacity, 2'000'000'000}};
  ReadTerrainFileOnce(w, Write(TerrainWith(Join({{"1e12"}, Triangles(2), {"FIM"}}))));
  EXPECT_EQ(w.TriangleCount, 2);
  EXPECT_LE(w.Triangles.capacity(), 16u);
  // Five million points are announced but only a partial point follows. The attempt throws, and no
  // vector may have reserved room for the announced count.
  EXPECT_THROW(ReadTerrainFileOnce(w, Write(Lines{"0", "0", "0", "5000000", "P", "1", "2"})),
               PerfilError);
  EXPECT_LE(w.LinePoints.capacity(), 16u);
  EXPECT_LE(w.ProfileRows.capacity(), 16u);
}

TEST_F(TerrainReader, AFailedAttemptLeavesNoCountAboveTheEntriesItStored) {
  ASSERT_EQ(ReadOnce(TerrainWith(Join({{"3"}, Triangles(3)}))), "");
  // A stale count above anything this attempt will store.
  w_.LinePointCount = 5;
  Lines cut = {"0", "0", "0", "4", "A", "1", "1", "1", "0", "B", "2", "2", "2", "0", "C", "3"};
  EXPECT_NE(ReadOnce(cut), "");
  // A and B are stored completely, while C ends after its x value. The count comes down from the
  // preset 5 to the two complete points.
  EXPECT_EQ(w_.LinePointCount, 2);
  EXPECT_EQ(w_.LinePoints[2].label, "B");
  EXPECT_EQ(w_.TriangleCount, 3);  // not reached by this attempt
}

TEST_F(TerrainReader, ANewReadOverwritesFromTheFirstEntry) {
  ASSERT_EQ(ReadOnce({"0", "0", "0", "3", "A", "1", "1", "1", "0", "B", "2", "2", "2", "0", "C", "3",
                      "3", "3", "0", "0"}),
            "");
  ASSERT_EQ(ReadOnce({"0", "0", "0", "1", "Z", "9", "9", "9", "0", "0"}), "");
  EXPECT_EQ(w_.LinePointCount, 1);
  EXPECT_EQ(w_.LinePoints[1].label, "Z");
  EXPECT_EQ(w_.LinePoints[3].label, "C");  // beyond the count: as the earlier read left it
}

// The choices are the window's and the run's to adjust (ApplyChoiceRules):
// the reader only reads.
TEST_F(TerrainReader, WithoutTrianglesTheChoicesAreLeftToTheRules) {
  // Preset choices that a read finding no triangles must leave unchanged.
  w_.options.interpMode = 1;
  w_.options.reinterpMode = 0;
  const auto result = ReadTerrainFile(w_, Write(TerrainWith({"0"})), sleeper_);
  ASSERT_TRUE(result.ok);
  EXPECT_EQ(w_.TriangleCount, 0);
  EXPECT_EQ(w_.options.interpMode, 1);
  EXPECT_EQ(w_.options.reinterpMode, 0);
}

TEST_F(TerrainReader, AMissingFileCostsTenAttemptsAndNinePauses) {
  // Preset counts and choice that a read failing at every attempt must keep.
  w_.LinePointCount = 4;
  w_.TriangleCount = 2;
  w_.options.interpMode = 1;
  const auto result = ReadTerrainFile(w_, dir_.path() / "missing.tri", sleeper_);
  EXPECT_FALSE(result.ok);
  EXPECT_EQ(result.attempts, kTerrainReadAttempts);
  // Nine pauses lie between ten attempts, and none comes after the last one.
  EXPECT_EQ(sleeper_.pauses, std::vector<int>(9, kTerrainRetryPauseMs));
  ASSERT_TRUE(result.lastError);
  // rfind with position 0 returns 0 only when the message starts with the path followed by ":
  // cannot open".
  EXPECT_EQ(std::string(result.lastError->what())
                .rfind((dir_.path() / "missing.tri").string() + ": cannot open", 0),
            0u)
      << result.lastError->what();
  EXPECT_EQ(result.lastError->fault(), Fault::FileMissing);
  EXPECT_EQ(w_.LinePointCount, 4);
  EXPECT_EQ(w_.TriangleCount, 2);
  EXPECT_EQ(w_.options.interpMode, 1);  // not forced after a failed read
}

TEST_F(TerrainReader, APermanentlyBadFileReportsTheLastAttemptsError) {
  const auto result = ReadTerrainFile(w_, Write(TerrainWith(Join({{"2"}, Triangles(1)}))), sleeper_);
  EXPECT_FALSE(result.ok);
  EXPECT_EQ(result.attempts, 10);
  EXPECT_EQ(sleeper_.pauses.size(), 9u);
  ASSERT_TRUE(result.lastError);
  EXPECT_EQ(result.lastError->what(),
            file_.string() + ":25: the file ends inside the triangles, without \"FIM\"");
  EXPECT_EQ(result.lastError->fault(), Fault::FileFormat);
  EXPECT_EQ(result.lastError->line(), 25);
}

TEST_F(TerrainReader, AFileCompletedDuringThePausesIsReadAtTheThirdAttempt) {
  const Lines full = TerrainWith(Join({{"1"}, kOneTriangle, {"FIM"}}));
  // Only the first 20 lines are written, so the file ends inside the triangle and the first
  // attempt fails.
  Write(Lines(full.begin(), full.begin() + 20));  // still being written
  // The whole file is written during the second pause, so attempts 1 and 2 fail and attempt 3
  // succeeds.
  sleeper_.onPause = [&](int pause) {
    if (pause == 2) Write(full);
  };
  const auto result = ReadTerrainFile(w_, file_, sleeper_);
  ASSERT_TRUE(result.ok) << result.lastError->what();
  EXPECT_EQ(result.attempts, 3);
  EXPECT_EQ(sleeper_.pauses.size(), 2u);
  // A successful read keeps no error from the attempts that failed.
  EXPECT_FALSE(result.lastError);
  EXPECT_EQ(w_.TriangleCount, 1);
}

}  // namespace
}  // namespace perfil

namespace perfil {
namespace {

// Start-up's look: as far as the first triangle, whatever follows it, and
// with the same retries as a whole read.
TEST(TerrainReaderFirstTriangle, StopsAfterTheFirstTriangleWhateverFollows) {
  const Lines header = {"0", "1000", "2000", "2", "E0", "0", "0", "0", "0",
                        "E1", "20", "0", "101", "0"};
  const Lines triangle = {"-5", "-5", "100", "30", "-5", "101", "0", "10", "102"};
  // Count 3, one full triangle, then a line that is no number.
  Lines brokenAfterTheFirst = header;
  brokenAfterTheFirst.push_back("3");
  brokenAfterTheFirst.insert(brokenAfterTheFirst.end(), triangle.begin(), triangle.end());
  brokenAfterTheFirst.push_back("not a number");
  // Count 1 and only four of the first triangle's nine values.
  Lines cutInTheFirst = header;
  cutInTheFirst.push_back("1");
  cutInTheFirst.insert(cutInTheFirst.end(), triangle.begin(), triangle.begin() + 4);
  const struct {
    const char* name;
    Lines lines;
    bool ok;
    std::int32_t triangles;
    std::size_t pauses;
  } cases[] = {
      {"the line only", header, true, 0, 0},
      {"broken after the first triangle", brokenAfterTheFirst, true, 1, 0},
      {"cut inside the first triangle", cutInTheFirst, false, 0, kTerrainReadAttempts - 1},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    ScratchDir dir;
    WriteBytes(dir.path() / "dtm.tri", CrLf(c.lines));
    // Room for a single triangle: the look stores the first and stops, even when the count
    // announces three.
    WorkingData w{Capacities{10, 1}};
    FakeSleeper sleeper;
    const TerrainReadResult read =
        ReadTerrainFile(w, dir.path() / "dtm.tri", sleeper, TerrainExtent::FirstTriangle);
    EXPECT_EQ(read.ok, c.ok);
    EXPECT_EQ(w.TriangleCount, c.triangles);
    // Both line points are stored in every case, including the one whose attempts all fail.
    EXPECT_EQ(w.LinePointCount, 2);
    // A cut inside the first triangle fails the look at every attempt, with the same pauses as a
    // whole read.
    EXPECT_EQ(sleeper.pauses.size(), c.pauses);
    // The whole read of the same file fails where the look passed over it.
    if (c.triangles == 1) {
      WorkingData whole{Capacities{10, 10}};
      // With room for ten triangles, the whole read goes on to the line after the first triangle
      // and throws there.
      EXPECT_THROW(ReadTerrainFileOnce(whole, dir.path() / "dtm.tri"), PerfilError);
    }
  }
}

}  // namespace
}  // namespace perfil
