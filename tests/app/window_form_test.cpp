// The form alone: the scale link, the choice rules against the terrain with
// the user's own choices kept for the settings, the bar in place of the
// buttons, and a LandXML source's fields and title.
#include "app/window_form.h"

#include <gtest/gtest.h>

#include <string>

namespace perfil::app {
namespace {

using C = ControlId;

TEST(WindowForm, TheVerticalScaleFollowsOnlyANumber) {
  const struct {
    const char* typed;
    const char* horizontal;  ///< as the field holds it
    const char* vertical;    ///< after the edit (the default "50" when left alone)
    bool invalid;
  } cases[] = {
      {"2000", "2000", "200", false},
      {"500,5", "500.5", "50.05", false},  // the decimal comma held as a point
      {"25e2", "25e2", "250", false},
      {"", "", "50", true},
      {"1/", "1/", "50", true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.typed);
    WindowForm form;
    int notices = 0;
    form.SetListener([&](ControlId) { ++notices; });
    form.Edit(C::eh, c.typed);
    EXPECT_EQ(form.State(C::eh).text, c.horizontal);
    EXPECT_EQ(form.State(C::ev).text, c.vertical);
    EXPECT_EQ(form.State(C::eh).invalid, c.invalid);
    EXPECT_EQ(notices, c.invalid ? 1 : 2);
  }
}

TEST(WindowForm, TheTerrainLimitsTheChoicesAndTheUsersOwnAreSaved) {
  const struct {
    int triangles;
    int chosen;    ///< interp chosen by the user
    int shown;     ///< as the rules allow it
    bool spacing;  ///< the point spacing used
  } cases[] = {
      {0, 1, 0, true},  // no triangles: "Lados Triangulos" cannot be had
      {1, 1, 1, false},
      {1, 0, 0, true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << c.triangles << " triangles, chosen " << c.chosen);
    WindowForm form;
    form.SetTriangles(c.triangles);
    form.Choose(C::interp, c.chosen);
    EXPECT_EQ(form.State(C::interp).selected, c.shown);
    EXPECT_EQ(form.State(C::interpItem1).checked, c.shown == 1);
    EXPECT_EQ(form.State(C::Edit3).enabled, c.spacing);
    EXPECT_EQ(form.Collect().interpMode, c.shown) << "a run gets what is shown";
    EXPECT_EQ(form.Saved(form.Collect()).interpMode, c.chosen) << "the settings keep the choice";
  }
  WindowForm form;
  EXPECT_FALSE(form.Choose(C::eh, 1)) << "no choice of the form";
  EXPECT_TRUE(form.Choose(C::rg3Item0, 7)) << "an item chooses its own index";
  EXPECT_EQ(form.Saved(form.Collect()).reinterpMode, 0);
}

TEST(WindowForm, OptionsShownAreCollectedAsTheyWere) {
  RunOptions options;
  options.profileLayer = "Terreno S\xE3o";  // Windows-1252, shown as UTF-8
  options.hScale = "2500";
  options.vScale = "250";
  options.interpMode = 1;
  options.writeTable = true;
  WindowForm form;
  form.Show(options);
  EXPECT_EQ(form.State(C::Edit1).text, "Terreno São");
  const RunOptions back = form.Collect();
  EXPECT_EQ(back.profileLayer, options.profileLayer);
  EXPECT_EQ(back.hScale, "2500");
  EXPECT_EQ(back.vScale, "250") << "shown without the scale link";
  EXPECT_EQ(back.interpMode, 1) << "shown without the choice rules";
  EXPECT_TRUE(back.writeTable);
}

TEST(WindowForm, TheBarTakesThePlaceOfTheButtons) {
  WindowForm form;
  form.ShowBar(true);
  EXPECT_FALSE(form.State(C::Button1).visible);
  EXPECT_FALSE(form.State(C::Button3).visible);
  EXPECT_TRUE(form.State(C::pb1).visible);
  form.MoveBar(30, 60);
  EXPECT_EQ(form.State(C::pb1).position, 30);
  EXPECT_EQ(form.State(C::pb1).maximum, 60);
  form.SetLayout(WindowLayout::Section);
  EXPECT_TRUE(form.State(C::pb1).visible) << "the layout keeps the bar";
  form.ShowBar(false);
  EXPECT_TRUE(form.State(C::Button1).visible);
  EXPECT_FALSE(form.State(C::pb1).visible);
  EXPECT_EQ(form.State(C::pb1).position, 0);
  EXPECT_EQ(form.State(C::pb1).maximum, 100);
}

TEST(WindowForm, ALandXmlSourceShowsItsFieldsAndLeadsTheTitle) {
  WindowForm form([] { return std::string("9.8.7.6"); });
  EXPECT_EQ(form.Title(), "Perfil Versão 9.8.7.6 - Sistema Varelo");
  EXPECT_FALSE(form.State(C::Edit21).visible);
  form.SetSource("obra.xml (Terreno, Eixo 1)");
  EXPECT_TRUE(form.State(C::Edit21).visible);
  EXPECT_EQ(form.Title(), "obra.xml (Terreno, Eixo 1) - Perfil Versão 9.8.7.6 - Sistema Varelo");
  form.SetLanguage(Language::English);
  EXPECT_EQ(form.Title(), "obra.xml (Terreno, Eixo 1) - Perfil Version 9.8.7.6 - Sistema Varelo");
}

}  // namespace
}  // namespace perfil::app
