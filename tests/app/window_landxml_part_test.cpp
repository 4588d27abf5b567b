// LandXML's question alone: asked only when the file offers a choice, the
// answer kept for every run, the file read as start-up shows it, and the
// request of a run on it.
#include <gtest/gtest.h>

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "app/window_landxml.h"
#include "support/landxml_text.h"
#include "support/test_support.h"

namespace perfil::app {
namespace {

namespace fs = std::filesystem;

// A scripted ChoicePort: each call counts itself in asked and returns the preset answer unchanged,
// so a case sets what the user replies; an empty optional plays a cancelled question.
struct Answering final : ChoicePort {
  std::optional<std::vector<int>> answer;
  int asked = 0;
  std::optional<std::vector<int>> Choose(const ChoiceQuestion&) override {
    ++asked;
    return answer;
  }
};

// Choose asks the port only when there is a real choice. One surface and one alignment, or an
// empty listing, are taken without asking. Two surfaces ask once, and with no port they fail
// without asking. A three-value answer whose first value is 1 picks the second surface, "Terreno
// 2"; a one-value answer is refused.
TEST(WindowLandXmlPart, AskedOnlyWhenThereIsAChoice) {
  const LandXmlContents two{{"Terreno 1", "Terreno 2"}, {"Eixo 1"}};
  const struct {
    const char* name;
    LandXmlContents contents;
    bool port;
    std::optional<std::vector<int>> answer;
    bool chosen;
    int asked;
    const char* surface;
  } cases[] = {
      {"one of each", {{"Terreno"}, {"Eixo"}}, false, std::nullopt, true, 0, ""},
      {"a list that could not be read", {}, false, std::nullopt, true, 0, ""},
      {"two surfaces, answered", two, true, std::vector<int>{1, 0, 0}, true, 1, "Terreno 2"},
      {"an answer without the check boxes", two, true, std::vector<int>{1}, false, 1, ""},
      {"two surfaces, cancelled", two, true, std::nullopt, false, 1, ""},
      {"two surfaces, nobody to ask", two, false, std::nullopt, false, 0, ""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    Answering port;
    port.answer = c.answer;
    WindowLandXml part;
    // A null port means nobody can be asked, so Choose can succeed only where no question is
    // needed.
    EXPECT_EQ(part.Choose("obra.xml", c.contents, c.port ? &port : nullptr, Language::English),
              c.chosen);
    EXPECT_EQ(port.asked, c.asked);
    EXPECT_EQ(part.Active(), c.chosen);
    if (c.chosen) {
      // Source() is read only for chosen cases; nothing here shows it holds a value when Active()
      // is false.
      EXPECT_EQ(part.Source()->surface, c.surface);
    }
  }
}

TEST(WindowLandXmlPart, ReadsTheChoiceAndPutsItInTheRequest) {
  // The file is written to a scratch directory so ListLandXml and Read work on real bytes; the
  // 1240 given to RisingSquares comes back as the start chainage.
  perfil::testing::ScratchDir dir;
  const fs::path xml = dir.path() / "obra.xml";
  perfil::testing::WriteBytes(
      xml, perfil::testing::LandXmlText(perfil::testing::RisingSquares(2, 1, 1240)));
  Answering port;
  port.answer = std::vector<int>{1, 0, 0};
  WindowLandXml part;
  ASSERT_TRUE(part.Choose(xml, ListLandXml(xml), &port, Language::Portuguese));
  RunOptions options;
  options.stationInterval = "20";
  options.spiralTolerance = "0.001";
  const WindowLandXml::Look look = part.Read(options, Capacities{1000, 1000});
  EXPECT_GT(look.triangles, 0);
  EXPECT_EQ(look.startChainage, "1240");
  EXPECT_EQ(part.Source()->alignment, "Eixo 1") << "the only alignment, named as read";

  RunRequest request;
  request.mode = RunMode::Sections;
  part.AddTo(request);
  EXPECT_EQ(request.terrain.landxml, xml);
  EXPECT_EQ(request.terrain.surface, "Terreno 2");
  // Although the file carries a start chainage, the request takes the one from the form's field.
  EXPECT_FALSE(request.terrain.chainageFromLandXml) << "the field's start chainage wins";
  // The drawing sits beside the XML and is named from its stem, the chosen surface and "secoes"
  // for the Sections mode.
  EXPECT_EQ(request.drawing, dir.path() / "obra-Terreno 2-secoes.dxf");

  // Settings are kept only when the exchange directory is the XML's own; a part with no LandXML
  // chosen keeps them anywhere.
  EXPECT_TRUE(part.KeepsSettings(ExchangeDir{dir.path()}));
  EXPECT_FALSE(part.KeepsSettings(ExchangeDir{dir.path() / "varelo"}));
  EXPECT_TRUE(WindowLandXml().KeepsSettings(ExchangeDir{dir.path() / "varelo"}))
      << "on dtm.tri the settings are always kept";
}

}  // namespace
}  // namespace perfil::app
