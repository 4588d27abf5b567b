// What the picture window does, without a window: its captions in the three
// languages, the file the save dialog proposes, the format a name asks for,
// and the files' bytes (those perfil-batch writes for the same picture).
#include <gtest/gtest.h>

#include "app/picture_actions.h"
#include "base/error.h"
#include "base/version.h"
#include "picture/pdf_writer.h"
#include "picture/png_writer.h"
#include "picture/svg_writer.h"
#include "words/language.h"

namespace perfil::app {
namespace {

// Builds a translator that holds the language by value and passes every text through
// TranslateText, so the captions tested are the strings the window would show in that language.
Translator In(Language language) {
  return [language](std::string_view text) { return TranslateText(text, language); };
}

// The second argument says whether this build writes PDF. With it true, cannotSave stays empty.
// The failure captions keep their "%1" placeholder so the cause can be filled in later.
TEST(PictureCaptions, InEachLanguage) {
  struct Case {
    Language language;
    const char *fit, *saveAs, *copy, *print, *atScale, *oneSheet;
  };
  for (const Case& c :
       {Case{Language::Portuguese, "Ajustar", "Salvar como…", "Copiar", "Imprimir…",
             "Na escala do desenho (várias folhas)", "Ajustar a uma folha"},
        Case{Language::Spanish, "Ajustar", "Guardar como…", "Copiar", "Imprimir…",
             "A la escala del dibujo (varias hojas)", "Ajustar a una hoja"},
        Case{Language::English, "Fit", "Save as…", "Copy", "Print…",
             "At the drawing's scale (several sheets)", "Fit to one sheet"}}) {
    const PictureCaptions p = CaptionsOfPictures(In(c.language), true);
    EXPECT_EQ(p.fit, c.fit);
    EXPECT_EQ(p.saveAs, c.saveAs);
    EXPECT_EQ(p.copy, c.copy);
    EXPECT_EQ(p.print, c.print);
    EXPECT_EQ(p.atScale, c.atScale);
    EXPECT_EQ(p.oneSheet, c.oneSheet);
    EXPECT_TRUE(p.cannotSave.empty());
    EXPECT_NE(p.saveFailed.find("%1"), std::string::npos);
    EXPECT_NE(p.printFailed.find("%1"), std::string::npos);
    // A build that writes no PDF says so, in the language.
    EXPECT_NE(CaptionsOfPictures(In(c.language), false).cannotSave.find("PDF"), std::string::npos);
  }
  // The exact English wording, checked once, for the build without PDF.
  EXPECT_EQ(CaptionsOfPictures(In(Language::English), false).cannotSave,
            "This version does not save PDF: use Print… with a PDF printer.");
}

// Only the last extension counts, in any letter case. So "e.png.txt" has no format, and a bare
// "png" with no dot has none either. A dot in a directory name, as in "dir.x/c.Pdf", does not hide
// the file's own extension.
TEST(PictureFiles, FormatByExtensionInEitherCase) {
  struct Case {
    const char* name;
    std::optional<PictureFormat> format;
  };
  for (const Case& c : {Case{"a.png", PictureFormat::Png}, Case{"b.SVG", PictureFormat::Svg},
                        Case{"dir.x/c.Pdf", PictureFormat::Pdf}, Case{"d.dxf", std::nullopt},
                        Case{"png", std::nullopt}, Case{"e.png.txt", std::nullopt}}) {
    EXPECT_EQ(FormatOfPath(c.name), c.format) << c.name;
  }
}

// The proposed path keeps the drawing's directory and stem and swaps its extension for the
// format's lower-case one. With no drawing file in the style, it falls back to "perfil" plus the
// extension.
TEST(PictureFiles, TheDialogStartsBesideTheDrawingWithItsName) {
  PictureStyle style;
  style.drawingFile = "/home/ana/varelo/secoes.DXF";
  EXPECT_EQ(ProposedPicturePath(style, PictureFormat::Png), "/home/ana/varelo/secoes.png");
  EXPECT_EQ(ProposedPicturePath(style, PictureFormat::Pdf), "/home/ana/varelo/secoes.pdf");
  EXPECT_EQ(ProposedPicturePath({}, PictureFormat::Svg), "perfil.svg");
}

// The window's save must give byte for byte what the batch writers give. PNG is compared only
// where that writer exists, at its default width. PDF is checked only by its header. A build
// without PDF throws PerfilError instead.
TEST(PictureFiles, BytesAreWhatTheBatchWriters) {
  Picture picture;
  picture.Line("Grade", 0, 0, 100, 20);
  PictureStyle style{"Perfil", "Grade", 500, 50, "perfil.DXF"};
  EXPECT_EQ(PictureFileBytes(picture, style, PictureFormat::Svg), SvgDocument(picture, style));
  if (PngAvailable()) {
    EXPECT_EQ(PictureFileBytes(picture, style, PictureFormat::Png),
              PngImage(picture, style, kDefaultPngWidth));
  }
  if (PdfAvailable()) {
    EXPECT_TRUE(PictureFileBytes(picture, style, PictureFormat::Pdf).starts_with("%PDF-"));
  } else {
    EXPECT_THROW(PictureFileBytes(picture, style, PictureFormat::Pdf), PerfilError);
  }
}

TEST(PrintSheets, AtScaleOrOnOneSheetWithTheFooter) {
  Picture picture;
  picture.Line("Grade", 0, 0, 1000, 20);  // 2 m at 1:500
  PictureStyle style{"Perfil", "Grade", 500, 50, "/x/perfil.DXF"};
  const SheetLayout scale = PrintSheets(picture, style, Landscape(Paper::A4), false);
  EXPECT_GT(scale.sheets.size(), 1u);
  EXPECT_DOUBLE_EQ(scale.mmPerUnit, 2);
  EXPECT_TRUE(scale.footer.starts_with("/x/perfil.DXF   H 1:500 V 1:50   ")) << scale.footer;
  EXPECT_TRUE(scale.footer.ends_with("Perfil " + std::string(ProgramVersion()))) << scale.footer;
  const SheetLayout fit = PrintSheets(picture, style, Landscape(Paper::A3), true);
  EXPECT_EQ(fit.sheets.size(), 1u);
  // The first 30 characters are "/x/perfil.DXF   H 1:500 V 1:50", the path and both scales. A
  // sheet fitted to A3 still states the drawing's own scales.
  EXPECT_EQ(fit.footer.substr(0, 30), scale.footer.substr(0, 30));
}

}  // namespace
}  // namespace perfil::app

