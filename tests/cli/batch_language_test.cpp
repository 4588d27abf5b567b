// perfil-batch speaks one language per run: English unless --language
// chooses another; the table's header and the sheets follow --language, else
// tolbec.ini's language.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "cli/batch_run.h"
#include "support/test_support.h"

namespace perfil::cli {
namespace {

using perfil::testing::FixturesDir;
using perfil::testing::ReadBytes;
using perfil::testing::ScratchDir;
using perfil::testing::WriteBytes;
using Captured = perfil::testing::CapturedStream;

// A Sleeper whose pauses return at once, so any waiting RunBatch does between attempts costs these
// runs no time.
class NoPause final : public Sleeper {
 public:
  void SleepMs(int) override {}
};

// Each instance copies one e2e fixture into its own scratch folder and captures the run's two
// streams, so every table row starts from untouched files.
struct LanguageRun {
  // The copy is recursive, so any subfolders of the fixture come along; tests may then write
  // tolbec.ini or other files into the same folder.
  explicit LanguageRun(const std::string& fixture) {
    std::filesystem::copy(FixturesDir() / "e2e" / fixture, dir.path(),
                          std::filesystem::copy_options::recursive);
  }
  // batch is taken by value and its dir is always pointed at the scratch folder, so callers never
  // set dir; the exit code is RunBatch's own.
  int Run(BatchOptions batch) {
    batch.dir = dir.path();
    BatchStreams streams{out.file(), err.file(), false};
    NoPause sleeper;
    return RunBatch(batch, streams, sleeper);
  }
  // dir is declared before out and err and is built first, and the constructor body copies into
  // it.
  ScratchDir dir;
  Captured out, err;
};

// tolbec.ini's line 17 chooses the family's language (0, 1, 2).
void WriteFamilyLanguage(const std::filesystem::path& dir, int index) {
  std::string text;
  // Sixteen filler lines put the index on the seventeenth. For index 1 the file is "x\r\n" sixteen
  // times, then "1\r\n".
  for (int line = 1; line <= 16; ++line) text += "x\r\n";
  text += std::to_string(index) + "\r\n";
  WriteBytes(dir / "tolbec.ini", text);
}

// The no_elevation fixture makes every run abort; the empty row and the "en" row expect the same
// English text, so English is what an empty --language gives.
TEST(BatchLanguageTest, TheAbortMessageInTheRunsLanguageOnly) {
  const struct {
    const char* language;
    const char* message;
  } rows[] = {
      {"", "The selected points have no elevation, or all points have the same elevation. There "
           "is no triangulation to interpolate. Calculation aborted."},
      {"en", "The selected points have no elevation, or all points have the same elevation. There "
             "is no triangulation to interpolate. Calculation aborted."},
      {"pt", "Os Pontos selecionados não têm cota, ou todos os pontos têm a mesma cota. Não existe "
             "a triangulação para interpolar. Cálculo abortado."},
      {"es", "Los Puntos seleccionados no tienen cota; o todos los puntos tienen la misma cota. No "
             "existe la triangulación para interpolar. Cálculo abortado."},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(row.language);
    LanguageRun run("no_elevation");
    // The family's language does not choose the messages: the command line does.
    WriteFamilyLanguage(run.dir.path(), 1);
    BatchOptions batch;
    batch.language = row.language;
    EXPECT_EQ(run.Run(batch), kExitAborted);
    // The whole of stderr is compared, so the abort must be the only line written there, prefixed
    // and ending in one newline.
    EXPECT_EQ(run.err.Text(), "perfil-batch: " + std::string(row.message) + "\n");
  }
}

// Each row runs twice, each time on a fresh copy. The first run must succeed so its summary can be
// checked; the second gives hScale a bad value and must stop with a usage error.
TEST(BatchLanguageTest, SummaryAndErrorsInTheChosenLanguage) {
  const struct {
    const char* language;
    const char* summary;
    const char* error;
  } rows[] = {
      {"", "perfil-batch: profile: 2 points, 1 triangles, 2 rows, ",
       "perfil-batch: hScale: 'abc' is not a valid"},
      {"pt", "perfil-batch: perfil: 2 pontos, 1 triângulos, 2 linhas, ",
       "perfil-batch: hScale: \"abc\" não é um número válido. Digite um número, por exemplo 2,5 "
       "(o ponto também serve).\n"},
      {"es", "perfil-batch: perfil: 2 puntos, 1 triángulos, 2 filas, ",
       "perfil-batch: hScale: \"abc\" no es un número válido. Escriba un número, por ejemplo 2,5 "
       "(el punto también sirve).\n"},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(row.language);
    {
      LanguageRun run("two_stations");
      BatchOptions batch;
      batch.language = row.language;
      ASSERT_EQ(run.Run(batch), kExitDone) << run.err.Text();
      // rfind at position 0 is a starts-with test: the counts must open the output, while the text
      // after them, holding the seconds and entities, varies from run to run.
      EXPECT_EQ(run.out.Text().rfind(row.summary, 0), 0u) << run.out.Text();
      // The seconds are written as the language writes a decimal.
      const std::string out = run.out.Text();
      // Only the pt and es rows expect a decimal comma; the empty row stands for English and
      // expects a point.
      const bool comma = std::string(row.language) == "pt" || std::string(row.language) == "es";
      EXPECT_NE(out.find(comma ? "," : "."), std::string::npos);
      // The entity word follows the same split as the separator: "entidades" for pt and es,
      // "entities" otherwise.
      EXPECT_NE(out.find(comma ? " entidades, " : " entities, "), std::string::npos) << out;
    }
    {
      LanguageRun run("two_stations");
      BatchOptions batch;
      batch.language = row.language;
      // "abc" is no number, so hScale is refused and the run ends with kExitUsage.
      batch.sets = {{"hScale", "abc"}};
      EXPECT_EQ(run.Run(batch), kExitUsage);
      // The English row's expectation stops at "valid" while pt and es give the whole line with
      // its newline; the starts-with test takes both.
      EXPECT_EQ(run.err.Text().rfind(row.error, 0), 0u) << run.err.Text();
    }
  }
}

// The words follow --language when it is given, else the family index: 0 gives Portuguese words, 1
// Spanish and 2 English. The separator follows the index either way. Family 0 with "en" keeps ';'
// and family 2 with "pt" keeps ','.
TEST(BatchLanguageTest, TheTablesHeaderFollowsLanguageElseTolbec) {
  const struct {
    int family;            // tolbec.ini's line 17
    const char* language;  // --language
    const char* header;
  } rows[] = {
      {0, "", "\xEF\xBB\xBFrotulo;estaqueamento;distancia;x;y;cota;tipo\r\n"},
      {1, "", "\xEF\xBB\xBFrotulo;progresiva;distancia;x;y;cota;tipo\r\n"},
      {2, "", "\xEF\xBB\xBFlabel,chainage,distance,x,y,elevation,type\r\n"},
      {0, "en", "\xEF\xBB\xBFlabel;chainage;distance;x;y;elevation;type\r\n"},
      {2, "pt", "\xEF\xBB\xBFrotulo,estaqueamento,distancia,x,y,cota,tipo\r\n"},
  };
  for (const auto& row : rows) {
    // The trace reads, for example, "2 pt", so a failing row shows both of its inputs.
    SCOPED_TRACE(std::to_string(row.family) + " " + row.language);
    LanguageRun run("two_stations");
    WriteFamilyLanguage(run.dir.path(), row.family);
    BatchOptions batch;
    batch.language = row.language;
    // With no drawing, the table named just below is the file the run writes.
    batch.noDrawing = true;
    batch.table = run.dir.path() / "t.csv";
    ASSERT_EQ(run.Run(batch), kExitDone) << run.err.Text();
    // batch.table holds the path set above and is read back as raw bytes.
    const std::string csv = ReadBytes(*batch.table);
    // The first line is compared through its '\n', so the bytes before the first word and the
    // "\r\n" ending are part of each expected header.
    EXPECT_EQ(csv.substr(0, csv.find('\n') + 1), row.header);
  }
}

// Sections have their own header words. Here both language and tableStyle are "en", and the
// expected line uses ',' between its fields.
TEST(BatchLanguageTest, SectionsHeaderInEnglish) {
  LanguageRun run("two_stations");
  BatchOptions batch;
  batch.language = "en";
  batch.sections = true;
  batch.noDrawing = true;
  batch.table = run.dir.path() / "s.csv";
  batch.tableStyle = "en";
  ASSERT_EQ(run.Run(batch), kExitDone) << run.err.Text();
  const std::string csv = ReadBytes(*batch.table);
  EXPECT_EQ(csv.substr(0, csv.find('\n') + 1), "\xEF\xBB\xBFstation,offset,x,y,elevation\r\n");
}

// BatchWords is called directly and nothing is run; the report's fields alone choose the clauses
// of the line.
TEST(BatchLanguageTest, TheLandXmlLineInTheRunsLanguage) {
  LandXmlReadReport report;
  report.surface = "S";
  report.alignment = "A";
  // Two invisible faces with no units declared give the "left out" clause and the "read as metres"
  // clause seen in the rows.
  report.invisibleFaces = 2;
  report.unitsDeclared = false;
  const struct {
    const char* language;
    const char* line;
  } rows[] = {
      {"en", "landxml: surface 'S', alignment 'A', 2 invisible faces left out, no Units in the "
             "file: lengths read as metres"},
      {"pt", "landxml: superfície 'S', eixo 'A', 2 faces invisíveis deixadas de fora, sem Units no "
             "arquivo: comprimentos lidos como metros"},
      {"es", "landxml: superficie 'S', eje 'A', 2 caras invisibles dejadas fuera, sin Units en el "
             "archivo: longitudes leídas como metros"},
  };
  for (const auto& row : rows) {
    // BatchLanguage turns the code string into the Language value that BatchWords is built from.
    EXPECT_EQ(BatchWords(BatchLanguage(row.language)).LandXml(report), row.line);
  }
  // With units declared and no invisible faces, the faces clause is gone and the unit is named as
  // converted to metres; only the Spanish wording of this case is checked.
  report.unitsDeclared = true;
  report.invisibleFaces = 0;
  report.linearUnit = "USSurveyFoot";
  EXPECT_EQ(BatchWords(Language::Spanish).LandXml(report),
            "landxml: superficie 'S', eje 'A', longitudes en pies topográficos de EE. UU. "
            "convertidas a metros");
}

// "de" is refused; a second --language is refused even when both values are valid; the single "="
// form is taken.
TEST(BatchLanguageTest, OnlyTheThreeLanguagesAreTaken) {
  std::vector<std::string_view> args{"--language", "de"};
  EXPECT_THROW(ParseBatchArgs(args), UsageError);
  args = {"--language", "es", "--language", "pt"};
  EXPECT_THROW(ParseBatchArgs(args), UsageError);
  args = {"--language=pt"};
  EXPECT_EQ(ParseBatchArgs(args).language, "pt");
}

}  // namespace
}  // namespace perfil::cli

