/*
 * Drives WindowModel through ModelFixture, which prepares an exchange directory and recording
 * ports (messages, pauses, help calls, closes, histories) and then starts the model in a
 * StartMode. Input reaches the model through TextEdited, ChoiceChanged and CheckChanged. Calcular
 * then checks the fields, writes the settings file and the drawing, and closes with a status.
 * Files read at start-up (family settings and the settings file) must be written before f.Start.
 * The terrain is looked for again on each run, so it may be created between runs. The tests cover
 * defaults, layouts, translations, the scale link, field errors, text sizes, the choice rules,
 * help, history and the start arguments.
 */
#include "app/window_model.h"

#include <gtest/gtest.h>

#include "app/help_router.h"
#include "app/option_controls.h"
#include "app/history_document.h"
#include "model_fixture.h"

namespace perfil::app {
namespace {

namespace fs = std::filesystem;
using perfil::testing::CrLf;
using perfil::testing::DefaultSettingsLines;
using perfil::testing::ReadBytes;
using testing::ModelFixture;
using C = ControlId;

// With nothing written before start, every field shows its built-in default, and the window is
// shown exactly once.
TEST(WindowModel, DefaultsOfTheDesign) {
  ModelFixture f;
  WindowModel& m = f.Start();
  const struct {
    ControlId id;
    const char* text;
  } rows[] = {{C::eh, "500"},    {C::ev, "50"},     {C::cbb, "2 mm"},   {C::Edit3, "5"},
              {C::Edit4, "50"},  {C::Edit5, "50"},  {C::Edit7, "1"},    {C::Edit8, "10"},
              {C::Edit9, "1"},   {C::Edit10, "10"}, {C::Edit1, "Perfil"}, {C::Edit2, "Quadro_perfil"},
              {C::Edit6, "Grade_perfil"}, {C::Edit11, "1"}, {C::Edit12, "4"}, {C::Edit13, "252"},
              {C::Edit14, "Secao"}, {C::Edit16, "Grade_secao"}, {C::Edit19, "252"}, {C::Edit20, "0"},
              {C::Button1, "Calcular"}, {C::Button2, "Sair"}, {C::dxButton1, "Histórico"},
              {C::Label4, "Interpolação de Perfil Longitudinal"}, {C::interpItem0, "Somente Estacas"}};
  // ControlName labels each failing row with the control it concerns.
  for (const auto& row : rows) EXPECT_EQ(m.Text(row.id), row.text) << ControlName(row.id);
  EXPECT_EQ(m.State(C::interp).selected, 0);
  EXPECT_EQ(m.State(C::rg3).selected, 1);
  EXPECT_TRUE(m.State(C::interpItem0).checked);
  EXPECT_TRUE(m.State(C::rg3Item1).checked);
  EXPECT_TRUE(m.State(C::cb1).checked);
  EXPECT_FALSE(m.State(C::cb4).checked);
  EXPECT_TRUE(m.State(C::cbsp).checked);
  // The size list holds 14 entries, from "1 mm" to "10 mm", the same sizes the unknown-size
  // message lists.
  EXPECT_EQ(m.State(C::cbb).items.size(), 14u);
  EXPECT_EQ(m.State(C::cbb).items.front(), "1 mm");
  EXPECT_EQ(m.State(C::eh).items.back(), "100000");
  EXPECT_EQ(m.State(C::ev).items.front(), "10");
  EXPECT_TRUE(m.State(C::Button1).visible);
  EXPECT_FALSE(m.State(C::pb1).visible);
  EXPECT_EQ(m.Title(), "Perfil Versão 1.0.0.0 - Sistema Varelo");
  EXPECT_EQ(f.ports.shown, 1);
}

TEST(WindowModel, SectionLayout) {
  ModelFixture f;
  WindowModel& m = f.Start(StartMode::Sections);
  EXPECT_EQ(m.Layout(), WindowLayout::Section);
  EXPECT_EQ(m.Text(C::Label4), "Interpolação de Seções Transversais");
  // The size keeps its own label: "Tamanho do Texto", as in the profile.
  EXPECT_EQ(m.Text(C::Label3), "Tamanho");
  EXPECT_EQ(m.Text(C::Label13), "do Texto");
  EXPECT_EQ(m.Text(C::interpItem0), "Distância");
  // In the Section layout a control shows if its design row is marked inSection, except the
  // LandXML-only ones. pb1 is skipped because the bar stays hidden until a run.
  for (const ControlDesign& row : ControlTable()) {
    if (row.id == C::pb1) continue;
    // The LandXML row shows only on a LandXML file.
    EXPECT_EQ(m.State(row.id).visible, row.inSection && !LandXmlOnly(row.id)) << row.name;
  }
}

// Every caption with a dictionary entry is translated, in both layouts.
TEST(WindowModel, CaptionsFollowTheLanguage) {
  // Both start modes are checked, since each layout sets its own captions.
  for (StartMode mode : {StartMode::Normal, StartMode::Sections}) {
    ModelFixture f;
    WindowModel& m = f.Start(mode);
    // Every caption the window shows has its entry, in either layout.
    for (const ControlDesign& row : ControlTable()) {
      // Only rows with a design caption are looked up. HasEntry takes the shown Portuguese text as
      // the dictionary key.
      if (!row.caption.empty()) {
        m.SetLanguage(Language::Portuguese);
        EXPECT_TRUE(HasEntry(m.Text(row.id))) << row.name << " " << m.Text(row.id);
      }
    }
    m.SetLanguage(Language::English);
    EXPECT_EQ(m.Text(C::Button2), "Exit");
    EXPECT_EQ(m.Text(C::dxButton1), "History");
    EXPECT_EQ(m.Title(), "Perfil Version 1.0.0.0 - Sistema Varelo");
    EXPECT_EQ(m.Text(C::Label4), mode == StartMode::Sections ? "Cross Section Interpolation"
                                                            : "Longitudinal Profile Interpolation");
    m.SetLanguage(Language::Spanish);
    EXPECT_EQ(m.Text(C::Label1), "Horizontal");
    EXPECT_EQ(m.Text(C::cb4), "Dist. Entre Estacas");
    EXPECT_EQ(m.Title(), "Perfil Versión 1.0.0.0 - Sistema Varelo");
    EXPECT_EQ(m.Text(C::Label4), mode == StartMode::Sections
                                     ? "Interpolación de Secciones Transversales"
                                     : "Interpolación de Perfil Longitudinal");
    EXPECT_EQ(m.Text(C::interpItem0),
              mode == StartMode::Sections ? "Distancia" : "Solamente Estacas");
    // Values are not captions: the layer names stay as they are.
    EXPECT_EQ(m.Text(C::Edit6), "Grade_perfil");
  }
}

TEST(WindowModel, LanguageFromTolbecIni) {
  const struct {
    const char* line17;
    Language language;
    const char* sair;
  } rows[] = {{"2", Language::English, "Exit"},
              {"1", Language::Spanish, "Salir"},
              {"0", Language::Portuguese, "Sair"},
              {"9", Language::Portuguese, "Sair"}};
  for (const auto& row : rows) {
    ModelFixture f;
    // Twenty filler lines; index 16 is the 17th line, the one holding the language code.
    std::vector<std::string> lines(20, "x");
    lines[16] = row.line17;
    f.Write(f.Exchange().FamilySettings(), CrLf(lines));
    WindowModel& m = f.Start();
    EXPECT_EQ(m.CurrentLanguage(), row.language) << row.line17;
    EXPECT_EQ(m.Text(C::Button2), row.sair) << row.line17;
  }
}

// Terrain(1) provides a terrain with one triangle. With every field at its default, the saved
// settings equal the default lines, and the window closes after drawing.
TEST(WindowModel, CalcularSavesDrawsAndCloses) {
  ModelFixture f;
  f.Terrain(1);
  WindowModel& m = f.Start();
  int barUpdates = 0;
  // Only notifications for the progress bar are counted.
  m.SetListener([&](ControlId id) { barUpdates += id == C::pb1 ? 1 : 0; });
  m.ButtonClicked(C::Button1);
  // gtest streams the message only when the expectation fails, so front() is read only when the
  // list is not empty.
  EXPECT_TRUE(f.ports.messages.empty()) << f.ports.messages.front();
  EXPECT_TRUE(m.IsClosed());
  EXPECT_EQ(ReadBytes(f.Exchange().SettingsFile()), CrLf(DefaultSettingsLines()));
  const std::string drawing = ReadBytes(f.Exchange().ProfileDrawing());
  // A complete drawing ends with group code 0 and EOF, each on a CRLF line.
  EXPECT_TRUE(drawing.ends_with("  0\r\nEOF\r\n"));
  EXPECT_GT(barUpdates, 0) << "the progress bar follows the run";
}

// A failed run gives the window back: "Calcular" shown, the bar hidden and
// reset, another attempt possible.
TEST(WindowModel, AfterAFailedRunTheWindowIsReadyAgain) {
  // With no Terrain call there is no dtm.tri. Ten attempts 500 apart give nine pauses. Start-up
  // already waited nine times, so the run brings the total to 18.
  ModelFixture f;
  WindowModel& m = f.Start();
  bool barShownDuringRun = false;
  // The pause hook runs inside the run, so it sees the window as the run leaves it.
  f.ports.duringPause = [&] { barShownDuringRun = m.State(C::pb1).visible && m.IsRunning(); };
  m.Calcular();  // no dtm.tri: ten attempts, then an error
  EXPECT_TRUE(barShownDuringRun);
  EXPECT_EQ(f.ports.pauses, std::vector<int>(18, 500)) << "nine at start-up, nine in the run";
  ASSERT_EQ(f.ports.messages.size(), 1u);
  EXPECT_NE(f.ports.messages[0].find("dtm.tri"), std::string::npos);
  EXPECT_FALSE(m.IsClosed());
  EXPECT_FALSE(m.IsRunning());
  EXPECT_TRUE(m.State(C::Button1).visible);
  EXPECT_FALSE(m.State(C::pb1).visible);
  EXPECT_EQ(m.State(C::pb1).position, 0);
  // Creating the terrain after the failure lets the next Calcular succeed and close with status
  // "1".
  f.Terrain(1);
  m.Calcular();
  EXPECT_TRUE(m.IsClosed());
  EXPECT_EQ(f.Status(), "1");
}

// The close box or "Sair" while the run waits for the terrain file: the run
// stops (its remaining pauses are skipped) and the window closes with "0";
// "Calcular" meanwhile starts nothing.
TEST(WindowModel, ClosingDuringARunStopsItAndClosesWithZero) {
  // false plays the close box through CloseRequested; true plays "Sair".
  for (const bool sair : {false, true}) {
    ModelFixture f;
    WindowModel& m = f.Start();
    std::vector<bool> allowed;
    f.ports.duringPause = [&] {
      if (sair) {
        m.Sair();
      } else {
        // During a run the close box is refused to the view (false), yet it stops the run, which
        // then closes the window itself once.
        allowed.push_back(m.CloseRequested());
      }
      // A second Calcular while one is running must start nothing.
      m.Calcular();  // the single-run rule
    };
    // The start-up pauses are cleared so the count covers only the run; one pause means the stop
    // skipped the rest.
    f.ports.pauses.clear();
    m.Calcular();  // no dtm.tri: the reader waits
    EXPECT_EQ(f.ports.pauses.size(), 1u) << sair;
    EXPECT_EQ(allowed, sair ? std::vector<bool>{} : std::vector<bool>{false});
    EXPECT_TRUE(m.IsClosed()) << sair;
    EXPECT_EQ(f.ports.closes, 1) << sair;
    EXPECT_EQ(f.Status(), "0") << sair;
    EXPECT_TRUE(f.ports.messages.empty()) << sair << ": " << f.ports.messages.front();
  }
}

// Each field named as the window shows it, in its language, and what is expected.
TEST(WindowModel, BadNumbersAreNamedByTheirCaption) {
  // Each message gives the field's caption and, in parentheses, its group's caption in the chosen
  // language. Then come the quoted text and what was expected: a number, a value above zero, a
  // nonzero value, or a nonnegative one.
  const struct {
    Language language;
    ControlId field;
    const char* typed;
    const char* message;
  } rows[] = {
      {Language::Portuguese, C::Edit7, "abc",
       "Cotas (Distâncias da Grade no Perfil): \"abc\" não é um número válido. Digite um número, "
       "por exemplo 2,5 (o ponto também serve)."},
      {Language::Spanish, C::Edit8, "0",
       "Progresiva (Distancias de la Malla en el Perfil): \"0\" debe ser mayor que cero."},
      {Language::English, C::Edit20, "x",
       "Chainage Start (Draw): \"x\" is not a valid number. Enter a number, for example 2.5 (a "
       "comma also works)."},
      {Language::English, C::ev, "0", "Vertical (Scales): \"0\" must not be zero."},
      {Language::Portuguese, C::eh, "", "Horizontal (Escalas): \"\" não é um número válido. "
                                        "Digite um número, por exemplo 2,5 (o ponto também serve)."},
  };
  for (const auto& row : rows) {
    ModelFixture f;
    f.Terrain(1);
    WindowModel& m = f.Start();
    m.SetLanguage(row.language);
    m.TextEdited(row.field, row.typed);
    if (row.field == C::eh) m.TextEdited(C::ev, "50");
    m.Calcular();
    ASSERT_EQ(f.ports.messages.size(), 1u) << ControlName(row.field);
    EXPECT_EQ(f.ports.messages[0], row.message);
    EXPECT_FALSE(m.IsClosed());
    EXPECT_TRUE(m.State(C::Button1).visible);
    // A refused run writes no drawing and leaves "Calcular" in place.
    EXPECT_FALSE(fs::exists(f.Exchange().ProfileDrawing()));
  }
}

TEST(WindowModel, SectionFieldsNamedToo) {
  ModelFixture f;
  f.Terrain(1);
  WindowModel& m = f.Start(StartMode::Sections);
  // In the Section layout Edit4 is named by its section caption, and a negative distance is
  // refused.
  m.TextEdited(C::Edit4, "-1");
  m.Calcular();
  ASSERT_EQ(f.ports.messages.size(), 1u);
  EXPECT_EQ(f.ports.messages[0], "Lado Esquerdo (Distância): \"-1\" não pode ser negativo.");
}

// A decimal comma is the decimal point; the field and perfil.cfg hold ".".
TEST(WindowModel, DecimalCommaInNumberFields) {
  ModelFixture f;
  f.Terrain(1);
  WindowModel& m = f.Start();
  std::vector<ControlId> changed;
  m.SetListener([&](ControlId id) { changed.push_back(id); });
  // The comma becomes a point in the field itself; only Edit7 is notified, since it drives no
  // other field.
  m.TextEdited(C::Edit7, "0,5");
  EXPECT_EQ(m.Text(C::Edit7), "0.5");
  EXPECT_FALSE(m.State(C::Edit7).invalid);
  EXPECT_EQ(changed, std::vector<ControlId>{C::Edit7});
  m.TextEdited(C::Edit20, "-12,25");
  EXPECT_EQ(m.Text(C::Edit20), "-12.25");
  m.TextEdited(C::Edit1, "a,b");  // layer names are texts
  EXPECT_EQ(m.Text(C::Edit1), "a,b");
  // The saved file shows Edit7's value at index 8 and Edit1's text unchanged at index 12.
  m.Calcular();
  EXPECT_TRUE(f.ports.messages.empty()) << f.ports.messages.front();
  EXPECT_TRUE(m.IsClosed());
  auto lines = DefaultSettingsLines();
  lines[8] = "0.5";
  lines[12] = "a,b";
  EXPECT_EQ(ReadBytes(f.Exchange().SettingsFile()), CrLf(lines));
}

// The vertical scale follows the horizontal one; typing is never interrupted.
TEST(WindowModel, ScaleLinkWithoutBoxes) {
  // The steps run in order on one model, and the vertical is the horizontal divided by 10. For
  // example "12,5" becomes "12.5" and gives "1.25". An invalid text such as "" or "x" leaves the
  // last vertical in place, while "-30" still links to "-3" but is marked invalid. No message box
  // interrupts typing; the field carries a hint instead.
  ModelFixture f;
  WindowModel& m = f.Start();
  const struct {
    const char* typed;
    const char* horizontal;
    const char* vertical;
    bool invalid;
  } steps[] = {{"1", "1", "0.1", false},       {"12", "12", "1.2", false},
               {"12,", "12.", "1.2", false},    {"12,5", "12.5", "1.25", false},
               {"", "", "1.25", true},          {"x", "x", "1.25", true},
               {"1000", "1000", "100", false},  {"100000", "100000", "10000", false},
               {" 2000", " 2000", "200", false}, {"125", "125", "12.5", false},
               {"-30", "-30", "-3", true}};  // a scale must be positive
  for (const auto& s : steps) {
    m.TextEdited(C::eh, s.typed);
    EXPECT_EQ(m.Text(C::eh), s.horizontal) << s.typed;
    EXPECT_EQ(m.Text(C::ev), s.vertical) << s.typed;
    EXPECT_EQ(m.State(C::eh).invalid, s.invalid) << s.typed;
  }
  EXPECT_TRUE(f.ports.messages.empty());
  EXPECT_FALSE(m.State(C::eh).hint.empty());
}

// The size list and the size in the field are written as the language
// writes them; what the settings file and the drawing get is the size's own
// name, whether it was chosen from the list, typed or loaded.
TEST(WindowModel, TextSizesShownInTheLanguageAndSavedByTheirNames) {
  const struct {
    const char* line17;
    const char* loaded;   // "2_5mm" as the field shows it
    const char* chosen;   // the list's fourth item, "3_5mm" after the change
    const char* second;   // the list's second item
  } rows[] = {{"0", "2,5 mm", "3,5 mm", "1,5 mm"},
              {"1", "2,5 mm", "3,5 mm", "1,5 mm"},
              {"2", "2.5 mm", "3.5 mm", "1.5 mm"}};
  for (const auto& row : rows) {
    SCOPED_TRACE(row.line17);
    ModelFixture f;
    f.Terrain(1);
    std::vector<std::string> family(20, "x");
    family[16] = row.line17;
    f.Write(f.Exchange().FamilySettings(), CrLf(family));
    auto lines = DefaultSettingsLines();
    lines[7] = "2_5mm";
    f.Write(f.Exchange().SettingsFile(), CrLf(lines));
    WindowModel& m = f.Start();
    EXPECT_EQ(m.Text(C::cbb), row.loaded);
    EXPECT_EQ(m.State(C::cbb).items[1], row.second);
    // Index 5 is "3,5 mm", the sixth of 1, 1.5, 2, 2.5, 3, 3.5.
    EXPECT_EQ(m.State(C::cbb).items[5], row.chosen);
    EXPECT_FALSE(m.State(C::cbb).invalid);
    EXPECT_EQ(m.CollectOptions().textSizeName, "2_5mm");
    // Picking that list item stores "3_5mm" in both the settings file and the drawing.
    m.TextEdited(C::cbb, m.State(C::cbb).items[5]);
    m.Calcular();
    EXPECT_TRUE(m.IsClosed());
    lines[7] = "3_5mm";
    EXPECT_EQ(ReadBytes(f.Exchange().SettingsFile()), CrLf(lines));
    EXPECT_NE(ReadBytes(f.Exchange().ProfileDrawing()).find("\r\n3_5mm\r\n"), std::string::npos);
  }
  // A size typed in another spelling follows the language as the list does.
  ModelFixture f;
  f.Terrain(1);
  WindowModel& m = f.Start();
  // A typed "4.5" is held as a size and rewritten whenever the language changes.
  m.TextEdited(C::cbb, "4.5");
  m.SetLanguage(Language::English);
  EXPECT_EQ(m.Text(C::cbb), "4.5 mm");
  m.SetLanguage(Language::Spanish);
  EXPECT_EQ(m.Text(C::cbb), "4,5 mm");
  EXPECT_EQ(m.State(C::cbb).items.back(), "10 mm");
}

TEST(WindowModel, TextSizeSpellingsAndUnknownSizes) {
  {
    ModelFixture f;
    f.Terrain(1);
    WindowModel& m = f.Start();
    // Without the space and with a comma, the spelling is still known and is saved as "2_5mm".
    m.TextEdited(C::cbb, "2,5mm");
    EXPECT_FALSE(m.State(C::cbb).invalid);
    m.Calcular();
    EXPECT_TRUE(m.IsClosed());
    auto lines = DefaultSettingsLines();
    lines[7] = "2_5mm";
    EXPECT_EQ(ReadBytes(f.Exchange().SettingsFile()), CrLf(lines));
    EXPECT_NE(ReadBytes(f.Exchange().ProfileDrawing()).find("\r\n2_5mm\r\n"), std::string::npos);
  }
  {
    ModelFixture f;
    f.Terrain(1);
    WindowModel& m = f.Start();
    m.SetLanguage(Language::English);
    // A size outside the 14 is marked invalid at once, and Calcular refuses it before either file
    // is written.
    m.TextEdited(C::cbb, "2.7mm");
    EXPECT_TRUE(m.State(C::cbb).invalid);
    m.Calcular();
    ASSERT_EQ(f.ports.messages.size(), 1u);
    EXPECT_EQ(f.ports.messages[0],
              "Size of Text (Scales): \"2.7mm\" is not a text size. Sizes: 1 mm, 1.5 mm, 2 mm, "
              "2.5 mm, 3 mm, 3.5 mm, 4 mm, 4.5 mm, 5 mm, 6 mm, 7 mm, 8 mm, 9 mm, 10 mm.");
    EXPECT_FALSE(m.IsClosed());
    EXPECT_FALSE(fs::exists(f.Exchange().ProfileDrawing()));
    EXPECT_FALSE(fs::exists(f.Exchange().SettingsFile())) << "refused before any file is written";
  }
}

TEST(WindowModel, ChoiceRulesWithoutTriangles) {
  ModelFixture f;
  f.Terrain(0);
  WindowModel& m = f.Start();
  // With no triangles, interp item 1 is refused and 0 stays. rg3 cannot leave 1 either, and the
  // point spacing stays enabled.
  m.ChoiceChanged(C::interpItem1, 1);
  EXPECT_EQ(m.State(C::interp).selected, 0);
  EXPECT_EQ(m.State(C::rg3).selected, 1);
  m.ChoiceChanged(C::rg3, 0);
  EXPECT_EQ(m.State(C::interp).selected, 0);
  EXPECT_EQ(m.State(C::rg3).selected, 1);
  EXPECT_TRUE(m.State(C::rg3Item1).checked);
  EXPECT_FALSE(m.State(C::rg3Item0).checked);
  EXPECT_TRUE(m.State(C::Edit3).enabled);
}

TEST(WindowModel, ChoiceRulesWithTriangles) {
  ModelFixture f;
  f.Terrain(1);
  WindowModel& m = f.Start();
  // With triangles, interp 1 is allowed and disables the point spacing; going back to 0 enables it
  // again.
  m.ChoiceChanged(C::interp, 1);
  EXPECT_EQ(m.State(C::interp).selected, 1);
  EXPECT_FALSE(m.State(C::Edit3).enabled);
  m.ChoiceChanged(C::rg3, 0);
  EXPECT_EQ(m.State(C::rg3).selected, 0);
  m.ChoiceChanged(C::interp, 0);
  EXPECT_TRUE(m.State(C::Edit3).enabled);
}

TEST(WindowModel, StoredChoicesMeetTheTerrain) {
  for (int triangles : {0, 1}) {
    ModelFixture f;
    f.Terrain(triangles);
    auto lines = DefaultSettingsLines();
    // The stored choices are interp 1 at index 0 and rg3 0 at index 1. Start-up applies the rules
    // to them, so no triangles forces 0 and 1.
    lines[0] = "1";
    lines[1] = "0";
    f.Write(f.Exchange().SettingsFile(), CrLf(lines));
    WindowModel& m = f.Start();
    EXPECT_EQ(m.State(C::interp).selected, triangles == 0 ? 0 : 1);
    EXPECT_EQ(m.State(C::rg3).selected, triangles == 0 ? 1 : 0);
    EXPECT_EQ(m.State(C::Edit3).enabled, triangles == 0);
  }
}

TEST(WindowModel, HelpAtTheWindowsTopic) {
  ModelFixture f;
  WindowModel& m = f.Start();
  m.HelpRequested();
  ASSERT_EQ(f.ports.helpCalls.size(), 1u);
  EXPECT_EQ(f.ports.helpCalls[0].file, f.Exchange().HelpFile().string());
  // Help opens the help file with the help-context command and topic 190.
  EXPECT_EQ(f.ports.helpCalls[0].command, kHhHelpContext);
  EXPECT_EQ(f.ports.helpCalls[0].data, 190u);
  EXPECT_TRUE(f.ports.messages.empty());
}

TEST(WindowModel, HelpWithoutAViewerSaysSoInTheWindowsLanguage) {
  ModelFixture f;
  WindowModel& m = f.Start();
  // With no viewer, the first request, made before the file exists, reports the missing file in
  // Spanish. Once the file is written, the English message says no viewer was found.
  f.ports.helpViewerFound = false;
  const std::string file = f.Exchange().HelpFile().string();
  m.SetLanguage(Language::Spanish);
  m.HelpRequested();
  f.Write(f.Exchange().HelpFile(), "chm");
  m.SetLanguage(Language::English);
  m.HelpRequested();
  ASSERT_EQ(f.ports.messages.size(), 2u);
  EXPECT_EQ(f.ports.messages[0],
            "No se puede abrir la ayuda: el archivo " + file + " no existe.");
  EXPECT_EQ(f.ports.messages[1], "No help viewer (CHM) was found. File looked for: " + file);
}

TEST(WindowModel, HistoryThroughItsPort) {
  ModelFixture f;
  WindowModel& m = f.Start();
  // The history button goes through its port. Translate returns Portuguese text unchanged when
  // Portuguese is the language.
  m.ButtonClicked(C::dxButton1);
  EXPECT_EQ(f.ports.histories, 1);
  EXPECT_EQ(m.Translate("Fechar"), "Fechar");
  m.SetLanguage(Language::English);
  EXPECT_EQ(m.Translate("Histórico de Atualizações"), "Update History");
  for (const char* row : {"DATA", "VERSÃO", "ALTERAÇÕES", "1.0.0.0"}) {
    EXPECT_NE(HistoryDocumentHtml().find(row), std::string_view::npos) << row;
  }
}

// The history dialog as both views build it: 822 x 550, the document across
// the whole width between the strips, the button centred in the bottom one.
TEST(WindowModel, HistoryDialogGeometry) {
  // The geometry is constexpr. bottomStrip 41 = 550 - 9 - view height, which makes the view height
  // 500. The button's x is (822 - 161) / 2 = 330 with integer division, and its y is 9 + 500 + (41
  // - 25) / 2 = 517.
  constexpr HistoryDialogLayout d = HistoryDialogGeometry();
  EXPECT_EQ(d.width, 822);
  EXPECT_EQ(d.height, 550);
  EXPECT_EQ(d.view.x, 0);
  EXPECT_EQ(d.view.width, d.width);
  const int bottomStrip = d.height - d.view.y - d.view.height;
  EXPECT_EQ(d.view.y, 9);
  EXPECT_EQ(bottomStrip, 41);
  EXPECT_EQ(d.closeButton.width, 161);
  EXPECT_EQ(d.closeButton.height, 25);
  EXPECT_EQ(d.closeButton.x, (d.width - d.closeButton.width) / 2);
  EXPECT_EQ(d.closeButton.y, d.view.y + d.view.height + (bottomStrip - d.closeButton.height) / 2);
}

TEST(WindowModel, ChecksAndOptions) {
  ModelFixture f;
  WindowModel& m = f.Start();
  m.CheckChanged(C::cb1, false);
  m.CheckChanged(C::cb4, true);
  // cb1 feeds drawStations and cb4 feeds drawStationGaps.
  const RunOptions o = m.CollectOptions();
  EXPECT_FALSE(o.drawStations);
  EXPECT_TRUE(o.drawStationGaps);
  RunOptions shown;
  shown.profileLayer = "Perfil \xE7";  // Windows-1252 in, UTF-8 shown
  // An interp mode of -1 selects no item. The layer's bytes are converted only for display, and
  // Collect gives them back as they were.
  shown.interpMode = -1;
  m.ShowOptions(shown);
  EXPECT_EQ(m.Text(C::Edit1), "Perfil ç");
  EXPECT_EQ(m.State(C::interp).selected, -1);
  EXPECT_FALSE(m.State(C::interpItem0).checked);
  EXPECT_EQ(m.CollectOptions().profileLayer, "Perfil \xE7");
}

TEST(WindowModel, QuickModeAbortIsInPortugueseAndEnds) {
  ModelFixture f;
  f.Terrain(0, 0);
  std::vector<std::string> lines(20, "x");
  lines[16] = "1";
  f.Write(f.Exchange().FamilySettings(), CrLf(lines));
  WindowModel& m = f.Start(StartMode::Quick);
  ASSERT_EQ(f.ports.messages.size(), 1u);
  EXPECT_EQ(f.ports.messages[0].rfind("Os Pontos selecionados", 0), 0u);
  EXPECT_TRUE(m.IsClosed());
  EXPECT_EQ(f.Status(), "0");
}

// Only the first argument counts, compared exactly and with case: "rapido" and a "Rapido" in
// second place both give Normal.
TEST(StartMode, FirstArgumentOnlyComparedExactly) {
  const struct {
    std::vector<std::string> args;
    StartMode mode;
  } rows[] = {{{}, StartMode::Normal},
              {{"Rapido"}, StartMode::Quick},
              {{"Secoes"}, StartMode::Sections},
              {{"rapido"}, StartMode::Normal},
              {{"x", "Rapido"}, StartMode::Normal}};
  for (const auto& row : rows) EXPECT_EQ(StartModeFromArguments(row.args), row.mode);
}

}  // namespace
}  // namespace perfil::app
