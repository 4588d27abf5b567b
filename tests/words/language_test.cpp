/*
 * Checks TranslateText against the dictionary, with Portuguese texts as keys. Listed keys must
 * translate exactly, texts without an entry must come back unchanged, one long message is checked,
 * and so are the language names. The last test reads dictionary.tsv itself. It requires every
 * non-comment row to have three non-empty tab-separated columns and a first column not seen
 * before.
 */
#include "words/language.h"

#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "support/test_support.h"

namespace perfil {
namespace {

// One row: the Portuguese key and its expected Spanish and English.
struct Entry {
  const char* portuguese;
  const char* spanish;
  const char* english;
};

// Texts whose translations are easy to lose (blanks, colons, accents).
const Entry kEntries[] = {
    {"Horizontal:", "Horizontal", "Horizontal:"},
    {"Dist. Entre  Estacas", "Dist. Entre Estacas", "Dist. Between Stations"},
    {"Interpolar ", "Interpolar", "Interpolate "},
    {"Desenhar", "Diseñar", "Draw"},
    {"Grade_secao", "Malla_sección", "Grid_section"},
    {"Distâncias da Grade na Seção", "Distancias de la Malla en la Sección", "Section Grid Spacing"},
    {"Lados Triangulos", "Lados Triángulos", "Triangle Sides"},
    {"Sair", "Salir", "Exit"},
    {"Seção", "Sección", "Section"},
    {"Distância", "Distancia", "Distance"},
    {"Vertical:", "Vertical:", "Vertical:"},
    {"2.5 mm", "2.5 mm", "2.5 mm"},
    {"Histórico", "Histórico", "History"},
    {"Interpolação de Seções Transversais", "Interpolación de Secciones Transversales",
     "Cross Section Interpolation"},
    {"Perfil Versão ", "Perfil Versión ", "Perfil Version "},
    {"Fechar", "Cerrar", "Close"},
};

class DictionaryEntryTest : public ::testing::TestWithParam<Entry> {};

TEST_P(DictionaryEntryTest, TranslatesExactly) {
  const Entry& e = GetParam();
  EXPECT_EQ(TranslateText(e.portuguese, Language::Spanish), e.spanish);
  EXPECT_EQ(TranslateText(e.portuguese, Language::English), e.english);
  // Translating into Portuguese returns the key as given.
  EXPECT_EQ(TranslateText(e.portuguese, Language::Portuguese), e.portuguese);
}

INSTANTIATE_TEST_SUITE_P(Dictionary, DictionaryEntryTest, ::testing::ValuesIn(kEntries));

TEST(LanguageTest, TextsWithoutEntryStayInEveryLanguage) {
  for (const char* text : {"1mm", "2mm", "10mm", "1_5mm", "horizontal:", "", "ESTACA:", "COTAS"}) {
    // The empty string passes this check whatever HasEntry says. Case counts: "horizontal:" has no
    // entry although "Horizontal:" has.
    EXPECT_FALSE(HasEntry(text) && *text != '\0') << text;
    EXPECT_EQ(TranslateText(text, Language::Spanish), text);
    EXPECT_EQ(TranslateText(text, Language::English), text);
  }
}

TEST(LanguageTest, AbortMessage) {
  const std::string abort =
      "Os Pontos selecionados não têm cota, ou todos os pontos têm a mesma cota. "
      "Não existe a triangulação para interpolar. Cálculo abortado.";
  EXPECT_EQ(TranslateText(abort, Language::Spanish),
            "Los Puntos seleccionados no tienen cota; o todos los puntos tienen la misma cota. "
            "No existe la triangulación para interpolar. Cálculo abortado.");
  // English is only required to differ from the Portuguese.
  EXPECT_NE(TranslateText(abort, Language::English), abort);
}

TEST(LanguageTest, LanguageNames) {
  // The Portuguese name is "Native", not the language's own name.
  EXPECT_EQ(LanguageName(Language::Portuguese), "Native");
  EXPECT_EQ(LanguageName(Language::Spanish), "Español");
  EXPECT_EQ(LanguageName(Language::English), "English");
}

}  // namespace
}  // namespace perfil

namespace perfil {
namespace {

// Every entry of the dictionary has all three languages, and no text is
// there twice (the second would never be found).
TEST(LanguageTest, DictionaryFileIsComplete) {
  // The whole file is read, and rows are split on '\n' alone, so a CR before it would remain at
  // the end of the last column.
  const std::string all = perfil::testing::ReadBytes(PERFIL_SOURCE_DIR "/src/words/dictionary.tsv");
  std::set<std::string> seen;
  std::size_t start = 0;
  int entries = 0;
  while (start < all.size()) {
    std::size_t end = all.find('\n', start);
    if (end == std::string::npos) end = all.size();
    const std::string row = all.substr(start, end - start);
    // The last row, if it has no newline, sets start past the end, which ends the loop.
    start = end + 1;
    // Blank rows and rows starting with '#' are skipped and not counted.
    if (row.empty() || row[0] == '#') continue;
    ++entries;
    std::vector<std::string> columns;
    std::size_t from = 0;
    // Each tab closes one column, and the text after the last tab is added after the loop. So
    // "a\tb\tc" gives three columns, and a trailing tab gives an empty fourth.
    for (std::size_t tab; (tab = row.find('\t', from)) != std::string::npos; from = tab + 1) {
      columns.push_back(row.substr(from, tab - from));
    }
    columns.push_back(row.substr(from));
    ASSERT_EQ(columns.size(), 3u) << row;
    for (const std::string& c : columns) EXPECT_FALSE(c.empty()) << row;
    // insert's second member is false when the Portuguese key was already there.
    EXPECT_TRUE(seen.insert(columns[0]).second) << "twice: " << columns[0];
  }
  // More than 60 counted entries shows that the file was found and not mostly skipped.
  EXPECT_GT(entries, 60);
}

}  // namespace
}  // namespace perfil
