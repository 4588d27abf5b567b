// Bad inputs through the whole batch program, in-process: each gives its
// clear message (file, line, what was expected), its exit code, and either no
// drawing or the previous drawing untouched. Inputs that are odd but valid
// draw, and their bytes reach the drawing unchanged.
#include <gtest/gtest.h>
#ifndef _WIN32
#include <unistd.h>
#endif

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "cli/batch_run.h"
#include "support/test_support.h"

namespace perfil::cli {
namespace {

namespace fs = std::filesystem;
using perfil::testing::CrLf;
using perfil::testing::ReadBytes;
using perfil::testing::ScratchDir;
using perfil::testing::WriteBytes;

// Two stations, E0 without elevation and E1 at 101, over one triangle.
const std::vector<std::string> kTerrain = {
    "0", "1000", "2000", "2", "E0", "0", "0", "0", "0", "E1", "20", "0", "101", "0",
    "1", "-5", "-5", "100", "30", "-5", "101", "0", "10", "102", "FIM"};

std::vector<std::string> WithLine(std::vector<std::string> lines, std::size_t index,
                                  const std::string& text) {
  lines[index] = text;
  return lines;
}

std::vector<std::string> FirstLines(std::size_t count) {
  return {kTerrain.begin(), kTerrain.begin() + static_cast<long>(count)};
}

// Puts the given end after every line, the last one included, so the same terrain can be written
// with LF or CR ends.
std::string Joined(const std::vector<std::string>& lines, const std::string& end) {
  std::string s;
  for (const auto& l : lines) s += l + end;
  return s;
}

// The window's default settings, 29 lines.
const std::vector<std::string> kSettings = {
    "0", "1", "5", "50", "50", "500", "50", "2mm", "1", "10", "1", "10", "Perfil", "Quadro_perfil",
    "Grade_perfil", "1", "4", "252", "Secao", "Quadro_secao", "Grade_secao", "1", "4", "252",
    "1", "1", "1", "1", "0"};

using Captured = perfil::testing::CapturedStream;

// Counts pauses and returns at once.
class NoSleep final : public Sleeper {
 public:
  void SleepMs(int) override { ++pauses; }
  int pauses = 0;
};

// What each row expects of the drawing after the run.
enum class Drawing {
  None,       ///< no drawing (nor a temporary) exists afterwards
  Untouched,  ///< the drawing that was there before is byte for byte the same
  Written,    ///< a complete drawing
};

// One row for each bad or odd input, as run through RunBatch.
struct BadInput {
  const char* name;
  std::string terrain;                 ///< dtm.tri bytes; "-" = no file
  std::string settings;                ///< perfil.cfg bytes; empty = no file
  std::vector<std::string> sets;       ///< --set name=value
  bool sections = false;
  int exit;
  std::vector<std::string> messages;   ///< texts stderr must hold
  Drawing drawing;
};

// Lets gtest show a row by its name in a failure message.
std::ostream& operator<<(std::ostream& os, const BadInput& c) { return os << c.name; }

// For the Untouched rows, this is written where the drawing goes before the run, so any
// replacement shows up.
const std::string kPrevious = "previous drawing\r\n";

// The rows start from the valid terrain and settings, and each changes one line, cuts the file
// short, or adds --set values. Most errors exit with kExitInput or kExitUsage. A negative point
// count instead aborts the calculation, and a damaged settings line only warns while the drawing
// is still written.
std::vector<BadInput> Cases() {
  const std::string good = CrLf(kTerrain);
  const std::string cfg = CrLf(kSettings);
  return {
      {"empty_terrain", "", "", {}, false, kExitInput,
       {"dtm.tri:1: the file ends inside the header", "gave up after 10 attempts"},
       Drawing::Untouched},
      {"truncated_in_header", CrLf(FirstLines(2)), "", {}, false, kExitInput,
       {"dtm.tri:3: the file ends inside the header"}, Drawing::Untouched},
      {"truncated_in_point_list", CrLf(FirstLines(12)), "", {}, false, kExitInput,
       {"dtm.tri:13: the file ends inside the line points"}, Drawing::Untouched},
      {"truncated_in_triangle_block", CrLf(FirstLines(20)), "", {}, false, kExitInput,
       {"dtm.tri:21: the file ends inside a triangle"}, Drawing::Untouched},
      {"number_with_comma", CrLf(WithLine(kTerrain, 5, "12,5")), "", {}, false, kExitInput,
       {"dtm.tri:6: expected a number, found '12,5'"}, Drawing::Untouched},
      {"inf_coordinate", CrLf(WithLine(kTerrain, 10, "inf")), "", {}, false, kExitInput,
       {"dtm.tri:11: expected a number, found 'inf'"}, Drawing::Untouched},
      {"nan_origin", CrLf(WithLine(kTerrain, 1, "nan")), "", {}, false, kExitInput,
       {"dtm.tri:2: expected a number, found 'nan'"}, Drawing::Untouched},
      {"coordinate_beyond_double", CrLf(WithLine(kTerrain, 6, "1e999")), "", {}, false,
       kExitInput, {"dtm.tri:7: expected a number, found '1e999'"}, Drawing::Untouched},
      {"point_count_1e12", CrLf(WithLine(kTerrain, 3, "1e12")), "", {}, false, kExitInput,
       {"dtm.tri:4: the file announces 1000000000000 line points; at most 5000000 fit"},
       Drawing::Untouched},
      {"point_count_above_capacity", CrLf(WithLine(kTerrain, 3, "5000001")), "", {}, false,
       kExitInput, {"dtm.tri:4: the file announces 5000001 line points; at most 5000000 fit"},
       Drawing::Untouched},
      {"negative_point_count_is_no_line", CrLf({"0", "1000", "2000", "-3", "0"}), "", {}, false,
       kExitAborted, {"Calculation aborted."}, Drawing::Untouched},
      {"fim_in_lower_case", CrLf(WithLine(kTerrain, 15, "fim")), "", {}, false, kExitInput,
       {"dtm.tri:16: expected a number or \"FIM\", found 'fim'"}, Drawing::Untouched},
      {"fim_with_trailing_blank", CrLf(WithLine(FirstLines(16), 15, "FIM ")), "", {}, false,
       kExitInput, {"dtm.tri:16: expected a number or \"FIM\", found 'FIM '"},
       Drawing::Untouched},
      {"fim_with_leading_blank", CrLf(WithLine(FirstLines(16), 15, " FIM")), "", {}, false,
       kExitInput, {"dtm.tri:16: expected a number or \"FIM\", found ' FIM'"},
       Drawing::Untouched},
      {"fim_before_the_announced_count", CrLf(WithLine(kTerrain, 14, "7")), "", {}, false,
       kExitDone, {}, Drawing::Written},
      {"lf_line_ends", Joined(kTerrain, "\n"), "", {}, false, kExitDone, {}, Drawing::Written},
      {"cr_line_ends", Joined(kTerrain, "\r"), "", {}, false, kExitDone, {}, Drawing::Written},
      {"label_of_one_megabyte", CrLf(WithLine(kTerrain, 9, std::string(1 << 20, 'L'))), "", {},
       false, kExitDone, {}, Drawing::Written},
      {"label_with_bytes_windows_1252_leaves_undefined",
       CrLf(WithLine(kTerrain, 9, "E\x81\x8D\x8F\x90\x9D")), "", {}, false, kExitDone, {},
       Drawing::Written},
      {"settings_of_3_lines", good, CrLf({"0", "1", "5"}), {}, false, kExitUsage,
       {"hScale: '' is not a valid floating point value"}, Drawing::Untouched},
      {"settings_of_40_lines", good, cfg + CrLf(std::vector<std::string>(11, "extra")), {}, false,
       kExitDone, {}, Drawing::Written},
      {"settings_with_a_bad_integer", good, CrLf(WithLine(kSettings, 0, "um")), {}, false,
       kExitDone, {"warning: ", "perfil.cfg:1: expected an integer, found 'um'"},
       Drawing::Written},
      {"zero_elevation_step", good, "", {"profileGridElevStep=0"}, false, kExitUsage,
       {"profileGridElevStep: '0' must be greater than zero"}, Drawing::Untouched},
      {"negative_chainage_step", good, "", {"profileGridChainStep=-10"}, false, kExitUsage,
       {"profileGridChainStep: '-10' must be greater than zero"}, Drawing::Untouched},
      {"zero_point_spacing", good, "", {"pointSpacing=0"}, true, kExitUsage,
       {"pointSpacing: '0' must be greater than zero"}, Drawing::Untouched},
      {"negative_left_width", good, "", {"leftWidth=-5"}, true, kExitUsage,
       {"leftWidth: '-5' must not be negative"}, Drawing::Untouched},
      {"zero_section_offset_step", good, "", {"sectionGridDistStep=0"}, true, kExitUsage,
       {"sectionGridDistStep: '0' must be greater than zero"}, Drawing::Untouched},
      {"width_beyond_its_range", good, "", {"leftWidth=1e9"}, true, kExitUsage,
       {"leftWidth: '1e9' is outside the range 0 to 10000"}, Drawing::Untouched},
      {"vertical_scale_zero", good, "", {"vScale=0"}, false, kExitUsage,
       {"vScale: '0' gives a division by zero"}, Drawing::Untouched},
      {"vertical_scale_not_a_number", good, "", {"vScale=1,5"}, false, kExitUsage,
       {"'1,5' is not a valid floating point value"}, Drawing::Untouched},
      // A tiny step must stop the run, not write billions of grid lines: it is
      // refused with the other values outside their ranges.
      {"tiny_profile_elevation_step", good, "", {"profileGridElevStep=1e-9"}, false, kExitUsage,
       {"profileGridElevStep: '1e-9' is outside the range 0.01 to 100000"}, Drawing::Untouched},
      {"tiny_profile_chainage_step", good, "", {"profileGridChainStep=1e-9"}, false, kExitUsage,
       {"profileGridChainStep: '1e-9' is outside the range 0.01 to 100000"}, Drawing::Untouched},
      {"tiny_section_elevation_step", good, "", {"sectionGridElevStep=1e-9"}, true, kExitUsage,
       {"sectionGridElevStep: '1e-9' is outside the range"}, Drawing::Untouched},
      {"tiny_section_offset_step", good, "", {"sectionGridDistStep=1e-6"}, true, kExitUsage,
       {"sectionGridDistStep: '1e-6' is outside the range"}, Drawing::Untouched},
      {"huge_width_at_triangle_sides", good, "",
       {"interpMode=1", "leftWidth=1e12", "sectionGridDistStep=10"}, true, kExitUsage,
       {"leftWidth: '1e12' is outside the range 0 to 10000"}, Drawing::Untouched},
      // Values that make no sound drawing: exit 2 before anything is written.
      {"negative_horizontal_scale", good, "", {"hScale=-500"}, false, kExitUsage,
       {"hScale: '-500' must be greater than zero"}, Drawing::Untouched},
      {"empty_layer_name", good, "", {"profileLayer="}, false, kExitUsage,
       {"profileLayer: a layer name must not be empty"}, Drawing::Untouched},
      {"layer_name_with_a_slash", good, "", {"sectionGridLayer=a/b"}, true, kExitUsage,
       {"sectionGridLayer: 'a/b' holds '/', which no layer name may hold"}, Drawing::Untouched},
      {"missing_terrain_file", "-", "", {}, false, kExitInput,
       {"dtm.tri: cannot open the file"}, Drawing::Untouched},
  };
}

class BadInputs : public ::testing::TestWithParam<BadInput> {};

TEST_P(BadInputs, GiveTheirMessageExitCodeAndNoNewDrawing) {
  const BadInput& c = GetParam();
  ScratchDir dir;
  // "-" leaves out the terrain file. Empty settings leave out perfil.cfg.
  if (c.terrain != "-") WriteBytes(dir.path() / "dtm.tri", c.terrain);
  if (!c.settings.empty()) WriteBytes(dir.path() / "perfil.cfg", c.settings);
  // The drawing's name follows the mode: secoes.DXF for sections, perfil.DXF otherwise.
  const fs::path drawing = dir.path() / (c.sections ? "secoes.DXF" : "perfil.DXF");
  if (c.drawing == Drawing::Untouched) WriteBytes(drawing, kPrevious);

  BatchOptions batch;
  batch.dir = dir.path();
  batch.sections = c.sections;
  for (const std::string& s : c.sets) {
    // Each --set splits at its first '='. So "profileLayer=" gives the name profileLayer with an
    // empty value.
    const auto eq = s.find('=');
    batch.sets.emplace_back(s.substr(0, eq), s.substr(eq + 1));
  }
  Captured out, err;
  NoSleep sleeper;
  const int code = RunBatch(batch, BatchStreams{out.file(), err.file(), false}, sleeper);
  const std::string errText = err.Text();

  EXPECT_EQ(code, c.exit) << errText;
  for (const std::string& m : c.messages) {
    EXPECT_NE(errText.find(m), std::string::npos) << "missing '" << m << "' in: " << errText;
  }
  // Only rows that fail with a message, apart from the aborted one, must print exactly one line.
  // Rows that end Done may warn on more lines.
  if (c.exit != kExitDone && !c.messages.empty() && c.exit != kExitAborted) {
    // One error line, naming where the problem is.
    EXPECT_EQ(std::count(errText.begin(), errText.end(), '\n'), 1) << errText;
  }
  switch (c.drawing) {
    case Drawing::None:
      EXPECT_FALSE(fs::exists(drawing));
      break;
    case Drawing::Untouched:
      EXPECT_EQ(ReadBytes(drawing), kPrevious);
      break;
    case Drawing::Written:
      // A complete drawing ends with the ENDSEC and EOF groups, each after its group code 0.
      EXPECT_TRUE(ReadBytes(drawing).ends_with("  0\r\nENDSEC\r\n  0\r\nEOF\r\n"));
      break;
  }
  // Nothing half-written is left beside the drawing.
  for (const auto& entry : fs::directory_iterator(dir.path())) {
    EXPECT_EQ(entry.path().filename().string().find(".perfil"), std::string::npos)
        << entry.path();
    EXPECT_EQ(entry.path().filename().string().find(".secoes"), std::string::npos)
        << entry.path();
  }
}

// Each instance is named after its row.
INSTANTIATE_TEST_SUITE_P(Table, BadInputs, ::testing::ValuesIn(Cases()),
                         [](const auto& row) { return std::string(row.param.name); });

// Odd but valid inputs reach the drawing unchanged: the label bytes that
// Windows-1252 leaves undefined pass through, and the line ends of the
// terrain file do not change the drawing.
TEST(BadInputBytes, ReachTheDrawingUnchanged) {
  // Runs the batch on this terrain in a fresh directory and returns the drawing's bytes.
  const auto draw = [](const std::string& terrain) {
    ScratchDir dir;
    WriteBytes(dir.path() / "dtm.tri", terrain);
    BatchOptions batch;
    batch.dir = dir.path();
    Captured out, err;
    NoSleep sleeper;
    EXPECT_EQ(RunBatch(batch, BatchStreams{out.file(), err.file(), false}, sleeper), kExitDone)
        << err.Text();
    return ReadBytes(dir.path() / "perfil.DXF");
  };
  // The CR LF drawing is the reference that the LF and CR drawings must equal byte for byte.
  const std::string crlf = draw(CrLf(kTerrain));
  EXPECT_EQ(draw(Joined(kTerrain, "\n")), crlf);
  EXPECT_EQ(draw(Joined(kTerrain, "\r")), crlf);
  const std::string odd = "E\x81\x8D\x8F\x90\x9D";
  // The label appears between CR LF ends in the drawing, with its bytes unchanged.
  EXPECT_NE(draw(CrLf(WithLine(kTerrain, 9, odd))).find("\r\n" + odd + "\r\n"), std::string::npos);
  const std::string big(1 << 20, 'L');
  EXPECT_NE(draw(CrLf(WithLine(kTerrain, 9, big))).find("\r\n" + big + "\r\n"), std::string::npos);
}

// The exchange directory or the drawing's place cannot be used.
TEST(BadPlaces, GiveTheirExitCodeAndLeaveNothing) {
  ScratchDir dir;
  WriteBytes(dir.path() / "dtm.tri", CrLf(kTerrain));
  fs::create_directory(dir.path() / "pasta");
  const struct {
    const char* name;
    fs::path exchange;
    fs::path out;  ///< empty: the exchange directory's drawing
    int exit;
    const char* message;
  } rows[] = {
      {"missing exchange directory", dir.path() / "nao-existe", {}, kExitInput,
       "the exchange directory does not exist"},
      {"exchange directory under a file", dir.path() / "dtm.tri" / "sub", {}, kExitInput,
       "the exchange directory does not exist"},
      {"drawing path that is a directory", dir.path(), dir.path() / "pasta", kExitOutput,
       "cannot replace the drawing"},
      {"drawing under a file", dir.path(), dir.path() / "dtm.tri" / "p.dxf", kExitOutput,
       "cannot create the drawing"},
      {"drawing in /proc", dir.path(), "/proc/perfil.DXF", kExitOutput,
       "cannot create the drawing"},
  };
  for (const auto& row : rows) {
    BatchOptions batch;
    batch.dir = row.exchange;
    // An empty out path leaves the drawing in its place in the exchange directory.
    if (!row.out.empty()) batch.out = row.out;
    Captured out, err;
    NoSleep sleeper;
    EXPECT_EQ(RunBatch(batch, BatchStreams{out.file(), err.file(), false}, sleeper), row.exit)
        << row.name << ": " << err.Text();
    EXPECT_NE(err.Text().find(row.message), std::string::npos) << row.name << ": " << err.Text();
  }
  // The directory that served as a target is still a directory, and still empty.
  EXPECT_TRUE(fs::is_directory(dir.path() / "pasta"));
  EXPECT_TRUE(fs::is_empty(dir.path() / "pasta"));
  // After every row, only the terrain file and the directory remain: no drawing and no temporary.
  std::vector<std::string> left;
  for (const auto& entry : fs::directory_iterator(dir.path())) {
    left.push_back(entry.path().filename().string());
  }
  std::sort(left.begin(), left.end());
  EXPECT_EQ(left, (std::vector<std::string>{"dtm.tri", "pasta"}));
}

// A drawing made read-only is not replaced. Root writes whatever the mode
// says, so on POSIX systems the case can only be checked as an ordinary user;
// Windows' read-only attribute holds for everyone.
TEST(BadPlaces, ReadOnlyDrawingIsNotReplaced) {
#ifndef _WIN32
  if (::geteuid() == 0) GTEST_SKIP() << "root ignores file permissions";
#endif
  ScratchDir dir;
  WriteBytes(dir.path() / "dtm.tri", CrLf(kTerrain));
  const fs::path drawing = dir.path() / "perfil.DXF";
  WriteBytes(drawing, kPrevious);
  // Everyone may read the file and nobody may write it, so replacing it is refused.
  fs::permissions(drawing, fs::perms::owner_read | fs::perms::group_read | fs::perms::others_read);
  BatchOptions batch;
  batch.dir = dir.path();
  Captured out, err;
  NoSleep sleeper;
  EXPECT_EQ(RunBatch(batch, BatchStreams{out.file(), err.file(), false}, sleeper), kExitOutput);
  EXPECT_NE(err.Text().find("perfil.DXF: cannot write the drawing"), std::string::npos)
      << err.Text();
  EXPECT_EQ(ReadBytes(drawing), kPrevious);
}

// The surveying program may still be writing dtm.tri when the run starts:
// the reader's retries then pick up the finished file.
class CompletesOnSecondPause final : public Sleeper {
 public:
  // Holds the rest of the terrain file and appends it on the second pause.
  CompletesOnSecondPause(fs::path file, std::string rest) : file_(std::move(file)), rest_(rest) {}
  void SleepMs(int ms) override {
    // Each retry of the terrain reader pauses 500 ms.
    EXPECT_EQ(ms, 500);
    // The second read still sees half the file. During the pause that follows it, the file becomes
    // whole, so the third read succeeds.
    if (++pauses == 2) WriteBytes(file_, ReadBytes(file_) + rest_);
  }
  int pauses = 0;

 private:
  fs::path file_;
  std::string rest_;
};

TEST(BadInputTiming, TerrainStillBeingWrittenIsReadOnARetry) {
  ScratchDir dir;
  const std::string whole = CrLf(kTerrain);
  // Half the bytes cut the file somewhere inside its lines, so the first reads fail.
  const std::size_t half = whole.size() / 2;
  WriteBytes(dir.path() / "dtm.tri", whole.substr(0, half));
  CompletesOnSecondPause sleeper(dir.path() / "dtm.tri", whole.substr(half));
  BatchOptions batch;
  batch.dir = dir.path();
  Captured out, err;
  EXPECT_EQ(RunBatch(batch, BatchStreams{out.file(), err.file(), false}, sleeper), kExitDone)
      << err.Text();
  // There are exactly two pauses, one after each failed read.
  EXPECT_EQ(sleeper.pauses, 2);
  // The run's summary goes to stdout and counts the points and triangles read.
  EXPECT_NE(out.Text().find("2 points, 1 triangles"), std::string::npos) << out.Text();
  EXPECT_TRUE(ReadBytes(dir.path() / "perfil.DXF").ends_with("EOF\r\n"));
}

}  // namespace
}  // namespace perfil::cli
