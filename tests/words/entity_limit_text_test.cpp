// The message of a drawing past the entity limit, as the window says it:
// what makes it big, with the fields that change it, numbers as the user
// writes them.
#include <gtest/gtest.h>

#include <string>

#include "words/error_text.h"

namespace perfil {
namespace {

// The expected texts contain nothing of the "too many" passed here. ErrorText builds them from the
// fault, the limit and the bulk facts.
PerfilError LimitError(const DrawingBulk& bulk) {
  ErrorFacts facts;
  facts.fault = Fault::TooManyEntities;
  facts.limit = 10'000'000;
  facts.bulk = bulk;
  return PerfilError(ErrorKind::Output, "too many", {}, 0, std::move(facts));
}

// Each option name is wrapped in angle brackets, so the expected texts show exactly which field
// names ErrorText asked captions for.
std::string Caption(std::string_view option) { return "<" + std::string(option) + ">"; }

TEST(EntityLimitTextTest, SectionsInEachLanguage) {
  DrawingBulk bulk;
  bulk.sections = true;
  bulk.stations = 1250;
  bulk.pointSpacing = "0.1";
  bulk.leftWidth = "3000";
  bulk.rightWidth = "3000";
  const PerfilError e = LimitError(bulk);
  // Portuguese and Spanish group the limit with spaces (10 000 000) and write 0,1 with a comma.
  // English writes 10000000 and 0.1. Four-digit numbers such as 1250 and 3000 stay ungrouped in
  // all three.
  EXPECT_EQ(ErrorText(e, Language::Portuguese, Caption),
            "As seções teriam mais de 10 000 000 entidades: 1250 estacas, cada seção com um ponto a "
            "cada 0,1 m em 3000 m à esquerda e 3000 m à direita. Aumente <pointSpacing> ou diminua "
            "<leftWidth> e <rightWidth>.");
  EXPECT_EQ(ErrorText(e, Language::Spanish, Caption),
            "Las secciones tendrían más de 10 000 000 entidades: 1250 estacas, cada sección con un "
            "punto cada 0,1 m en 3000 m a la izquierda y 3000 m a la derecha. Aumente <pointSpacing> "
            "o disminuya <leftWidth> y <rightWidth>.");
  EXPECT_EQ(ErrorText(e, Language::English, Caption),
            "The sections would hold more than 10000000 entities: 1250 stations, each section with a "
            "point every 0.1 m over 3000 m to the left and 3000 m to the right. Increase "
            "<pointSpacing> or reduce <leftWidth> and <rightWidth>.");
}

TEST(EntityLimitTextTest, ProfileNamesPointsStationsAndRows) {
  DrawingBulk bulk;
  bulk.points = 4'800'000;
  bulk.stations = 900'000;
  bulk.annotationRows = 4;
  // Without sections set, the profile message is built from points, stations and annotationRows.
  // The four captions named are the row options.
  const PerfilError e = LimitError(bulk);
  const std::string portuguese = ErrorText(e, Language::Portuguese, Caption);
  EXPECT_EQ(portuguese,
            "O perfil teria mais de 10 000 000 entidades: a linha tem 4 800 000 pontos e 900 000 "
            "estacas, cada uma anotada em 4 linhas. Desenhe menos linhas (<drawStations>, "
            "<drawStationGaps>, <drawChainage>, <drawElevations>) ou use menos estacas.");
  const std::string english = ErrorText(e, Language::English, Caption);
  EXPECT_NE(english.find("the line has 4800000 points and 900000 stations"), std::string::npos)
      << english;
  // The grid spacings play no part in either message.
  for (const Language language : kLanguages) {
    const std::string text = ErrorText(e, language, Caption);
    EXPECT_EQ(text.find("grade"), std::string::npos) << text;
    EXPECT_EQ(text.find("malla"), std::string::npos) << text;
    EXPECT_EQ(text.find("grid"), std::string::npos) << text;
  }
}

TEST(EntityLimitTextTest, WithoutBulkOnlyTheLimit) {
  // An empty bulk leaves only the sentence with the limit, with no field named.
  const PerfilError e = LimitError({});
  EXPECT_EQ(ErrorText(e, Language::Portuguese, Caption), "O desenho teria mais de 10 000 000 entidades.");
  EXPECT_EQ(ErrorText(e, Language::English, Caption), "The drawing would hold more than 10000000 entities.");
}

}  // namespace
}  // namespace perfil