namespace perfil::app {
namespace {

// Five words per language are checked exactly. For English, five more must differ from a default
// SheetWords, which the test takes as the Portuguese words, so none is left untranslated.
TEST(SheetWords, EveryTextOnTheSheetsInEachLanguage) {
  struct Case {
    Language language;
    const char *sheet, *range, *surface, *noScale, *newDatum;
  };
  for (const Case& c :
       {Case{Language::Portuguese, "Folha", "%1 a %2", "Superfície:", "sem escala",
             "Nova referência"},
        Case{Language::Spanish, "Hoja", "%1 a %2", "Superficie:", "sin escala", "Nueva referencia"},
        Case{Language::English, "Sheet", "%1 to %2", "Surface:", "not to scale", "New datum"}}) {
    const SheetWords w = CaptionsOfPictures(In(c.language), true).sheetWords;
    EXPECT_EQ(w.sheet, c.sheet);
    EXPECT_EQ(w.range, c.range);
    EXPECT_EQ(w.surface, c.surface);
    EXPECT_EQ(w.noScale, c.noScale);
    EXPECT_EQ(w.newDatum, c.newDatum);
    // Every word translated where the language has its own.
    const SheetWords portuguese;
    if (c.language == Language::English) {
      for (const auto& [mine, theirs] :
           {std::pair{w.alignment, portuguese.alignment}, std::pair{w.author, portuguese.author},
            std::pair{w.company, portuguese.company}, std::pair{w.date, portuguese.date},
            std::pair{w.scale, portuguese.scale}}) {
        EXPECT_NE(mine, theirs);
      }
    }
  }
}

// The captions of the page view's controls, checked exactly in each language.
TEST(PageView, WordsInEachLanguage) {
  struct Case {
    Language language;
    const char *sheets, *paper, *previous, *next, *preparing;
  };
  for (const Case& c :
       {Case{Language::Portuguese, "Folhas", "Papel", "Folha anterior", "Próxima folha",
             "Preparando a figura…"},
        Case{Language::Spanish, "Hojas", "Papel", "Hoja anterior", "Hoja siguiente",
             "Preparando la figura…"},
        Case{Language::English, "Sheets", "Paper", "Previous sheet", "Next sheet",
             "Preparing the picture…"}}) {
    const PictureCaptions p = CaptionsOfPictures(In(c.language), true);
    EXPECT_EQ(p.sheetView, c.sheets);
    EXPECT_EQ(p.paper, c.paper);
    EXPECT_EQ(p.previousSheet, c.previous);
    EXPECT_EQ(p.nextSheet, c.next);
    EXPECT_EQ(p.preparing, c.preparing);
  }
}

// A drawing 1200 mm long at 1:500, in tiles at its scale.
Picture LongDrawing() {
  // 600 units at 2 mm each give 1200 mm of paper at 1:500.
  Picture picture;
  picture.Line("Grade", 0, 0, 600, 40);
  return picture;
}

TEST(PageView, ShowsTheSheetsThePrintAndThePdfGetOnThePaperChosen) {
  const Picture picture = LongDrawing();
  const PictureStyle style{"Perfil", "Grade", 500, 50, "perfil.DXF"};
  // For every paper the view offers, with and without fitting, the on-screen plan must equal what
  // printing lays out. That means the sheet count, the sheet width and each sheet's label and left
  // offset. PrintSheetCount must agree without building the layout.
  for (const Paper paper : kPagePapers) {
    for (const bool fit : {false, true}) {
      SheetPages pages;
      pages.Plan(picture, style, paper, fit);
      const SheetLayout printed = PrintSheets(picture, style, Landscape(paper), fit);
      ASSERT_EQ(pages.Count(), printed.sheets.size());
      EXPECT_EQ(PrintSheetCount(picture, style, Landscape(paper), fit),
                static_cast<int>(printed.sheets.size()));
      EXPECT_EQ(pages.Layout().size.width, printed.size.width);
      for (std::size_t i = 0; i < printed.sheets.size(); ++i) {
        EXPECT_EQ(pages.Layout().sheets[i].label, printed.sheets[i].label);
        EXPECT_EQ(pages.Layout().sheets[i].mapping.left, printed.sheets[i].mapping.left);
      }
      EXPECT_EQ(pages.ChosenPaper(), paper);
      EXPECT_EQ(pages.Fitted(), fit);
      if (fit) {
        EXPECT_EQ(pages.Count(), 1u);
      }
    }
  }
  SheetPages a4;
  a4.Plan(picture, style, Paper::A4, false);
  // Each A4 sheet shows 281 mm and overlaps the next by 10 mm, so it advances 271 mm. Four sheets
  // reach 3×271+281 = 1094 mm, short of 1200, and a fifth reaches 1365 mm.
  ASSERT_EQ(a4.Count(), 5u) << "1200 mm on 281 mm, repeating 10 mm";
  EXPECT_EQ(a4.CurrentLabel(), "Folha 1/5");
  EXPECT_FALSE(a4.Previous());
  // Next returns false once on the last sheet, so the loop ends at index 4, the fifth sheet.
  while (a4.Next()) {
  }
  EXPECT_EQ(a4.Current(), 4u);
  EXPECT_EQ(a4.CurrentLabel(), "Folha 5/5");
  EXPECT_TRUE(a4.Previous());
  EXPECT_EQ(a4.CurrentLabel(), "Folha 4/5");
  // A new paper starts at its first sheet.
  a4.Plan(picture, style, Paper::A2, false);
  EXPECT_EQ(a4.Current(), 0u);
  EXPECT_LT(a4.Count(), 5u);
}

TEST(PageView, ALayoutRefusedLeavesNoSheetsAndNoRange) {
  const Picture picture = LongDrawing();
  const PictureStyle noScale{"Perfil", "Grade", 0, 50, "perfil.DXF"};
  SheetPages pages;
  pages.Plan(picture, {"Perfil", "Grade", 500, 50, "perfil.DXF"}, Paper::A4, false);
  // A horizontal scale of 0 makes Plan throw PerfilError. The five sheets from the earlier plan do
  // not survive; the pages are left empty, with no label and nothing to turn to.
  EXPECT_THROW(pages.Plan(picture, noScale, Paper::A4, false), PerfilError);
  EXPECT_EQ(pages.Count(), 0u);
  EXPECT_EQ(pages.CurrentLabel(), "");
  EXPECT_FALSE(pages.Next());
  // Counting sheets for the same refused style gives 0 rather than throwing.
  EXPECT_EQ(PrintSheetCount(picture, noScale, Landscape(Paper::A4), false), 0);
}

}  // namespace
}  // namespace perfil::app
