/*
 * Checks the DXF writer and its file sink. The compiled header templates must equal the template
 * files under src/dxf. Each entity is written as pairs of group-code and value lines, with reals
 * in a fixed 14-digit mantissa and 4-digit exponent form. XData naming the drawing's application
 * follows every entity except VERTEX and SEQEND. The atomic sink writes CRLF lines to a temporary
 * file and makes the target appear only on Commit, leaving no temporary behind either way.
 */
#include "dxf/dxf_writer.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <limits>
#include <string>
#include <vector>

#include "base/error.h"
#include "drawing_fixture.h"

namespace perfil {
namespace {

using testing::CollectingSink;
using testing::CrLf;
using testing::ReadBytes;
using testing::ScratchDir;

std::vector<std::string> TemplateFileLines(const char* name) {
  const auto file = std::filesystem::path(__FILE__).parent_path().parent_path().parent_path() /
                    "src" / "dxf" / name;
  // Binary mode means no newline translation, so the lines compare exactly with what the writer
  // emits.
  std::ifstream in(file, std::ios::binary);
  EXPECT_TRUE(in) << file;
  std::vector<std::string> lines;
  for (std::string line; std::getline(in, line);) lines.push_back(line);
  return lines;
}

// directory_iterator gives no order; the callers only compare against a single expected name, so
// order never matters.
std::vector<std::string> DirectoryEntries(const std::filesystem::path& dir) {
  std::vector<std::string> names;
  for (const auto& e : std::filesystem::directory_iterator(dir))
    names.push_back(e.path().filename().string());
  return names;
}

// DXF extended data: 1001 names the registered application, the 1002 braces open and close the
// group, and 1000 carries the string P1.
const std::vector<std::string> kXData = {"1001", "PERF", "1002", "{", "1000", "P1", "1002", "}"};

std::vector<std::string> WithXData(std::vector<std::string> lines) {
  lines.insert(lines.end(), kXData.begin(), kXData.end());
  return lines;
}

// Index 22 is the 23rd line of the profile header, a 70 code whose value follows at 23.
TEST(DxfHeaderTemplateTest, CompiledTemplatesAreTheTemplateFiles) {
  EXPECT_EQ(ProfileHeaderTemplate(), TemplateFileLines("profile_header.dxf"));
  EXPECT_EQ(SectionHeaderTemplate(), TemplateFileLines("section_header.dxf"));
  ASSERT_EQ(ProfileHeaderTemplate().size(), 44u);
  ASSERT_EQ(SectionHeaderTemplate().size(), 14u);
  EXPECT_EQ(ProfileHeaderTemplate()[22], " 70");  // line 23: the header's one-blank 70
  EXPECT_EQ(ProfileHeaderTemplate()[23], "     0");
  EXPECT_EQ(ProfileHeaderTemplate()[43], "ENTITIES");
  EXPECT_EQ(SectionHeaderTemplate()[13], "ENTITIES");
}

// Open writes the header, and Close adds ENDSEC and EOF and puts the file in place. A positive
// real gets a blank sign column, so 1 becomes " 1.00000000000000E+0000" and -3 starts with "-". Z
// is always the literal "0.00". The final check proves that no temporary remains.
TEST(DxfWriterBytesTest, FileIsHeaderEntitiesAndTrailerWithCrLf) {
  ScratchDir dir;
  const auto target = dir.path() / "perfil.DXF";
  DxfWriter dxf(std::make_unique<AtomicFileSink>(target), "PERF");
  dxf.Open(ProfileHeaderTemplate());
  dxf.Line("Quadro perfil", 1, 2, -3, 0);
  dxf.Close();

  std::vector<std::string> expected = TemplateFileLines("profile_header.dxf");
  const std::vector<std::string> line =
      WithXData({"  0", "LINE", "  8", "Quadro perfil", "  10", " 1.00000000000000E+0000", "  20",
                 " 2.00000000000000E+0000", "  30", "0.00", "  11", "-3.00000000000000E+0000",
                 "  21", " 0.00000000000000E+0000", "  31", "0.00"});
  expected.insert(expected.end(), line.begin(), line.end());
  for (const char* l : {"  0", "ENDSEC", "  0", "EOF"}) expected.emplace_back(l);
  EXPECT_EQ(ReadBytes(target), CrLf(expected));
  EXPECT_EQ(DirectoryEntries(dir.path()), std::vector<std::string>{"perfil.DXF"});
}

// With no entities, only the section header and the closing four lines appear.
TEST(DxfWriterBytesTest, SectionHeaderOpensTheSectionDrawing) {
  std::vector<std::string> lines;
  DxfWriter dxf(std::make_unique<CollectingSink>(&lines), "SECAO");
  dxf.Open(SectionHeaderTemplate());
  dxf.Close();
  std::vector<std::string> expected = TemplateFileLines("section_header.dxf");
  for (const char* l : {"  0", "ENDSEC", "  0", "EOF"}) expected.emplace_back(l);
  EXPECT_EQ(lines, expected);
}

// One table row: a name that CaseName turns into the test name, the call to make, and every line
// that call must emit.
struct EntityCase {
  const char* name;
  std::function<void(DxfWriter&)> write;
  std::vector<std::string> expected;
};

class DxfEntityTemplateTest : public ::testing::TestWithParam<EntityCase> {};

// Each case must emit exactly one entity, and the writer must count it once.
TEST_P(DxfEntityTemplateTest, WritesTheTemplateLines) {
  std::vector<std::string> lines;
  DxfWriter dxf(std::make_unique<CollectingSink>(&lines), "PERF");
  GetParam().write(dxf);
  EXPECT_EQ(lines, GetParam().expected);
  EXPECT_EQ(dxf.entityCount(), 1);
}

// Worked values: -0.05 becomes "-5.00000000000000E-0002" and 7500000.25 becomes "
// 7.50000025000000E+0006". A polyline sets 66 to 1 because vertices follow. An empty text still
// writes its empty value line. Centred text adds 72 = 1, the alignment point in 11/21/31, and 73 =
// 2, with rotation fixed at 90.
INSTANTIATE_TEST_SUITE_P(
    Table, DxfEntityTemplateTest,
    ::testing::Values(
        EntityCase{"polyline", [](DxfWriter& d) { d.BeginPolyline("Perfil"); },
                   WithXData({"  0", "POLYLINE", "  8", "Perfil", "  66", "     1", "  10", "0.00",
                              "  20", "0.00", "  30", "0.00", "  70", "     0"})},
        EntityCase{"vertex_has_no_xdata",
                   [](DxfWriter& d) { d.Vertex("Perfil", 12.5L, -0.05L); },
                   {"  0", "VERTEX", "  8", "Perfil", "  10", " 1.25000000000000E+0001", "  20",
                    "-5.00000000000000E-0002", "  30", "0.00", "  42", "0.00"}},
        EntityCase{"seqend_has_no_layer", [](DxfWriter& d) { d.EndPolyline(); }, {"  0", "SEQEND"}},
        EntityCase{"line_with_accented_layer",
                   [](DxfWriter& d) { d.Line("Grade \xC2rea", 0, 7500000.25L, 1234.5678L, 0); },
                   WithXData({"  0", "LINE", "  8", "Grade \xC2rea", "  10",
                              " 0.00000000000000E+0000", "  20", " 7.50000025000000E+0006", "  30",
                              "0.00", "  11", " 1.23456780000000E+0003", "  21",
                              " 0.00000000000000E+0000", "  31", "0.00"})},
        EntityCase{
            "text_keeps_leading_blanks",
            [](DxfWriter& d) { d.Text("Quadro", 1, 2, 0.5L, "   COTAS", 90, "2mm"); },
            WithXData({"  0", "TEXT", "  8", "Quadro", "  10", " 1.00000000000000E+0000", "  20",
                       " 2.00000000000000E+0000", "  30", "0.00", " 40", " 5.00000000000000E-0001",
                       "  1", "   COTAS", " 50", "90", "  7", "2mm"})},
        EntityCase{"empty_text_gives_an_empty_line",
                   [](DxfWriter& d) { d.Text("Grade", 1, 2, 1, "", 0, "1_5mm"); },
                   WithXData({"  0", "TEXT", "  8", "Grade", "  10", " 1.00000000000000E+0000",
                              "  20", " 2.00000000000000E+0000", "  30", "0.00", " 40",
                              " 1.00000000000000E+0000", "  1", "", " 50", "0", "  7", "1_5mm"})},
        EntityCase{"centred_text",
                   [](DxfWriter& d) { d.CentredText("Quadro", 1, 2, 1, "E10", "2mm", 3, 4); },
                   WithXData({"  0",  "TEXT",
                              "  8",  "Quadro",
                              "  10", " 1.00000000000000E+0000",
                              "  20", " 2.00000000000000E+0000",
                              "  30", "0.00",
                              " 40",  " 1.00000000000000E+0000",
                              "  1",  "E10",
                              " 50",  "90",
                              "  7",  "2mm",
                              "  72", "     1",
                              "  11", " 3.00000000000000E+0000",
                              "  21", " 4.00000000000000E+0000",
                              "  31", "0.00",
                              "  73", "     2"})}),
    testing::CaseName<EntityCase>);

// The application name in the XData is the one given to the constructor, here SECAO, as the last
// eight lines of the entity.
TEST(DxfWriterTest, XDataNamesTheApplicationOfTheDrawing) {
  std::vector<std::string> lines;
  DxfWriter dxf(std::make_unique<CollectingSink>(&lines), "SECAO");
  dxf.Line("Secao", 0, 0, 1, 1);
  ASSERT_GE(lines.size(), 8u);
  EXPECT_EQ(std::vector<std::string>(lines.end() - 8, lines.end()),
            (std::vector<std::string>{"1001", "SECAO", "1002", "{", "1000", "P1", "1002", "}"}));
}

// The count is 7: polyline, two vertices, seqend, line, text and centred text. VERTEX and SEQEND
// count even though they carry no XData.
TEST(DxfWriterTest, CountsEveryEntity) {
  std::vector<std::string> lines;
  DxfWriter dxf(std::make_unique<CollectingSink>(&lines), "PERF");
  dxf.BeginPolyline("L");
  dxf.Vertex("L", 0, 0);
  dxf.Vertex("L", 1, 1);
  dxf.EndPolyline();
  dxf.Line("L", 0, 0, 1, 1);
  dxf.Text("L", 0, 0, 1, "a", 0, "2mm");
  dxf.CentredText("L", 0, 0, 1, "b", "2mm", 0, 0);
  EXPECT_EQ(dxf.entityCount(), 7);
}

// A NaN in any coordinate must throw an error of the Output kind.
TEST(DxfWriterTest, NonFiniteCoordinateIsAnOutputError) {
  std::vector<std::string> lines;
  DxfWriter dxf(std::make_unique<CollectingSink>(&lines), "PERF");
  try {
    dxf.Line("L", 0, std::numeric_limits<long double>::quiet_NaN(), 1, 1);
    FAIL() << "no error";
  } catch (const PerfilError& e) {
    EXPECT_EQ(e.kind(), ErrorKind::Output);
  }
}

// ---- The drawing file ----------------------------------------------------

TEST(AtomicFileSinkTest, DrawingAppearsOnlyOnCommit) {
  ScratchDir dir;
  const auto target = dir.path() / "perfil.DXF";
  {
    AtomicFileSink sink(target);
    sink.WriteLine("  0");
    sink.WriteLine("EOF");
    // Until Commit, the lines go only to a temporary, so the target name does not exist yet.
    EXPECT_FALSE(std::filesystem::exists(target));
    sink.Commit();
  }
  EXPECT_EQ(ReadBytes(target), "  0\r\nEOF\r\n");
  EXPECT_EQ(DirectoryEntries(dir.path()), std::vector<std::string>{"perfil.DXF"});
}

// Destroying the sink without Commit keeps the old target untouched and deletes the temporary,
// even after enough lines to have flushed to disk.
TEST(AtomicFileSinkTest, WithoutCommitTheOldDrawingStaysAndNoTemporaryRemains) {
  ScratchDir dir;
  const auto target = dir.path() / "perfil.DXF";
  testing::WriteBytes(target, "old drawing\r\n");
  {
    AtomicFileSink sink(target);
    for (int i = 0; i < 300000; ++i) sink.WriteLine("  0");  // past one buffer
  }
  EXPECT_EQ(ReadBytes(target), "old drawing\r\n");
  EXPECT_EQ(DirectoryEntries(dir.path()), std::vector<std::string>{"perfil.DXF"});
}

// Checks the first and last lines of 300000, so nothing is lost across buffer flushes.
TEST(AtomicFileSinkTest, LargeDrawingIsWrittenWhole) {
  ScratchDir dir;
  const auto target = dir.path() / "perfil.DXF";
  AtomicFileSink sink(target);
  for (int i = 0; i < 300000; ++i) sink.WriteLine(std::to_string(i));
  sink.Commit();
  const std::string bytes = ReadBytes(target);
  EXPECT_EQ(bytes.substr(0, 9), "0\r\n1\r\n2\r\n");
  EXPECT_EQ(bytes.substr(bytes.size() - 8), "299999\r\n");
}

// The constructor itself fails when the directory is missing. The error names the target, not a
// temporary, and its reason carries the system's message.
TEST(AtomicFileSinkTest, MissingDirectoryIsAnOutputErrorNamingTheDrawing) {
  ScratchDir dir;
  const auto target = dir.path() / "missing" / "perfil.DXF";
  try {
    AtomicFileSink sink(target);
    FAIL() << "no error";
  } catch (const PerfilError& e) {
    EXPECT_EQ(e.kind(), ErrorKind::Output);
    EXPECT_EQ(e.file(), target.string());
    EXPECT_NE(e.reason().find("(No such file or directory)"), std::string::npos) << e.what();
  }
}

// A directory at the target makes the replace fail. Commit must throw, remove its temporary, and
// leave the directory and its contents alone.
TEST(AtomicFileSinkTest, FailedReplaceIsAnErrorAndLeavesNoTemporary) {
  ScratchDir dir;
  const auto target = dir.path() / "perfil.DXF";
  std::filesystem::create_directory(target);  // a directory cannot be replaced by a file
  std::filesystem::path probe = target / "keep";
  testing::WriteBytes(probe, "x");
  {
    AtomicFileSink sink(target);
    sink.WriteLine("EOF");
    EXPECT_THROW(sink.Commit(), PerfilError);
  }
  EXPECT_EQ(DirectoryEntries(dir.path()), std::vector<std::string>{"perfil.DXF"});
  EXPECT_TRUE(std::filesystem::exists(probe));
}

// The factory is a callable that takes the target path and returns a sink that behaves like the
// atomic one.
TEST(FileSinkFactoryTest, MakesAnAtomicFileSink) {
  ScratchDir dir;
  const auto target = dir.path() / "secoes.DXF";
  auto sink = FileSinkFactory()(target);
  sink->WriteLine("EOF");
  sink->Commit();
  EXPECT_EQ(ReadBytes(target), "EOF\r\n");
}

}  // namespace
}  // namespace perfil
