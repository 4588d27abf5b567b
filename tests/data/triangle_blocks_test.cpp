#include "data/readers/triangle_blocks.h"

#include <gtest/gtest.h>

#include <charconv>
#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

#include "data/readers/terrain_reader.h"
#include "base/error.h"
#include "support/test_support.h"
#include "terrain_files/seeded_random.h"

namespace perfil {
namespace {

using perfil::testing::ScratchDir;
using perfil::testing::WriteBytes;

// ---------------------------------------------------------------------------
// One block: what the bulk parser takes, and what it leaves to the
// line-by-line reader (which then accepts or rejects it with its message).

struct BlockCase {
  const char* name;
  std::string text;
  std::size_t parsed;  ///< blocks taken
  bool needMore;       ///< stopped for want of whole lines
};

std::string Block(const char* first, const char* rest, const char* end = "\r\n") {
  std::string out = std::string(first) + end;
  for (int k = 0; k < 8; ++k) out += std::string(rest) + end;
  return out;
}

class TriangleBlockForms : public ::testing::TestWithParam<BlockCase> {};

TEST_P(TriangleBlockForms, TakenOrLeftWhole) {
  const BlockCase& c = GetParam();
  std::vector<TriangleRec> out(4);
  const ParsedBlocks got = ParseTriangleBlocks(c.text, out);
  EXPECT_EQ(got.triangles, c.parsed);
  EXPECT_EQ(got.needMore, c.needMore);
  // Whole blocks or nothing: bytes and lines describe exactly the taken blocks.
  EXPECT_EQ(got.lines, static_cast<long>(9 * c.parsed));
  if (c.parsed == 0) {
    EXPECT_EQ(got.bytes, 0u);
  } else if (!c.needMore || c.parsed == 1) {
    EXPECT_LE(got.bytes, c.text.size());
  }
}

INSTANTIATE_TEST_SUITE_P(
    , TriangleBlockForms,
    ::testing::Values(
        BlockCase{"CrLf", Block("1", "2"), 1, true},
        BlockCase{"Lf", Block("1", "2", "\n"), 1, true},
        BlockCase{"LoneCrThenLf", Block("1", "2", "\r") + "\n", 1, true},
        BlockCase{"BlanksAndTabsBefore", Block(" \t1", "\t 2"), 1, true},
        BlockCase{"WordsAfterTheLaterNumbers", Block("1", "2 metros"), 1, true},
        BlockCase{"BlanksAfterTheFirstNumber", Block("1 \t", "2"), 1, true},
        BlockCase{"SignsExponentsAndPoints", Block("+1.5e2", "-.25E-1"), 1, true},
        BlockCase{"SeventeenDigits", Block("500258.78700000001", "7500406.8579999998"), 1, true},
        BlockCase{"SixtyFourCharacters", Block("1", std::string(64, '1').c_str()), 1, true},
        BlockCase{"SixtyFiveCharacters", Block("1", std::string(65, '1').c_str()), 0, false},
        BlockCase{"WordsAfterTheFirstNumber", Block("1 x", "2"), 0, false},
        BlockCase{"EndMarker", "FIM\r\n", 0, false},
        BlockCase{"EndMarkerAfterABlock", Block("1", "2") + "FIM\r\n", 1, false},
        BlockCase{"EmptyLineBeforeANumber", "1\r\n\r\n" + Block("2", "3").substr(3), 0, false},
        BlockCase{"EmptyFirstLine", "\r\n" + Block("1", "2"), 0, false},
        BlockCase{"NotANumber", Block("1", "abc"), 0, false},
        BlockCase{"Infinity", Block("1", "inf"), 0, false},
        BlockCase{"Hexadecimal", Block("1", "0x10"), 0, false},
        BlockCase{"Comma", Block("1", "12,5"), 0, false},
        BlockCase{"DoubleSign", Block("1", "+-2"), 0, false},
        BlockCase{"BeyondTheDoubleRange", Block("1", "1e400"), 0, false},
        BlockCase{"HalfABlock", Block("1", "2").substr(0, 9), 0, true},
        BlockCase{"Nothing", "", 0, true}),
    [](const auto& row) { return std::string(row.param.name); });

TEST(TriangleBlocks, StopsWhenTheOutputIsFull) {
  std::string text;
  for (int i = 0; i < 5; ++i) text += Block("1", "2");
  std::vector<TriangleRec> out(3);
  const ParsedBlocks got = ParseTriangleBlocks(text, out);
  EXPECT_EQ(got.triangles, 3u);
  EXPECT_FALSE(got.needMore);
  EXPECT_EQ(got.bytes, 3 * text.size() / 5);
}

// ---------------------------------------------------------------------------
// Whole files: the bulk path and the line-by-line path must give the same
// triangles, bit for bit, and the same messages with the same line numbers,
// wherever a block falls against the read buffer's refills.

/// One value in one of the forms a surveying program may write, all of them
/// converting to exactly `v`.
std::string Spelled(double v, SeededRandom& rng) {
  char buf[64];
  switch (rng.Below(4)) {
    case 0:
      return std::string(buf, std::to_chars(buf, buf + sizeof buf, v).ptr);
    case 1:
      return std::string(
          buf, std::to_chars(buf, buf + sizeof buf, v, std::chars_format::general, 17).ptr);
    case 2:
      return std::string(
          buf, std::to_chars(buf, buf + sizeof buf, v, std::chars_format::scientific, 16).ptr);
    default:
      return std::string(v >= 0 ? "+" : "") +
             std::string(buf, std::to_chars(buf, buf + sizeof buf, v, std::chars_format::fixed).ptr);
  }
}

struct GeneratedFile {
  std::string bytes;
  std::vector<TriangleRec> triangles;  ///< 1-based, as the reader stores them
  std::vector<long> firstLines;        ///< file line of each triangle's first line
};

/// A terrain of `count` triangles whose lines mix the accepted forms: line
/// ends, blanks and tabs before numbers, words after them, empty lines
/// before number lines (which the bulk path leaves to the line reader).
GeneratedFile MixedTerrain(int count, std::uint64_t seed) {
  SeededRandom rng(seed);
  GeneratedFile f;
  long line = 0;
  const char* ends[] = {"\r\n", "\r\n", "\r\n", "\n", "\r"};
  auto put = [&](const std::string& text) {
    f.bytes += text;
    // An empty line ended by a lone LF after a lone CR would be one CR LF.
    f.bytes += text.empty() ? "\r\n" : ends[rng.Below(5)];
    ++line;
  };
  put("0"), put("500000"), put("7499000"), put("1");
  put("E0"), put("500001"), put("7500001"), put("0"), put("0");
  put(std::to_string(count));
  f.triangles.resize(static_cast<std::size_t>(count) + 1);
  for (int j = 1; j <= count; ++j) {
    double v[9];
    for (int k = 0; k < 9; ++k) {
      v[k] = k % 3 == 2 ? 90 + static_cast<double>(rng.Next() % 50000000) / 1e6
                        : 500000 + static_cast<double>(rng.Next() % 10000000000ull) / 1e5;
      if (rng.Below(50) == 0) v[k] = -v[k];
    }
    f.triangles[static_cast<std::size_t>(j)] = {v[0], v[1], v[2], v[3], v[4], v[5], v[6], v[7], v[8]};
    f.firstLines.push_back(line + 1);
    for (int k = 0; k < 9; ++k) {
      std::string text = Spelled(v[k], rng);
      const int form = rng.Below(40);
      if (form == 0) text = " \t" + text;
      if (form == 1 && k > 0) text += " metros";
      if (form == 2) text += "\t";
      if (form == 3 && k > 0) put("");
      put(text);
    }
  }
  put("FIM");
  return f;
}

class BulkReading : public ::testing::Test {
 protected:
  std::filesystem::path Write(const std::string& bytes) {
    WriteBytes(file_, bytes);
    return file_;
  }
  ScratchDir dir_;
  std::filesystem::path file_ = dir_.path() / "dtm.tri";
};

TEST_F(BulkReading, GivesTheValuesWrittenAcrossManyBufferRefills) {
  // About 3 MB: blocks straddle the 1 MB refills at every kind of place.
  const GeneratedFile f = MixedTerrain(20000, 7);
  ASSERT_GT(f.bytes.size(), 2u << 20);
  WorkingData w;
  ReadTerrainFileOnce(w, Write(f.bytes));
  ASSERT_EQ(w.TriangleCount, 20000);
  ASSERT_EQ(w.Triangles.size(), f.triangles.size());  // no slot beyond what the file holds
  for (std::size_t j = 1; j < f.triangles.size(); ++j) {
    ASSERT_EQ(std::memcmp(&w.Triangles[j], &f.triangles[j], sizeof(TriangleRec)), 0) << j;
  }
}

TEST_F(BulkReading, AnErrorLateInTheFileNamesItsLine) {
  const GeneratedFile f = MixedTerrain(20000, 11);
  for (const int j : {1, 4567, 7777, 19999}) {
    // Replace the triangle's first line by one the reader rejects.
    const long target = f.firstLines[static_cast<std::size_t>(j - 1)];
    std::string bytes;
    long line = 1;
    std::size_t i = 0;
    while (i < f.bytes.size()) {
      std::size_t stop = f.bytes.find_first_of("\r\n", i);
      std::size_t next = stop + (f.bytes.compare(stop, 2, "\r\n") == 0 ? 2 : 1);
      bytes += line == target ? std::string("12,5") : f.bytes.substr(i, stop - i);
      bytes += f.bytes.substr(stop, next - stop);
      i = next, ++line;
    }
    WorkingData w;
    try {
      ReadTerrainFileOnce(w, Write(bytes));
      FAIL() << "read a bad triangle " << j;
    } catch (const PerfilError& e) {
      EXPECT_EQ(e.line(), target) << j;
      EXPECT_EQ(e.reason(), "expected a number or \"FIM\", found '12,5'");
    }
    EXPECT_EQ(w.TriangleCount, j - 1);
  }
}

}  // namespace
}  // namespace perfil