namespace perfil::cli {
namespace {

// A table of PVIs that is no grade line is refused at its line and field,
// worded wholly in the run's language; the grade line's own words follow it
// too, and the table's two columns are headed in it.
TEST(BatchLanguageTest, TheGradeLineInTheRunsLanguage) {
  // refusal is searched as a substring once the scratch path is removed; said is searched in
  // stdout; in header each '?' stands for the table's separator.
  const struct {
    const char* language;
    const char* refusal;
    const char* said;
    const char* header;
  } rows[] = {
      {"en", "perfil-batch: /greide.csv:3: field 2 (elevation): \"x110\" is not a number",
       "grade line 'ok.csv': 3 PVIs", "type?grade_line?cut_fill\r\n"},
      {"pt", "perfil-batch: Tabela de PIVs /greide.csv, linha 3, campo 2 (cota): \"x110\" não é um número",
       "greide 'ok.csv': 3 PIVs", "tipo?greide?corte_aterro\r\n"},
      {"es", "perfil-batch: Tabla de PIVs /greide.csv, línea 3, campo 2 (cota): \"x110\" no es un número",
       "rasante 'ok.csv': 3 PIVs", "tipo?rasante?corte_relleno\r\n"},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(row.language);
    LanguageRun run("two_stations");
    WriteBytes(run.dir.path() / "greide.csv", "estaca;cota\r\n0;100\r\n10;x110\r\n");
    // Three lines and no header give the "3 PVIs" of each row; the middle line carries a third
    // field.
    WriteBytes(run.dir.path() / "ok.csv", "0;100\r\n10;101;4\r\n20;100\r\n");
    BatchOptions bad;
    bad.language = row.language;
    bad.designPvi = run.dir.path() / "greide.csv";
    EXPECT_EQ(run.Run(bad), kExitInput);
    // The file as the command line named it, here under the scratch folder.
    std::string refused = run.err.Text();
    // The first place the scratch folder's path occurs is cut, leaving "/greide.csv" wherever the
    // temporary folder happens to be.
    const std::string folder = run.dir.path().string();
    if (const std::size_t at = refused.find(folder); at != std::string::npos) {
      refused.erase(at, folder.size());
    }
    // The replacement covers the whole message, turning a Windows path's backslashes into the '/'
    // the rows use.
    std::replace(refused.begin(), refused.end(), '\\', '/');  // Windows' separator
    EXPECT_NE(refused.find(row.refusal), std::string::npos) << refused;

    // The good run reuses the same folder and captured streams, which is why said is searched with
    // find rather than compared whole.
    BatchOptions good;
    good.language = row.language;
    good.designPvi = run.dir.path() / "ok.csv";
    good.noDrawing = true;
    good.table = run.dir.path() / "t.csv";
    ASSERT_EQ(run.Run(good), kExitDone) << run.err.Text();
    const std::string said = run.out.Text();
    EXPECT_NE(said.find(row.said), std::string::npos) << said;
    // The header's end, "?" standing for the separator of tolbec.ini's style.
    std::string header = ReadBytes(run.dir.path() / "t.csv");
    header = header.substr(0, header.find('\n') + 1);
    std::string expected = row.header;
    // tail is where the expected ending would begin in the header; a header shorter than the
    // expectation gives 0, which keeps the unsigned subtraction from wrapping.
    const std::size_t tail = header.size() >= expected.size() ? header.size() - expected.size() : 0;
    for (std::size_t i = 0; i < expected.size(); ++i) {
      // Each '?' takes the header's byte at the same place from the end, so a ';' style turns
      // "tipo?greide?corte_aterro\r\n" into "tipo;greide;corte_aterro\r\n"; every other byte must
      // still match for ends_with to pass.
      if (expected[i] == '?' && tail + i < header.size()) expected[i] = header[tail + i];
    }
    EXPECT_TRUE(header.ends_with(expected)) << header;
  }
}

}  // namespace
}  // namespace perfil::cli
