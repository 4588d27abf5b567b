// What the user reads besides the window's captions, in each of the three
// languages: the history, the fields' tips, the buttons' mnemonics, the
// manual F1 opens, the table's header and the printed sheets' labels.
#include <gtest/gtest.h>

#include <array>
#include <string_view>

#include <filesystem>
#include <set>
#include <string>

#include "app/field_meanings.h"
#include "app/help_manual.h"
#include "app/history_document.h"
#include "app/mnemonics.h"
#include "app/picture_actions.h"
#include "model_fixture.h"
#include "picture/sheet_plan.h"
#include "support/test_support.h"
#include "words/language.h"
#include "words/sheet_words.h"
#include "words/table_words.h"

namespace perfil::app {
namespace {

using C = ControlId;
using testing::ModelFixture;

// Each language's history is checked for its three headings, a sentence only it writes, the
// version, and that it starts with "<html>".
TEST(LanguageWordsTest, HistoryInEachLanguageInTheUsersWords) {
  const struct {
    Language language;
    const char* headings[3];
    const char* word;  // a sentence only that language writes
  } rows[] = {
      {Language::Portuguese, {"DATA", "VERSÃO", "ALTERAÇÕES"}, "Os campos aceitam a vírgula decimal"},
      {Language::Spanish, {"FECHA", "VERSIÓN", "CAMBIOS"}, "Los campos aceptan la coma decimal"},
      {Language::English, {"DATE", "VERSION", "CHANGES"}, "Fields take a decimal comma"},
  };
  for (const auto& row : rows) {
    const std::string html = HistoryDocumentHtml(row.language);
    for (const char* heading : row.headings) EXPECT_NE(html.find(heading), std::string::npos) << heading;
    EXPECT_NE(html.find(row.word), std::string::npos) << row.word;
    EXPECT_NE(html.find("1.0.0.0"), std::string::npos);
    EXPECT_EQ(html.rfind("<html>", 0), 0u);
    // One language per document, and no developers' words.
    for (const auto& other : rows) {
      if (other.language != row.language) {
        EXPECT_EQ(html.find(other.word), std::string::npos) << other.word;
      }
    }
    // Words for developers and "<div" markup are absent from every document.
    for (const char* jargon : {"atômica", "atómica", "atomic", "<div"}) {
      EXPECT_EQ(html.find(jargon), std::string::npos) << jargon;
    }
  }
}

TEST(LanguageWordsTest, EveryOptionFieldHasAMeaningInEachLanguage) {
  int fields = 0;
  // Exactly the controls of kind Edit, Combo, Check or RadioGroup have a meaning; each meaning is
  // a dictionary entry whose Spanish and English differ from it.
  for (const ControlDesign& row : ControlTable()) {
    const std::string_view meaning = FieldMeaning(row.id);
    const bool isField = row.kind == ControlKind::Edit || row.kind == ControlKind::Combo ||
                         row.kind == ControlKind::Check || row.kind == ControlKind::RadioGroup;
    EXPECT_EQ(!meaning.empty(), isField) << row.name;
    if (meaning.empty()) continue;
    ++fields;
    EXPECT_TRUE(HasEntry(meaning)) << meaning;
    EXPECT_NE(TranslateText(meaning, Language::Spanish), meaning);
    EXPECT_NE(TranslateText(meaning, Language::English), meaning);
  }
  // At least 30 fields, so the table cannot be silently emptied.
  EXPECT_GE(fields, 30);
  // Lengths say their unit in every language.
  for (const Language language : kLanguages) {
    const std::string tip = TranslateText(FieldMeaning(C::Edit3), language);
    // Portuguese and Spanish write "metros", English "metres".
    EXPECT_TRUE(tip.find("metros") != std::string::npos || tip.find("metres") != std::string::npos)
        << tip;
  }
}

// The tip of a usable field says what it means and what it takes; a refused
// text's tip says why, and the tips follow the language.
TEST(LanguageWordsTest, FieldTipsFollowTheLanguage) {
  ModelFixture f;
  WindowModel& m = f.Start(StartMode::Sections);
  // The default Portuguese tip gives its example with a decimal comma; the English one writes
  // "2.5".
  EXPECT_EQ(m.State(C::Edit3).hint,
            "Distância entre os pontos de cada seção, em metros.\nDigite um número, por exemplo 2,5.");
  m.SetLanguage(Language::English);
  EXPECT_EQ(m.State(C::Edit3).hint,
            "Distance between the points of each section, in metres.\nEnter a number, for example "
            "2.5.");
  // The sizes are listed as TextSizeListForUser writes them in English, decimal point and " mm"
  // included.
  EXPECT_EQ(m.State(C::cbb).hint,
            "Height of the texts on paper, in millimetres.\nSizes: 1 mm, 1.5 mm, 2 mm, 2.5 mm, 3 mm, "
            "3.5 mm, 4 mm, 4.5 mm, 5 mm, 6 mm, 7 mm, 8 mm, 9 mm, 10 mm.");
  m.SetLanguage(Language::Spanish);
  EXPECT_NE(m.State(C::cbb).hint.find("1,5 mm"), std::string::npos) << m.State(C::cbb).hint;
  // After a refused text the tip no longer gives the field's meaning.
  m.TextEdited(C::Edit3, "x");
  EXPECT_TRUE(m.State(C::Edit3).invalid);
  EXPECT_EQ(m.State(C::Edit3).hint.find("Distancia entre los puntos"), std::string::npos);
}

TEST(LanguageWordsTest, ButtonMnemonicsAreDistinctInEachLanguage) {
  for (const Language language : kLanguages) {
    std::set<char> letters;
    // For each language the four buttons' marked captions begin with "&", and their first letters
    // differ regardless of case.
    for (const C id : {C::Button1, C::Button2, C::Button3, C::dxButton1}) {
      ASSERT_TRUE(HasMnemonic(id));
      const std::string marked = WithMnemonic(Caption(id, WindowLayout::Profile, language));
      ASSERT_EQ(marked.front(), '&');
      EXPECT_TRUE(letters.insert(static_cast<char>(std::tolower(static_cast<unsigned char>(marked[1]))))
                      .second)
          << marked;
    }
  }
  EXPECT_FALSE(HasMnemonic(C::Edit1));
  // WithMnemonic puts "&" before the first character and doubles any "&" already in the caption.
  EXPECT_EQ(WithMnemonic("A&B"), "&A&&B");
}

TEST(LanguageWordsTest, EveryTopicHasItsPlaceInEachManualPage) {
  // The manual pages are read from packaging/help in the source tree.
  const std::filesystem::path help = std::filesystem::path(PERFIL_SOURCE_DIR) / "packaging" / "help";
  for (const Language language : kLanguages) {
    const auto page = FindManual(language, {help});
    ASSERT_TRUE(page.has_value()) << ManualFileName(language);
    const std::string html = perfil::testing::ReadBytes(*page);
    std::set<std::string> topics;
    // The topics gathered from every control must each appear as an id in each language's page.
    for (const ControlDesign& row : ControlTable()) topics.insert(std::string(HelpTopic(row.id)));
    EXPECT_GE(topics.size(), 10u);
    for (const std::string& topic : topics) {
      EXPECT_NE(html.find("id=\"" + topic + "\""), std::string::npos)
          << ManualFileName(language) << " #" << topic;
    }
  }
  // Edit4 shares Edit3's topic, and the window's own topic is "janela".
  EXPECT_EQ(HelpTopic(C::Edit4), "Edit3");
  EXPECT_EQ(HelpTopic(C::Window), "janela");
  // A folder without the page finds no manual.
  EXPECT_FALSE(FindManual(Language::English, {help / "nowhere"}).has_value());
}

// Without the family's help file, F1 opens our own manual in the window's
// language at the field's topic; with nothing installed, the message names
// the file looked for, as before.
TEST(LanguageWordsTest, F1OpensTheManualWhereTheFamilysHelpIsMissing) {
  ModelFixture f;
  WindowModel& m = f.Start(StartMode::Sections);
  // The family's help viewer is missing and the manual is installed, so F1 opens the manual
  // without a message.
  f.ports.helpViewerFound = false;
  f.ports.manualInstalled = true;
  m.SetLanguage(Language::Spanish);
  m.HelpRequested(C::Edit5);
  ASSERT_EQ(f.ports.manualCalls.size(), 1u);
  EXPECT_EQ(f.ports.manualCalls[0].first, Language::Spanish);
  // Edit5 also opens at the "Edit3" topic, in the window's language.
  EXPECT_EQ(f.ports.manualCalls[0].second, "Edit3");
  EXPECT_TRUE(f.ports.messages.empty());
  f.ports.manualInstalled = false;
  // F1 with no control opens at "janela"; with no manual installed, one message follows.
  m.HelpRequested();
  EXPECT_EQ(f.ports.manualCalls.back().second, "janela");
  ASSERT_EQ(f.ports.messages.size(), 1u);
  // The family's file, when it is there, still comes first.
  f.ports.helpViewerFound = true;
  // With the family's viewer found, the manual is not opened again: its calls stay at two.
  m.HelpRequested(C::eh);
  EXPECT_EQ(f.ports.manualCalls.size(), 2u);
}

TEST(LanguageWordsTest, TableHeaderInEachLanguage) {
  EXPECT_EQ(TableHeaderFor(Language::Portuguese).profile[1], "estaqueamento");
  EXPECT_EQ(TableHeaderFor(Language::Spanish).profile[1], "progresiva");
  EXPECT_EQ(TableHeaderFor(Language::English).profile[6], "type");
  EXPECT_EQ(TableHeaderFor(Language::English).sections[1], "offset");
  // An index outside 0 to 2, such as 7, gives the Portuguese names.
  EXPECT_EQ(TableHeaderForIndex(7).profile[0], "rotulo");
  // The Portuguese header is the one the table always had.
  EXPECT_EQ(TableHeaderFor(Language::Portuguese).profile, TableHeader{}.profile);
  EXPECT_EQ(TableHeaderFor(Language::Portuguese).sections, TableHeader{}.sections);
  EXPECT_EQ(TableHeaderFor(Language::Portuguese).volumes, TableHeader{}.volumes);
}

TEST(LanguageWordsTest, VolumeTableHeaderInEachLanguage) {
  using Names = std::array<std::string_view, 9>;
  EXPECT_EQ(TableHeaderFor(Language::English).volumes,
            (Names{"station", "chainage", "cut_area", "fill_area", "cut_volume", "fill_volume",
                   "running_cut", "running_fill", "mass_ordinate"}));
  EXPECT_EQ(TableHeaderFor(Language::Spanish).volumes,
            (Names{"estaca", "progresiva", "area_corte", "area_relleno", "volumen_corte",
                   "volumen_relleno", "corte_acumulado", "relleno_acumulado", "ordenada_masa"}));
}

// `count` empty sheets, ready for NumberSheets to label.
SheetLayout SheetsOf(int count) {
  SheetLayout layout;
  layout.sheets.resize(static_cast<std::size_t>(count));
  return layout;
}

TEST(LanguageWordsTest, SheetLabelsInTheLanguageAndTheChosenRange) {
  const struct {
    Language language;
    const char* third;
  } rows[] = {{Language::Portuguese, "Folha 3/5"},
              {Language::Spanish, "Hoja 3/5"},
              {Language::English, "Sheet 3/5"}};
  for (const auto& row : rows) {
    SheetLayout layout = SheetsOf(5);
    NumberSheets(layout,
                 SheetWordsOf([&](std::string_view t) { return TranslateText(t, row.language); }));
    EXPECT_EQ(layout.sheets[2].label, row.third);
  }
  const struct {
    int from, to;
    std::vector<std::string> kept;
  } ranges[] = {
      {0, 0, {"Folha 1/5", "Folha 2/5", "Folha 3/5", "Folha 4/5", "Folha 5/5"}},
      {2, 3, {"Folha 2/5", "Folha 3/5"}},
      {4, 9, {"Folha 4/5", "Folha 5/5"}},
      {5, 5, {"Folha 5/5"}},
      {7, 9, {"Folha 5/5"}},
      {3, 1, {"Folha 3/5"}},
  };
  for (const auto& range : ranges) {
    SheetLayout layout = SheetsOf(5);
    // Default SheetWords give the Portuguese "Folha" labels without any translation.
    NumberSheets(layout, SheetWords{});
    // The rows show KeepSheetRange's rules with 1-based numbers: 0 to 0 keeps all, an end past the
    // last sheet stops at it, a start past it keeps only the last, and a start after the end keeps
    // only the start's sheet.
    KeepSheetRange(layout, range.from, range.to);
    std::vector<std::string> kept;
    for (const Sheet& sheet : layout.sheets) kept.push_back(sheet.label);
    EXPECT_EQ(kept, range.kept) << range.from << "-" << range.to;
  }
}

}  // namespace
}  // namespace perfil::app
