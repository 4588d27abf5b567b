#include "ui/translator.h"

#include <gtest/gtest.h>

#include "ui/cp1252.h"

namespace perfil::ui {
namespace {

struct Entry {
  const char* portuguese;
  const char* spanish;
};

// Texts whose Spanish form differs in a way that is easy to lose.
const Entry kEntries[] = {
    {"Horizontal:", "Horizontal"},
    {"Dist. Entre  Estacas", "Dist. Entre Estacas"},
    {"Interpolar ", "Interpolar"},
    {"Desenhar", "Diseñar"},
    {"Grade_secao", "Malla_sección"},
    {"Distâncias da Grade na Seção", "Distancias de la Malla en la Sección"},
    {"Lados Triangulos", "Lados Triángulos"},
    {"Sair", "Salir"},
    {"Seção", "Sección"},
    {"Distância", "Distancia"},
    {"Vertical:", "Vertical:"},
    {"2.5 mm", "2.5 mm"},
};

class SpanishEntryTest : public ::testing::TestWithParam<Entry> {};

TEST_P(SpanishEntryTest, TranslatesExactly) {
  const QString pt = QString::fromUtf8(GetParam().portuguese);
  EXPECT_EQ(TranslateText(pt, Language::Spanish), QString::fromUtf8(GetParam().spanish));
  EXPECT_EQ(TranslateText(pt, Language::English), pt) << "English shows the Portuguese text";
  EXPECT_EQ(TranslateText(pt, Language::Portuguese), pt);
}

INSTANTIATE_TEST_SUITE_P(Dictionary, SpanishEntryTest, ::testing::ValuesIn(kEntries));

TEST(TranslatorTest, TextsWithoutEntryStayInEveryLanguage) {
  for (const char* text : {"Histórico", "Interpolação de Seções Transversais", "1mm", "2mm", "10mm",
                           "1_5mm", "horizontal:", ""}) {
    const QString pt = QString::fromUtf8(text);
    EXPECT_EQ(TranslateText(pt, Language::Spanish), pt) << text;
    EXPECT_EQ(TranslateText(pt, Language::English), pt) << text;
  }
}

TEST(TranslatorTest, CurrentLanguageDrivesTheCoreTranslation) {
  const std::string abort =
      "Os Pontos selecionados n\xE3o t\xEAm cota, ou todos os pontos t\xEAm a mesma cota. "
      "N\xE3o existe a triangula\xE7\xE3o para interpolar. C\xE1lculo abortado.";
  SetLanguage(Language::Spanish);
  EXPECT_EQ(TranslateCp1252(abort),
            "Los Puntos seleccionados no tienen cota; o todos los puntos tienen la misma cota. "
            "No existe la triangulaci\xF3n para interpolar. C\xE1lculo abortado.");
  EXPECT_EQ(TranslateText(QStringLiteral("Sair")), QStringLiteral("Salir"));
  SetLanguage(Language::English);
  EXPECT_EQ(TranslateCp1252(abort), abort);
  SetLanguage(Language::Portuguese);
  EXPECT_EQ(TranslateCp1252(abort), abort);
  EXPECT_EQ(TranslateText(QStringLiteral("Sair")), QStringLiteral("Sair"));
}

TEST(TranslatorTest, LanguageNames) {
  EXPECT_EQ(LanguageName(Language::Portuguese), QStringLiteral("Native"));
  EXPECT_EQ(LanguageName(Language::Spanish), QStringLiteral("Español"));
  EXPECT_EQ(LanguageName(Language::English), QStringLiteral("English"));
}

}  // namespace
}  // namespace perfil::ui
