/*
 * Tests LineReader by writing raw bytes into a scratch directory and reading them back. It covers
 * whole lines through NextLine, with every mix of LF, CR LF and lone CR ends, and lines that cross
 * or exceed the reader's block size. It also covers blank-separated tokens through NextToken and
 * the error that opening a missing file raises. AllLines is the shared driver for the line tests,
 * and it checks the line count as it goes.
 */
#include "data/text/line_reader.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "base/error.h"
#include "support/test_support.h"

namespace perfil {
namespace {

using perfil::testing::ScratchDir;
using perfil::testing::WriteBytes;

// Copies each view into an owned string as it arrives, so the returned vector holds its own text.
std::vector<std::string> AllLines(const std::filesystem::path& file) {
  LineReader in(file);
  std::vector<std::string> lines;
  std::string_view line;
  while (in.NextLine(line)) {
    lines.emplace_back(line);
    // After the n-th line lineNumber must read n, so numbering starts at 1 and counts empty lines
    // too.
    EXPECT_EQ(in.lineNumber(), static_cast<long>(lines.size()));
  }
  return lines;
}

// One table row: a test name, the file's raw bytes, and the lines expected with their ends
// removed.
struct LineEndCase {
  const char* name;
  std::string bytes;
  std::vector<std::string> lines;
};

class LineEnds : public ::testing::TestWithParam<LineEndCase> {};

TEST_P(LineEnds, SplitsLinesAndDropsTheirEnds) {
  ScratchDir dir;
  WriteBytes(dir.path() / "f", GetParam().bytes);
  EXPECT_EQ(AllLines(dir.path() / "f"), GetParam().lines);
}

// In "a\r\r\nb" the first CR ends "a" and the CR LF that follows ends an empty line, so CR LF is a
// single end only when the two are adjacent. A final line without an end is still returned. An
// empty file gives no lines, while a trailing lone LF yields one more empty line.
INSTANTIATE_TEST_SUITE_P(
    Table, LineEnds,
    ::testing::Values(LineEndCase{"CrLf", "a\r\nbb\r\n", {"a", "bb"}},
                      LineEndCase{"Lf", "a\nbb\n", {"a", "bb"}},
                      LineEndCase{"LoneCr", "a\rbb\r", {"a", "bb"}},
                      LineEndCase{"Mixed", "a\r\nb\nc\rd", {"a", "b", "c", "d"}},
                      LineEndCase{"NoFinalEnd", "a\r\nlast", {"a", "last"}},
                      LineEndCase{"EmptyLines", "\r\n\r\nx\r\n\n", {"", "", "x", ""}},
                      LineEndCase{"CrCrLf", "a\r\r\nb", {"a", "", "b"}},
                      LineEndCase{"BlanksKept", "  a b \t\r\n", {"  a b \t"}},
                      LineEndCase{"Empty", "", {}}),
    [](const auto& row) { return std::string(row.param.name); });

TEST(LineReader, LinesAcrossBlockBoundariesAndLongerThanABlock) {
  // Line lengths that put CR LF pairs on every possible side of the 1 MiB
  // block boundaries, then one line of 3 MiB.
  std::vector<std::string> expected;
  std::string bytes;
  // For example, i = 40 gives three x's followed by "40", ended by CR LF because 40 % 3 == 1. The
  // index suffix keeps every line distinct, so a lost or merged line changes the result.
  for (int i = 0; bytes.size() < (std::size_t{5} << 20); ++i) {
    expected.push_back(std::string(static_cast<std::size_t>(i % 37), 'x') + std::to_string(i));
    bytes += expected.back() + (i % 3 == 0 ? "\n" : i % 3 == 1 ? "\r\n" : "\r");
  }
  expected.push_back(std::string(std::size_t{3} << 20, 'y'));
  // The closing "end" has no line end, so the reader must hand back the tail left at end of file.
  bytes += expected.back() + "\r\nend";
  expected.push_back("end");
  ScratchDir dir;
  WriteBytes(dir.path() / "f", bytes);
  EXPECT_EQ(AllLines(dir.path() / "f"), expected);
}

TEST(LineReader, TokensSkipBlankLinesAndEndAtABlankOrTab) {
  ScratchDir dir;
  WriteBytes(dir.path() / "f", "\r\n  \t\r\n  12.5 metros\r\n-3\tx\r\n7");
  LineReader in(dir.path() / "f");
  std::string_view token;
  ASSERT_TRUE(in.NextToken(token));
  EXPECT_EQ(token, "12.5");
  EXPECT_EQ(in.lineNumber(), 3);
  ASSERT_TRUE(in.NextToken(token));
  EXPECT_EQ(token, "-3");
  ASSERT_TRUE(in.NextToken(token));
  EXPECT_EQ(token, "7");
  EXPECT_FALSE(in.NextToken(token));
}

TEST(LineReader, AMissingFileIsAnInputErrorNamingIt) {
  ScratchDir dir;
  try {
    // The constructor itself throws, so FAIL runs only if opening succeeds.
    LineReader in(dir.path() / "missing.tri");
    FAIL() << "no error";
  } catch (const PerfilError& e) {
    EXPECT_EQ(e.kind(), ErrorKind::Input);
    EXPECT_NE(std::string(e.what()).find("missing.tri"), std::string::npos);
  }
}

}  // namespace
}  // namespace perfil
