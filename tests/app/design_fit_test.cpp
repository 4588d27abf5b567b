#include "app/design_fit.h"

#include <gtest/gtest.h>

#include <string>

#include "app/window_model.h"
#include "words/language.h"

namespace perfil::app {
namespace {

TEST(DesignWidthFactor, OneWhenEveryCaptionFitsTheDesign) {
  EXPECT_EQ(DesignWidthFactor([](ControlId id, std::string_view) { return Design(id).rect.width; }),
            1.0);
  EXPECT_EQ(DesignWidthFactor([](ControlId, std::string_view) { return 1; }), 1.0);
}

// The widest need of any caption decides, rounded up to hundredths, whatever
// its language, and a control of the sections layout alone counts too.
TEST(DesignWidthFactor, TheWidestCaptionOfAnyLanguageDecides) {
  const ControlDesign& exitButton = Design(ControlId::Button2);
  const std::string english = Caption(ControlId::Button2, WindowLayout::Profile, Language::English);
  const auto needed = [&](ControlId id, std::string_view caption) {
    if (id == ControlId::Button2 && caption == english) return 2 * exitButton.rect.width + 1;
    return Design(id).rect.width;
  };
  ASSERT_GE(exitButton.rect.width, 100);
  EXPECT_DOUBLE_EQ(DesignWidthFactor(needed), 2.01);  // just over 2, rounded up

  const ControlDesign& sectionOnly = Design(ControlId::gb4Label2);
  ASSERT_FALSE(ShownIn(sectionOnly.id, WindowLayout::Profile));
  const std::string sectionText = Caption(sectionOnly.id, WindowLayout::Section, Language::Spanish);
  EXPECT_DOUBLE_EQ(DesignWidthFactor([&](ControlId id, std::string_view caption) {
                     if (id == sectionOnly.id && caption == sectionText) return sectionOnly.rect.width * 3 / 2;
                     return Design(id).rect.width;
                   }),
                   1.5);
}

// Both views add the same room around a caption's text.
TEST(CaptionPadding, FramesIndentTheirCaptionButtonsTheirBorder) {
  const struct {
    ControlKind kind;
    int pixels;
  } rows[] = {{ControlKind::Group, 20}, {ControlKind::RadioGroup, 20}, {ControlKind::Button, 10},
              {ControlKind::Label, 1},  {ControlKind::TitleLabel, 1},  {ControlKind::Edit, 1}};
  for (const auto& row : rows) {
    EXPECT_EQ(CaptionPadding(row.kind), row.pixels) << static_cast<int>(row.kind);
  }
}

}  // namespace
}  // namespace perfil::app
