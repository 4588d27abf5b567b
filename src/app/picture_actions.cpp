/*
 * Turns a picture into file bytes, print sheets and the window's captions without any toolkit, and
 * keeps the page view's sheets. A save goes through PictureFileBytes, which picks the SVG, PNG or
 * PDF writer, and then through an atomic file write. Print and preview both go through
 * PrintSheets, so SheetPages shows the same sheets a print gets. KeepSheetRange then trims a
 * print's layout to the dialog's page range.
 */
#include "app/picture_actions.h"

#include <algorithm>

#include "base/atomic_file.h"
#include "base/error.h"
#include "base/native_file.h"
#include "picture/pdf_writer.h"
#include "picture/png_writer.h"
#include "picture/svg_writer.h"
#include "words/sheet_words.h"

namespace perfil::app {

PictureCaptions CaptionsOfPictures(const Translator& translate, bool pdfSaved) {
  PictureCaptions c;
  c.fit = translate("Ajustar");
  c.saveAs = translate("Salvar como…");
  c.copy = translate("Copiar");
  c.print = translate("Imprimir…");
  c.scaleTab = translate("Escala");
  c.atScale = translate("Na escala do desenho (várias folhas)");
  c.oneSheet = translate("Ajustar a uma folha");
  c.saveTitle = translate("Salvar a figura");
  if (!pdfSaved) {
    // Left empty when PDF is saved, which the header defines as nothing to warn about.
    c.cannotSave = translate("Esta versão não grava PDF: use Imprimir… com uma impressora PDF.");
  }
  c.saveFailed = translate("A figura não pôde ser salva: %1");
  c.printFailed = translate("A impressão falhou: %1");
  c.noPrinter = translate("Nenhuma impressora instalada");
  c.sheetView = translate("Folhas");
  c.paper = translate("Papel");
  c.previousSheet = translate("Folha anterior");
  c.nextSheet = translate("Próxima folha");
  c.preparing = translate("Preparando a figura…");
  c.sheetWords = SheetWordsOf(translate);
  return c;
}

std::string_view ExtensionOf(PictureFormat format) {
  switch (format) {
    case PictureFormat::Png: return ".png";
    case PictureFormat::Svg: return ".svg";
    case PictureFormat::Pdf: return ".pdf";
  }
  return ".png";
}

std::optional<PictureFormat> FormatOfPath(const std::filesystem::path& path) {
  std::string ext = path.extension().string();
  // Lowercases ASCII letters only, so ".PNG" matches while other bytes pass unchanged.
  std::transform(ext.begin(), ext.end(), ext.begin(),
                 [](char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; });
  for (const PictureFormat f : {PictureFormat::Png, PictureFormat::Svg, PictureFormat::Pdf}) {
    if (ext == ExtensionOf(f)) return f;
  }
  return std::nullopt;
}

std::filesystem::path ProposedPicturePath(const PictureStyle& style, PictureFormat format) {
  std::filesystem::path drawing = PathFromUtf8(style.drawingFile);
  // Even the default name has its extension replaced: "perfil.DXF" becomes "perfil.png".
  if (drawing.empty()) drawing = "perfil.DXF";
  return drawing.replace_extension(std::string(ExtensionOf(format)));
}

std::string PictureFileBytes(const Picture& picture, const PictureStyle& style,
                             PictureFormat format) {
  switch (format) {
    case PictureFormat::Svg:
      return SvgDocument(picture, style);
    case PictureFormat::Png:
      return PngImage(picture, style, kDefaultPngWidth);
    case PictureFormat::Pdf:
      // The saved PDF is always laid out at scale on landscape A4, whatever paper the page view
      // shows.
      return PdfDocument(picture, style,
                         PrintLayout(picture, style, Landscape(Paper::A4), false, TodayText()));
  }
  return {};
}

void SavePicture(const Picture& picture, const PictureStyle& style, PictureFormat format,
                 const std::filesystem::path& path) {
  WriteFileAtomically(path, PictureFileBytes(picture, style, format), "the picture");
}

SheetLayout PrintSheets(const Picture& picture, const PictureStyle& style, SheetSize sheet,
                        bool fit) {
  return PrintLayout(picture, style, sheet, fit, TodayText());
}

int PrintSheetCount(const Picture& picture, const PictureStyle& style, SheetSize sheet, bool fit) {
  try {
    // A refused layout counts as zero sheets, which the dialog takes as no range to offer.
    return static_cast<int>(PrintSheets(picture, style, sheet, fit).sheets.size());
  } catch (const PerfilError&) {
    return 0;
  }
}

void SheetPages::Plan(const Picture& picture, const PictureStyle& style, Paper paper, bool fit) {
  // Cleared first so that, if PrintSheets throws, the pages are empty rather than holding the
  // previous sheets.
  layout_ = {};
  current_ = 0;
  paper_ = paper;
  fit_ = fit;
  layout_ = PrintSheets(picture, style, Landscape(paper), fit);
}

bool SheetPages::Next() {
  // With no sheets, 0 + 1 >= 0 refuses, so current_ stays 0 and CurrentLabel never indexes an
  // empty list.
  if (current_ + 1 >= layout_.sheets.size()) return false;
  ++current_;
  return true;
}

bool SheetPages::Previous() {
  if (current_ == 0) return false;
  --current_;
  return true;
}

std::string SheetPages::CurrentLabel() const {
  return layout_.sheets.empty() ? std::string() : layout_.sheets[current_].label;
}

void KeepSheetRange(SheetLayout& layout, int from, int to) {
  // A non-positive `to` with a positive `from` means up to the last sheet.
  if (from <= 0 && to <= 0) return;
  const int count = static_cast<int>(layout.sheets.size());
  const int first = std::clamp(from, 1, std::max(count, 1));
  // E.g. 5 sheets, from 2 to 9: first = 2, last = 5, keeping sheets 2 to 5; from 4 to 2 gives last
  // = 4, keeping sheet 4 alone. max(count, 1) keeps the clamp bounds ordered when count is 0.
  const int last = std::clamp(to <= 0 ? count : to, first, std::max(count, 1));
  if (count == 0) return;
  // The tail is erased first so that `last` still counts the sheets as they were before any erase.
  layout.sheets.erase(layout.sheets.begin() + last, layout.sheets.end());
  layout.sheets.erase(layout.sheets.begin(), layout.sheets.begin() + (first - 1));
}

}  // namespace perfil::app
