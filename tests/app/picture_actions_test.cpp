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

Translator In(Language language) {
  return [language](std::string_view text) { return TranslateText(text, language); };
}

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
  EXPECT_EQ(CaptionsOfPictures(In(Language::English), false).cannotSave,
            "This version does not save PDF: use Print… with a PDF printer.");
}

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

TEST(PictureFiles, TheDialogStartsBesideTheDrawingWithItsName) {
  PictureStyle style;
  style.drawingFile = "/home/ana/varelo/secoes.DXF";
  EXPECT_EQ(ProposedPicturePath(style, PictureFormat::Png), "/home/ana/varelo/secoes.png");
  EXPECT_EQ(ProposedPicturePath(style, PictureFormat::Pdf), "/home/ana/varelo/secoes.pdf");
  EXPECT_EQ(ProposedPicturePath({}, PictureFormat::Svg), "perfil.svg");
}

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
  EXPECT_EQ(fit.footer.substr(0, 30), scale.footer.substr(0, 30));
}

}  // namespace
}  // namespace perfil::app

namespace perfil::app {
namespace {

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

}  // namespace
}  // namespace perfil::app
