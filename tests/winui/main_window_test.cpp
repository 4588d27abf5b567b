// The Windows window as a view of the model: every control shows the model's
// state, in both layouts and the three languages, and the user's actions
// reach the model.
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "app/mnemonics.h"
#include "app/option_controls.h"
#include "winui/wide_text.h"
#include "winui_test_support.h"
#include "words/language.h"

namespace perfil::winui::testing {
namespace {

using app::ControlId;
using app::ControlKind;
using app::StartMode;
using app::WindowLayout;

struct LayoutLanguage {
  WindowLayout layout;
  Language language;
};

// Builds the suffix that gtest shows for an instance, for example Section with Spanish gives
// "SectionsSpanish" and Profile with English gives "ProfileEnglish". It indexes the table by the
// enum's integer value, so the table must list the languages in enum order.
std::string Name(const LayoutLanguage& p) {
  const char* languages[] = {"Portuguese", "Spanish", "English"};
  return std::string(p.layout == WindowLayout::Section ? "Sections" : "Profile") +
         languages[static_cast<int>(p.language)];
}

// Each instance starts one window in the layout and language of its parameter, and the four checks
// below all run against that same window.
class LayoutLanguageTest : public ::testing::TestWithParam<LayoutLanguage> {
 protected:
  // The terrain and the language digit are written before Start, so the window opens with them.
  // The language digit follows the enum's order, the same order Name's table uses. The assertion
  // stops the test at once if the program closed while starting.
  void SetUp() override {
    f.WriteTerrain(2);
    f.WriteLanguage(static_cast<char>('0' + static_cast<int>(GetParam().language)));
    f.Start(GetParam().layout == WindowLayout::Section ? StartMode::Sections : StartMode::Normal);
    ASSERT_FALSE(f.Closed());
  }
  void ExpectEveryControlShowsTheModelsState();
  void ExpectCaptionsTranslatedWhereTheDictionaryHasThem();
  void ExpectNoControlOverlapsAnother();
  void ExpectEveryCaptionFits();
  WindowFixture f;
};

// One window per layout and language: the binding, the translations and the
// geometry are checked on the same window.
TEST_P(LayoutLanguageTest, ShowsTheModelTranslatedWholeWithoutOverlap) {
  // Adds the parameter's name to every failure reported by the helper methods, which have no trace
  // of their own.
  SCOPED_TRACE(Name(GetParam()));
  ExpectEveryControlShowsTheModelsState();
  ExpectCaptionsTranslatedWhereTheDictionaryHasThem();
  ExpectNoControlOverlapsAnother();
  ExpectEveryCaptionFits();
}

void LayoutLanguageTest::ExpectEveryControlShowsTheModelsState() {
  const app::WindowModel& model = f.program->Model();
  // These are assertions rather than expectations, so that if setup did not reach the requested
  // layout and language, the per-control comparisons below are not run against the wrong window.
  ASSERT_EQ(model.Layout(), GetParam().layout);
  ASSERT_EQ(model.CurrentLanguage(), GetParam().language);
  EXPECT_EQ(WindowTextUtf8(f.program->Window().Handle()), model.Title());
  for (const app::ControlDesign& row : app::ControlTable()) {
    // The window row is skipped here because its text, the title, is compared separately just
    // above.
    if (row.kind == ControlKind::Window) continue;
    const app::ControlState& state = model.State(row.id);
    // Names the row in any failure, so that a mismatch points to the control and not only to the
    // loop.
    SCOPED_TRACE(std::string(row.name));
    EXPECT_EQ(f.Visible(row.id), state.visible);
    // Before a run, the layout alone decides what is shown (on dtm.tri: no
    // LandXML row).
    EXPECT_EQ(state.visible, row.id != ControlId::pb1 && app::ShownIn(row.id, GetParam().layout) &&
                                 !app::LandXmlOnly(row.id));
    EXPECT_EQ(f.Enabled(row.id), state.enabled);
    // Progress rows have no caption, so their text is not compared.
    if (row.kind != ControlKind::Progress) {
      // The buttons show their mnemonic's mark; the model keeps the caption.
      EXPECT_EQ(f.Text(row.id), app::HasMnemonic(row.id) ? app::WithMnemonic(state.text) : state.text);
    }
    // Only check boxes and radio items have a checked state, so the check mark is compared only
    // for those kinds.
    if (row.kind == ControlKind::Check || row.kind == ControlKind::RadioItem) {
      EXPECT_EQ(f.Checked(row.id), state.checked);
    }
  }
}

void LayoutLanguageTest::ExpectCaptionsTranslatedWhereTheDictionaryHasThem() {
  const Language language = GetParam().language;
  // Each pair holds a control and its Portuguese source text. TranslateText produces the expected
  // caption for the current language, so these checks follow the dictionary. The fixed Spanish
  // texts below are checked independently of it.
  for (const auto& [id, portuguese] : std::vector<std::pair<ControlId, const char*>>{
           {ControlId::Button1, "Calcular"}, {ControlId::Button2, "Sair"},
           {ControlId::Label1, "Horizontal:"}, {ControlId::GroupBox1, "Escalas: 1/"},
           {ControlId::Label13, "do Texto"}}) {
    const std::string caption = TranslateText(portuguese, language);
    EXPECT_EQ(f.Text(id), app::HasMnemonic(id) ? app::WithMnemonic(caption) : caption) << portuguese;
  }
  if (language == Language::Spanish) {
    EXPECT_EQ(f.Text(ControlId::Button2), "&Salir");
    EXPECT_EQ(f.Text(ControlId::Label1), "Horizontal");
  }
  if (language == Language::English) {
    // Rules out English captions quietly falling back to the Portuguese ones.
    EXPECT_NE(f.Text(ControlId::Button2), "&Sair") << "English has its own texts";
  }
  if (GetParam().layout == WindowLayout::Section) {
    // interpItem0 appears only in the Section layout, so its caption is checked only there.
    EXPECT_EQ(f.Text(ControlId::interpItem0), TranslateText("Distância", language));
  }
}

// Every control shown lies clear of every other one, except within the
// group that holds it, and inside the window.
void LayoutLanguageTest::ExpectNoControlOverlapsAnother() {
  // Collects the visible controls with their rectangles in screen coordinates, which is what
  // GetWindowRect returns. This lets controls with different parents be compared with each other.
  std::vector<std::pair<ControlId, RECT>> shown;
  for (const app::ControlDesign& row : app::ControlTable()) {
    if (row.kind != ControlKind::Window && f.Visible(row.id)) {
      RECT rect{};
      GetWindowRect(f.Control(row.id), &rect);
      shown.emplace_back(row.id, rect);
    }
  }
  const auto holds = [](ControlId outer, ControlId inner) {
    // Climbs the parent chain of inner until it reaches ControlId::Window. The loop relies on
    // every chain in the design table ending at Window.
    for (ControlId p = app::Design(inner).parent; p != ControlId::Window; p = app::Design(p).parent) {
      if (p == outer) return true;
    }
    return false;
  };
  // Visits each unordered pair once by starting j after i. With 30 controls shown, that makes
  // 30·29/2 = 435 pairs.
  for (std::size_t i = 0; i < shown.size(); ++i) {
    for (std::size_t j = i + 1; j < shown.size(); ++j) {
      const auto [a, ra] = shown[i];
      const auto [b, rb] = shown[j];
      // A group and the controls it holds, at any depth, are meant to overlap, so such pairs are
      // skipped.
      if (holds(a, b) || holds(b, a)) continue;
      RECT common{};
      // IntersectRect returns zero for an empty intersection. Rectangles that only share an edge
      // do not count as overlapping, because the right and bottom edges are exclusive.
      EXPECT_FALSE(IntersectRect(&common, &ra, &rb))
          << app::ControlName(a) << " overlaps " << app::ControlName(b);
    }
  }
  RECT client{};
  GetClientRect(f.program->Window().Handle(), &client);
  // Converting the client origin to screen coordinates and subtracting it turns each control's
  // screen rectangle into a client-relative one. Only the right and bottom edges are then compared
  // with the client size.
  POINT origin{0, 0};
  ClientToScreen(f.program->Window().Handle(), &origin);
  for (const auto& [id, rect] : shown) {
    EXPECT_LE(rect.right - origin.x, client.right) << app::ControlName(id) << " leaves the window";
    EXPECT_LE(rect.bottom - origin.y, client.bottom) << app::ControlName(id) << " leaves the window";
  }
}

// Each caption shown is whole: its text, measured in the control's own font,
// and the control's frame or box fit the control's real width.
void LayoutLanguageTest::ExpectEveryCaptionFits() {
  // The window's DC serves only as a surface for measuring text. Each control's font is selected
  // into it in turn, and the DC is released after the loop.
  HDC dc = GetDC(f.program->Window().Handle());
  for (const app::ControlDesign& row : app::ControlTable()) {
    // Rows without a designed caption, and hidden controls, are not measured.
    if (row.kind == ControlKind::Window || row.caption.empty() || !f.Visible(row.id)) continue;
    HWND control = f.Control(row.id);
    const std::wstring text = WideFromUtf8(f.Text(row.id));
    // Measures the text in the font that the control itself reports. The old object is selected
    // back before the next control, so the DC is left as it was found.
    HGDIOBJ old = SelectObject(dc, reinterpret_cast<HGDIOBJ>(SendMessageW(control, WM_GETFONT, 0, 0)));
    SIZE size{};
    GetTextExtentPoint32W(dc, text.c_str(), static_cast<int>(text.size()), &size);
    SelectObject(dc, old);
    // The allowance added to the text width depends on the kind: the system check-box width plus 3
    // for check boxes and radio items, 16 for group frames, 6 for buttons, and none for other
    // kinds.
    int chrome = 0;
    if (row.kind == ControlKind::Check || row.kind == ControlKind::RadioItem) {
      chrome = GetSystemMetrics(SM_CXMENUCHECK) + 3;
    } else if (row.kind == ControlKind::Group || row.kind == ControlKind::RadioGroup) {
      chrome = 16;
    } else if (row.kind == ControlKind::Button) {
      chrome = 6;
    }
    RECT rect{};
    // The client rectangle's left edge is 0, so right is the control's inner width.
    GetClientRect(control, &rect);
    EXPECT_LE(size.cx + chrome, rect.right) << app::ControlName(row.id) << " cuts \""
                                            << f.Text(row.id) << "\"";
  }
  ReleaseDC(f.program->Window().Handle(), dc);
}

// Runs the fixture for all six combinations of the two layouts and three languages, and names each
// instance with Name.
INSTANTIATE_TEST_SUITE_P(
    Windows, LayoutLanguageTest,
    ::testing::Values(LayoutLanguage{WindowLayout::Profile, Language::Portuguese},
                      LayoutLanguage{WindowLayout::Profile, Language::Spanish},
                      LayoutLanguage{WindowLayout::Profile, Language::English},
                      LayoutLanguage{WindowLayout::Section, Language::Portuguese},
                      LayoutLanguage{WindowLayout::Section, Language::Spanish},
                      LayoutLanguage{WindowLayout::Section, Language::English}),
    [](const auto& test) { return Name(test.param); });

TEST(MainWindowTest, LanguageChangedWhileOpenReachesEveryCaption) {
  WindowFixture f;
  f.WriteTerrain(2);
  f.Start();
  // The assertion confirms the Portuguese start. Switching the model's language while the window
  // is open must relabel the existing controls, group items included, and switching back must
  // restore them.
  ASSERT_EQ(f.Text(ControlId::Button2), "&Sair");
  f.program->Model().SetLanguage(Language::Spanish);
  EXPECT_EQ(f.Text(ControlId::Button2), "&Salir");
  EXPECT_EQ(f.Text(ControlId::gb3Cor1), "Color");
  EXPECT_EQ(f.Text(ControlId::rg3Item1), "Mantener Cota Actual");
  f.program->Model().SetLanguage(Language::Portuguese);
  EXPECT_EQ(f.Text(ControlId::Button2), "&Sair");
}

// The size list as the window's language writes it, read from the combo box
// itself; a size chosen from it reaches the settings file by its own name.
TEST(MainWindowTest, SizeListInTheLanguageSavesTheSizesName) {
  WindowFixture f;
  f.WriteTerrain(2);
  f.WriteLanguage('1');
  f.Start();
  HWND combo = f.Control(ControlId::cbb);
  // Reads an item's text straight from the combo box, so the check covers what the list actually
  // holds rather than the model's copy.
  const auto item = [combo](int index) {
    wchar_t text[64] = {};
    SendMessageW(combo, CB_GETLBTEXT, static_cast<WPARAM>(index), reinterpret_cast<LPARAM>(text));
    return Utf8FromWide(text);
  };
  // Language '1' is Spanish, so the list uses decimal commas. Of the 14 items, index 1 is "1,5 mm"
  // and index 13 is "10 mm", and "2 mm" is selected at start.
  ASSERT_EQ(SendMessageW(combo, CB_GETCOUNT, 0, 0), 14);
  EXPECT_EQ(item(1), "1,5 mm");
  EXPECT_EQ(item(13), "10 mm");
  EXPECT_EQ(f.Text(ControlId::cbb), "2 mm");
  f.program->Model().SetLanguage(Language::English);
  EXPECT_EQ(item(1), "1.5 mm");
  f.program->Model().SetLanguage(Language::Spanish);
  // Index 3 is "2,5 mm" in Spanish. The settings file must then contain "2_5mm", a name that does
  // not depend on the language's decimal separator.
  f.Choose(ControlId::cbb, 3);
  EXPECT_EQ(f.Text(ControlId::cbb), "2,5 mm");
  f.Click(ControlId::Button1);
  ASSERT_TRUE(f.Closed());
  const std::string settings = perfil::testing::ReadBytes(f.Exchange().SettingsFile());
  EXPECT_NE(settings.find("\r\n2_5mm\r\n"), std::string::npos) << settings;
}

// Each field's tip is the model's hint in the window's language, read back
// from the tooltip control: on the field, on a combo box's edit (where the
// mouse is) and on a group's items; a refused text's tip says why.
TEST(MainWindowTest, FieldTipsShowTheModelsHintInTheLanguage) {
  WindowFixture f;
  f.WriteTerrain(2);
  f.WriteLanguage('1');
  f.Start(app::StartMode::Sections);
  const app::WindowModel& model = f.program->Model();
  const FieldTips& tips = f.program->Window().Tips();
  int fields = 0;
  for (const app::ControlDesign& row : app::ControlTable()) {
    const std::string& hint = model.State(row.id).hint;
    // Radio items are skipped here because their tip is their group's hint, which is checked
    // separately for interpItem0.
    if (hint.empty() || row.kind == ControlKind::RadioItem) continue;
    ++fields;
    EXPECT_EQ(tips.Text(f.Control(row.id)), hint) << row.name;
  }
  EXPECT_GE(fields, 20);
  // The tip must also sit on the combo box's first child window, the edit part.
  EXPECT_EQ(tips.Text(GetWindow(f.Control(ControlId::cbb), GW_CHILD)), model.State(ControlId::cbb).hint);
  EXPECT_NE(model.State(ControlId::cbb).hint.find("1,5 mm"), std::string::npos);
  EXPECT_EQ(tips.Text(f.Control(ControlId::interpItem0)), model.State(ControlId::interp).hint);
  // rfind with position 0 tests whether the tip starts with the Spanish description.
  EXPECT_EQ(tips.Text(f.Control(ControlId::Edit3)).rfind("Distancia entre los puntos", 0), 0u)
      << tips.Text(f.Control(ControlId::Edit3));

  // Typing "x" marks the field invalid. The tip then follows the model's new hint, which no longer
  // contains the usual description.
  f.Type(ControlId::Edit3, "x");
  EXPECT_TRUE(model.State(ControlId::Edit3).invalid);
  EXPECT_EQ(tips.Text(f.Control(ControlId::Edit3)), model.State(ControlId::Edit3).hint);
  EXPECT_EQ(tips.Text(f.Control(ControlId::Edit3)).find("Distancia entre los puntos"), std::string::npos);
}

TEST(MainWindowTest, BadNumberIsReportedAndTheWindowStaysReady) {
  WindowFixture f;
  f.WriteTerrain(2);
  f.Start();
  // "abc" must produce exactly one message that names the field by its visible caption. The window
  // then stays open with Button1 shown and pb1 hidden. A valid "2" then lets the same click close
  // the window.
  f.Type(ControlId::Edit7, "abc");
  f.Click(ControlId::Button1);
  ASSERT_FALSE(f.Closed());
  ASSERT_EQ(f.messages.texts.size(), 1u);
  // The field is named by its caption, as the user sees it.
  EXPECT_NE(f.messages.texts[0].find(f.Text(ControlId::box3Label1)), std::string::npos)
      << f.messages.texts[0];
  EXPECT_TRUE(f.Visible(ControlId::Button1));
  EXPECT_FALSE(f.Visible(ControlId::pb1));

  f.Type(ControlId::Edit7, "2");
  f.Click(ControlId::Button1);
  EXPECT_TRUE(f.Closed());
  EXPECT_EQ(f.Status(), "1");
}

TEST(MainWindowTest, DecimalCommaShowsAsPoint) {
  WindowFixture f;
  f.WriteTerrain(2);
  f.Start();
  // The comma the user types is shown as a point, and the collected option carries the point form
  // too.
  f.Type(ControlId::Edit7, "0,5");
  EXPECT_EQ(f.Text(ControlId::Edit7), "0.5");
  EXPECT_EQ(f.program->Model().CollectOptions().profileGridElevStep, "0.5");
}

TEST(MainWindowTest, HorizontalScaleSetsVertical) {
  WindowFixture f;
  f.WriteTerrain(2);
  f.Start();
  // index looks an item up by its text. If the text is missing, it records a failure and returns 0
  // so the test can go on.
  const auto& items = f.program->Model().State(ControlId::eh).items;
  const auto index = [&](const char* text) {
    for (std::size_t i = 0; i < items.size(); ++i) {
      if (items[i] == text) return static_cast<int>(i);
    }
    ADD_FAILURE() << text << " is not in the list";
    return 0;
  };
  // Each expected value in the second box is a tenth of the one chosen or typed: 1000 gives 100,
  // 100000 gives 10000, and 250 gives 25.
  f.Choose(ControlId::eh, index("1000"));
  EXPECT_EQ(f.Text(ControlId::eh), "1000");
  EXPECT_EQ(f.Text(ControlId::ev), "100");
  f.Choose(ControlId::eh, index("100000"));
  EXPECT_EQ(f.Text(ControlId::ev), "10000");
  f.Type(ControlId::eh, "250");
  EXPECT_EQ(f.Text(ControlId::ev), "25");
  // Typing never raises a box in the middle of it.
  f.Type(ControlId::eh, "");
  f.Type(ControlId::eh, "1");
  EXPECT_TRUE(f.messages.texts.empty());
}

TEST(MainWindowTest, ChoiceRulesWithoutTriangles) {
  WindowFixture f;
  f.WriteTerrain(0);
  f.Start();
  // With this terrain, both clicks are refused: the previously checked items stay checked.
  f.Click(ControlId::interpItem1);
  EXPECT_TRUE(f.Checked(ControlId::interpItem0));
  EXPECT_FALSE(f.Checked(ControlId::interpItem1));
  f.Click(ControlId::rg3Item0);
  EXPECT_TRUE(f.Checked(ControlId::rg3Item1));
  EXPECT_FALSE(f.Checked(ControlId::rg3Item0));
}

TEST(MainWindowTest, ChoiceRulesWithTriangles) {
  WindowFixture f;
  f.WriteTerrain(2);
  f.Start();
  // Here both choices are accepted, and choosing interpItem1 disables Edit3 until interpItem0 is
  // chosen again.
  f.Click(ControlId::interpItem1);
  EXPECT_TRUE(f.Checked(ControlId::interpItem1));
  EXPECT_FALSE(f.Checked(ControlId::interpItem0));
  EXPECT_FALSE(f.Enabled(ControlId::Edit3));
  f.Click(ControlId::interpItem0);
  EXPECT_TRUE(f.Enabled(ControlId::Edit3));
  f.Click(ControlId::rg3Item0);
  EXPECT_TRUE(f.Checked(ControlId::rg3Item0));
  EXPECT_FALSE(f.Checked(ControlId::rg3Item1));
}

TEST(MainWindowTest, CheckBoxesReachTheOptions) {
  WindowFixture f;
  f.WriteTerrain(2);
  f.Start();
  // cb4 starts unchecked, and clicking it turns drawStationGaps on. cb1 starts checked, so the
  // click clears drawStations.
  ASSERT_FALSE(f.Checked(ControlId::cb4));
  f.Click(ControlId::cb4);
  EXPECT_TRUE(f.Checked(ControlId::cb4));
  EXPECT_TRUE(f.program->Model().CollectOptions().drawStationGaps);
  f.Click(ControlId::cb1);
  EXPECT_FALSE(f.Checked(ControlId::cb1));
  EXPECT_FALSE(f.program->Model().CollectOptions().drawStations);
}

TEST(MainWindowTest, SectionModeSetsUpTheSectionLayout) {
  WindowFixture f;
  f.WriteTerrain(0);
  f.Start(StartMode::Sections);
  // No language is written in this test, so the Portuguese captions are the ones expected.
  EXPECT_EQ(f.Text(ControlId::Label4), "Interpolação de Seções Transversais");
  EXPECT_EQ(f.Text(ControlId::interpItem0), "Distância");
  EXPECT_TRUE(f.Checked(ControlId::interpItem0));
  EXPECT_EQ(f.Text(ControlId::Label3), "Tamanho");
  EXPECT_EQ(f.Text(ControlId::Label13), "do Texto");
  EXPECT_EQ(f.program->Model().Layout(), app::WindowLayout::Section);
}

// The terrain reader's retries (about 4.5 s for a missing file) go on on the
// run's thread: the window goes on handling its messages, with the bar in
// place of "Calcular", and is ready again after the failure.
int g_ticks = 0;
// These flags are set with a logical or, so a single tick that sees the bar shown, or the button
// hidden, is enough.
bool g_barShownDuringRun = false;
bool g_buttonHiddenDuringRun = false;
HWND g_bar = nullptr;
HWND g_button = nullptr;

// A thread timer with a callback runs only when this thread's message loop dispatches WM_TIMER.
// Each tick therefore shows that messages were being handled during the click.
void CALLBACK Tick(HWND, UINT, UINT_PTR, DWORD) {
  ++g_ticks;
  g_barShownDuringRun = g_barShownDuringRun || IsWindowVisible(g_bar);
  g_buttonHiddenDuringRun = g_buttonHiddenDuringRun || !IsWindowVisible(g_button);
}

TEST(MainWindowTest, WindowKeepsHandlingMessagesDuringTheReadersRetries) {
  WindowFixture f;
  // No terrain file is written, so the reader keeps retrying with real pauses before it fails.
  f.Start(StartMode::Normal, /*realSleeper=*/true);
  ASSERT_FALSE(f.Closed());
  g_ticks = 0;
  g_bar = f.Control(ControlId::pb1);
  g_button = f.Control(ControlId::Button1);
  // With a 100 ms period and more than 4000 ms of waiting, up to about 40 ticks are possible. The
  // expectation of at least 20 leaves room for scheduling delays.
  const UINT_PTR timer = SetTimer(nullptr, 0, 100, &Tick);
  const ULONGLONG started = GetTickCount64();
  f.Click(ControlId::Button1);
  const ULONGLONG took = GetTickCount64() - started;
  KillTimer(nullptr, timer);

  EXPECT_GE(took, 4000u) << "the reader's pauses are real here";
  EXPECT_GE(g_ticks, 20) << "timers ran while the reader waited";
  EXPECT_TRUE(g_barShownDuringRun);
  EXPECT_TRUE(g_buttonHiddenDuringRun);
  ASSERT_FALSE(f.Closed());
  // The failure is reported once, and afterwards the button is back in place of the bar.
  EXPECT_EQ(f.messages.texts.size(), 1u);
  EXPECT_TRUE(f.Visible(ControlId::Button1));
  EXPECT_FALSE(f.Visible(ControlId::pb1));
}

}  // namespace
}  // namespace perfil::winui::testing
