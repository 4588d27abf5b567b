// What the picture window of "Visualizar" can do with its picture, without a
// toolkit: its captions in the window's language, the formats this build
// saves, the file the save dialog proposes, the files' bytes, and the sheets
// a print gets. Both windows (Qt, Win32) only bind these to their dialogs.
#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "picture/page_layout.h"
#include "picture/picture.h"
#include "words/language.h"

namespace perfil::app {

/// The picture window's texts, UTF-8, in the window's language.
struct PictureCaptions {
  std::string fit;        ///< "Ajustar"
  std::string saveAs;     ///< "Salvar como…"
  std::string copy;       ///< "Copiar"
  std::string print;      ///< "Imprimir…"
  std::string scaleTab;   ///< our part of the print dialog: "Escala"
  std::string atScale;    ///< the print at the drawing's scale, across sheets
  std::string oneSheet;   ///< the print fitted to one sheet
  std::string saveTitle;  ///< the save dialog's title
  /// What this build cannot save, for the save dialog; empty when it saves all.
  std::string cannotSave;
  /// Messages; %1 is the reason.
  std::string saveFailed;
  std::string printFailed;
  std::string noPrinter;
  /// The page view: its button, the paper, the sheet shown.
  std::string sheetView;      ///< "Folhas"
  std::string paper;          ///< "Papel"
  std::string previousSheet;  ///< "Folha anterior"
  std::string nextSheet;      ///< "Próxima folha"
  /// What the view says while it prepares a large picture.
  std::string preparing;
  /// The texts on the sheets (title block, sheet numbers, notes).
  SheetWords sheetWords;
};
PictureCaptions CaptionsOfPictures(const Translator& translate, bool pdfSaved);

enum class PictureFormat { Png, Svg, Pdf };

/// ".png", ".svg", ".pdf".
std::string_view ExtensionOf(PictureFormat format);
/// The format a file name asks for by its extension (either case).
std::optional<PictureFormat> FormatOfPath(const std::filesystem::path& path);

/// The file the save dialog proposes: the drawing's folder and name (the
/// exchange directory's perfil.DXF gives perfil.png there).
std::filesystem::path ProposedPicturePath(const PictureStyle& style, PictureFormat format);

/// The file's bytes, as perfil-batch writes them: the PNG --png writes, the
/// SVG of --svg, the PDF of --pdf (at the drawing's scale on A4). Throws
/// PerfilError where this build cannot make the format.
std::string PictureFileBytes(const Picture& picture, const PictureStyle& style,
                             PictureFormat format);

/// Writes PictureFileBytes through a temporary file renamed into place.
void SavePicture(const Picture& picture, const PictureStyle& style, PictureFormat format,
                 const std::filesystem::path& path);

/// The sheets of a print on paper of `sheet` (millimetres, as the printer
/// holds it): at the drawing's scale, or fitted to one sheet; footed with the
/// drawing's file, the scales, today's date and the program.
SheetLayout PrintSheets(const Picture& picture, const PictureStyle& style, SheetSize sheet,
                        bool fit);

/// How many sheets the print dialog's page range offers: those of a print
/// on `sheet` (at scale or fitted); 0 where that layout is refused (the
/// print then says why), and the dialog offers no range.
int PrintSheetCount(const Picture& picture, const PictureStyle& style, SheetSize sheet, bool fit);

/// The papers the page view offers, smallest first: A4 .. A0.
inline constexpr Paper kPagePapers[] = {Paper::A4, Paper::A3, Paper::A2, Paper::A1, Paper::A0};

/// The page view of the picture window: the sheets the PDF and the print get
/// on the paper chosen (the same layout, so the preview prints exactly
/// them), one shown at a time.
class SheetPages {
 public:
  /// Lays `picture` out on `paper` (lying across, turned where that takes
  /// fewer sheets), at the drawing's scale or fitted to one sheet, and shows
  /// the first sheet. Throws PerfilError where the layout is refused (too
  /// many sheets); the pages are then empty.
  void Plan(const Picture& picture, const PictureStyle& style, Paper paper, bool fit);
  const SheetLayout& Layout() const { return layout_; }
  Paper ChosenPaper() const { return paper_; }
  bool Fitted() const { return fit_; }
  std::size_t Count() const { return layout_.sheets.size(); }
  /// The sheet shown, from 0.
  std::size_t Current() const { return current_; }
  /// Another sheet, within the first and the last; false where none is left that way.
  bool Next();
  bool Previous();
  /// The sheet shown's own label ("Folha 2/5"); empty without sheets.
  std::string CurrentLabel() const;

 private:
  SheetLayout layout_;
  Paper paper_ = Paper::A4;
  bool fit_ = false;
  std::size_t current_ = 0;
};

/// Keeps sheets `from` to `to` (counted from 1, as the print dialog's page
/// range gives them) of `layout`, each with its own label; a range outside
/// the sheets is clamped to them, and 0 for both keeps every sheet.
void KeepSheetRange(SheetLayout& layout, int from, int to);

}  // namespace perfil::app
