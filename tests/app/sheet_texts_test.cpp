// The title block's own texts: the window's settings file that keeps them
// (its lines, its code page, other lines kept, damage survived), the form
// of "Folha…" that checks them, and the model that saves them and hands
// them to the preview's sheets.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "app/sheet_form.h"
#include "app/sheet_texts.h"
#include "model_fixture.h"
#include "support/test_support.h"

namespace perfil::app {
namespace {

namespace fs = std::filesystem;
using perfil::testing::ReadBytes;
using perfil::testing::ScratchDir;
using perfil::testing::WriteBytes;
using testing::ModelFixture;

TEST(SheetTextsFile, WrittenAsNameValueLinesInWindows1252) {
  ScratchDir dir;
  const fs::path file = dir.path() / "perfil-janela.cfg";
  SaveSheetTexts(file, {"  Ponte S\xC3\xA3o Jo\xC3\xA3o ", "Ana", "Varelo & Cia \xE2\x82\xAC"});
  EXPECT_EQ(ReadBytes(file),
            "sheetTitle=Ponte S\xE3o Jo\xE3o\r\nsheetAuthor=Ana\r\nsheetCompany=Varelo & Cia \x80\r\n");
  const SheetTexts read = ReadSheetTexts(file);
  EXPECT_EQ(read, (SheetTexts{"Ponte S\xC3\xA3o Jo\xC3\xA3o", "Ana", "Varelo & Cia \xE2\x82\xAC"}));
  EXPECT_EQ(WindowSettingsFile(ExchangeDir{dir.path()}), file);
}

// Lines of other names (a later version's), comments and blank lines stay
// where they were; a name's first line is its value and a second is dropped;
// an empty text leaves no line.
TEST(SheetTextsFile, OtherLinesAreKept) {
  ScratchDir dir;
  const fs::path file = dir.path() / "w.cfg";
  WriteBytes(file,
             "; comment\r\nwindowLeft=120\r\nsheetAuthor=Old\r\n\r\nsheetAuthor=Second\nzoom=2");
  EXPECT_EQ(ReadSheetTexts(file).author, "Old");
  SaveSheetTexts(file, {"T", "New", ""});
  EXPECT_EQ(ReadBytes(file),
            "; comment\r\nwindowLeft=120\r\nsheetAuthor=New\r\n\r\nzoom=2\r\nsheetTitle=T\r\n");
}

TEST(SheetTextsFile, ADamagedFileGivesWhatItCan) {
  const struct {
    const char* name;
    std::string bytes;
    SheetTexts read;
  } cases[] = {
      {"missing", "", {}},
      {"binary", std::string("\x00\x01\xff=\r\n\x00", 6), {}},
      {"no equals sign", "sheetTitle\r\n", {}},
      {"a control character", "sheetTitle=a\x07" "b\r\nsheetAuthor=Ana\r\n", {"", "Ana", ""}},
      {"an undefined byte", "sheetCompany=a\x81\r\n", {}},
      {"too long", "sheetTitle=" + std::string(121, 'x') + "\r\n", {}},
      {"just long enough", "sheetTitle=" + std::string(120, 'x'), {std::string(120, 'x'), "", ""}},
      {"too large a file", "sheetTitle=T\r\n" + std::string(70000, ';'), {}},
  };
  for (const auto& c : cases) {
    ScratchDir dir;
    const fs::path file = dir.path() / "w.cfg";
    if (std::string(c.name) != "missing") WriteBytes(file, c.bytes);
    EXPECT_EQ(ReadSheetTexts(file), c.read) << c.name;
  }
  // A folder where the file should be: nothing read, and saving says so.
  ScratchDir dir;
  fs::create_directories(dir.path() / "w.cfg");
  EXPECT_EQ(ReadSheetTexts(dir.path() / "w.cfg"), SheetTexts{});
  EXPECT_THROW(SaveSheetTexts(dir.path() / "w.cfg", {"T", "", ""}), PerfilError);
}

TEST(SheetForm, EachFieldCheckedInTheWindowsLanguage) {
  const struct {
    const char* typed;
    const char* fault;  ///< the start of the English hint; null: usable
  } cases[] = {
      {"", nullptr},
      {"Ponte S\xC3\xA3o Jo\xC3\xA3o \xE2\x82\xAC", nullptr},
      {"Line\nbreak", "No line breaks"},
      {"Tab\there", "No line breaks"},
      {"\xE4\xB8\xAD", "The character \"\xE4\xB8\xAD\" cannot be saved"},
      {"bad \xC3", "The character \"\xEF\xBF\xBD\" cannot be saved"},
  };
  for (const auto& c : cases) {
    SheetForm form({}, Language::English);
    form.Edit(SheetField::Company, c.typed);
    EXPECT_EQ(form.State(SheetField::Company).invalid, c.fault != nullptr) << c.typed;
    EXPECT_EQ(form.Valid(), c.fault == nullptr) << c.typed;
    if (c.fault != nullptr) {
      EXPECT_EQ(form.State(SheetField::Company).hint.rfind(c.fault, 0), 0u)
          << form.State(SheetField::Company).hint;
    }
  }
  SheetForm form({}, Language::English);
  form.Edit(SheetField::Title, std::string(120, 'x') + "\xC3\xA9");
  EXPECT_EQ(form.State(SheetField::Title).hint, "At most 120 characters.");
  form.Edit(SheetField::Title, "  T  ");
  EXPECT_EQ(form.Texts().title, "T");
}

TEST(SheetForm, TextsInEachLanguage) {
  const struct {
    Language language;
    const char* caption;
    const char* title;
    const char* ok;
  } cases[] = {
      {Language::Portuguese, "Carimbo das folhas", "T\xC3\xADtulo:", "OK"},
      {Language::Spanish, "Cajet\xC3\xADn de las hojas", "T\xC3\xADtulo:", "Aceptar"},
      {Language::English, "Title block of the sheets", "Title:", "OK"},
  };
  for (const auto& c : cases) {
    const SheetForm form({"a", "b", "c"}, c.language);
    EXPECT_EQ(form.Caption(), c.caption);
    EXPECT_EQ(form.Label(SheetField::Title), c.title);
    EXPECT_EQ(form.Ok(), c.ok);
    EXPECT_FALSE(form.Prompt().empty());
    EXPECT_EQ(form.State(SheetField::Author).text, "b");
    EXPECT_FALSE(form.State(SheetField::Author).hint.empty());
  }
}

/// The port of "Folha…": types into the form and answers.
struct TypingSheets final : SheetPort {
  SheetTexts typed;
  bool ok = true;
  int asked = 0;
  std::string caption;
  bool EditSheet(SheetForm& form) override {
    ++asked;
    caption = form.Caption();
    form.Edit(SheetField::Title, typed.title);
    form.Edit(SheetField::Author, typed.author);
    form.Edit(SheetField::Company, typed.company);
    return ok;
  }
};

struct SheetModelFixture : ModelFixture {
  TypingSheets sheets;
  SheetModelFixture() {
    WindowPorts withSheets = ports.Ports();
    withSheets.sheets = &sheets;
    model = std::make_unique<WindowModel>(Exchange(), withSheets, capacities);
  }
};

TEST(SheetModel, KeptSavedAndOnThePreviewsSheets) {
  SheetModelFixture f;
  f.Terrain(4);
  WriteBytes(WindowSettingsFile(f.Exchange()), "sheetAuthor=Ana\r\nzoom=2\r\n");
  WindowModel& m = f.Start();
  EXPECT_EQ(m.Sheets(), (SheetTexts{"", "Ana", ""}));
  EXPECT_TRUE(m.State(ControlId::Button5).visible);

  f.sheets.typed = {"Ponte", "Bia", "Varelo"};
  m.ButtonClicked(ControlId::Button5);
  EXPECT_EQ(f.sheets.asked, 1);
  EXPECT_EQ(f.sheets.caption, "Carimbo das folhas");
  EXPECT_EQ(m.Sheets(), f.sheets.typed);
  EXPECT_EQ(ReadBytes(WindowSettingsFile(f.Exchange())),
            "sheetAuthor=Bia\r\nzoom=2\r\nsheetTitle=Ponte\r\nsheetCompany=Varelo\r\n");
  // perfil.cfg is not touched: its lines are the calling program's.
  EXPECT_FALSE(fs::exists(f.Exchange().SettingsFile()));

  m.Visualizar();
  ASSERT_EQ(f.ports.pictures.size(), 1u);
  const PictureStyle& style = f.ports.pictures[0].style;
  EXPECT_EQ(style.title, "Ponte");
  EXPECT_EQ(style.author, "Bia");
  EXPECT_EQ(style.company, "Varelo");

  // Cancel, or a text that cannot be kept, changes nothing.
  f.sheets.typed = {"Other", "", ""};
  f.sheets.ok = false;
  m.ButtonClicked(ControlId::Button5);
  f.sheets.typed = {"Line\nbreak", "", ""};
  f.sheets.ok = true;
  m.ButtonClicked(ControlId::Button5);
  EXPECT_EQ(m.Sheets().title, "Ponte");
  EXPECT_TRUE(f.ports.messages.empty());
}

TEST(SheetModel, AFileThatCannotBeWrittenIsSaidAndTheTextsStay) {
  SheetModelFixture f;
  f.Terrain(4);
  fs::create_directories(WindowSettingsFile(f.Exchange()));  // a folder in its place
  WindowModel& m = f.Start();
  f.sheets.typed = {"Ponte", "", ""};
  m.ButtonClicked(ControlId::Button5);
  ASSERT_EQ(f.ports.messages.size(), 1u);
  EXPECT_NE(f.ports.messages[0].find("perfil-janela.cfg"), std::string::npos) << f.ports.messages[0];
  EXPECT_EQ(m.Sheets().title, "Ponte");
}

// A colour field is read only by the pictures: one without a colour number
// is marked (why first, then what it is for), and the run goes on.
TEST(ColourFieldMarks, MarkedWithoutStoppingARun) {
  const struct {
    const char* typed;
    bool marked;
  } cases[] = {{"1", false},  {" 252 ", false}, {"255", false}, {"0", true},   {"256", true},
               {"", true},    {"red", true},    {"1.5", true},  {"-3", true},  {"7x", true}};
  ModelFixture f;
  f.Terrain(4);
  WindowModel& m = f.Start();
  for (const ControlId field : {ControlId::Edit11, ControlId::Edit12, ControlId::Edit13}) {
    EXPECT_FALSE(m.State(field).invalid) << "the defaults are colour numbers";
  }
  for (const auto& c : cases) {
    m.TextEdited(ControlId::Edit12, c.typed);
    EXPECT_EQ(m.State(ControlId::Edit12).invalid, c.marked) << c.typed;
    EXPECT_EQ(m.State(ControlId::Edit12).hint.rfind("Não é um número de cor", 0) == 0, c.marked)
        << m.State(ControlId::Edit12).hint;
  }
  m.SetLanguage(Language::Spanish);
  EXPECT_EQ(m.State(ControlId::Edit12).hint.rfind("No es un número de color de AutoCAD", 0), 0u);
  m.SetLanguage(Language::English);
  EXPECT_EQ(m.State(ControlId::Edit12).hint.rfind("Not an AutoCAD colour number (1 to 255)", 0), 0u);
  m.SetLayout(WindowLayout::Section);
  m.TextEdited(ControlId::Edit19, "x");
  EXPECT_TRUE(m.State(ControlId::Edit19).invalid);
  m.SetLayout(WindowLayout::Profile);
  // The run is not stopped for it: the drawing is written.
  m.Calcular();
  EXPECT_TRUE(f.ports.messages.empty()) << f.ports.messages.front();
  EXPECT_TRUE(m.IsClosed());
  EXPECT_EQ(f.Status(), "1");
}

}  // namespace
}  // namespace perfil::app
