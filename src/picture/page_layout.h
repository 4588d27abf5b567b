// A picture on paper: at the drawing's own scale across as many sheets as the
// paper needs, or fitted to one sheet. Sizes on paper are millimetres; a
// sheet's millimetres run from its upper left corner, y down.
#pragma once

#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "picture/picture.h"
#include "picture/picture_painter.h"

namespace perfil {

enum class Paper { A4, A3, A2, A1, A0 };

/// "A4" .. "A0" (either case); nothing for any other name.
std::optional<Paper> PaperNamed(std::string_view name);

/// A sheet as it is used, millimetres.
struct SheetSize {
  double width = 0;
  double height = 0;
};

/// The sides a paper of one's own may have, millimetres.
inline constexpr double kSmallestPaperMm = 50;
inline constexpr double kLargestPaperMm = 5000;

/// "WIDTHxHEIGHT" in millimetres ("420x297", "600 x 900"), each side within
/// kSmallestPaperMm..kLargestPaperMm; nothing for anything else.
std::optional<SheetSize> PaperSizeNamed(std::string_view text);

/// The paper lying across (landscape), the way a long profile is read.
SheetSize Landscape(Paper paper);

/// The thin border left blank on every side, the band at the foot of the
/// sheet for its one-line footer, and how much of the drawing the next sheet
/// repeats so that sheets can be joined.
inline constexpr double kSheetMarginMm = 8;
inline constexpr double kFooterBandMm = 6;
inline constexpr double kSheetOverlapMm = 10;
/// Height of the footer's and the sheet label's capitals.
inline constexpr double kFooterTextMm = 2.5;
/// The smallest text on paper: smaller drawing texts are set this high.
inline constexpr double kLeastTextMm = 1.8;
/// A layout needing more sheets is refused: nobody plots that many.
inline constexpr int kMostSheets = 500;

/// Where the drawing's area on a sheet lies, millimetres from its corner.
struct SheetArea {
  double left = 0, top = 0, width = 0, height = 0;
};

/// A picture placed on a sheet: a stretch of the profile drawn for this
/// sheet, or one section of the sheet of sections.
struct SheetPiece {
  /// The picture; empty: the one the sheets are painted from.
  std::shared_ptr<const Picture> picture;
  /// One part of it (a section); empty: all that lies on its sheet.
  std::optional<std::size_t> part;
  /// Drawing units to millimetres on this sheet.
  PictureMapping mapping;
  /// Nothing of the piece is painted outside it.
  SheetArea clip;
};

struct Sheet {
  /// Drawing units to millimetres on this sheet (a sheet without pieces
  /// shows the whole picture through it).
  PictureMapping mapping;
  std::string label;  ///< "Folha 2/5"
  std::vector<SheetPiece> pieces{};
  /// Texts of the sheet beside its pieces (a section's own scale, a new
  /// datum): millimetres from the sheet's lower left corner, y up.
  std::vector<PictureText> notes{};
  /// Lines of the sheet beside its pieces (where a new datum starts), as the notes.
  std::vector<PictureLine> marks{};
  /// What the sheet holds, as its title block says it: "0+000 a 0+240".
  std::string range{};
  /// The scales as drawn on this sheet; 0 where none holds.
  double hScale = 0;
  double vScale = 0;
};

struct SheetLayout {
  SheetSize size;
  SheetArea area;  ///< the drawing is clipped to it on every sheet
  double mmPerUnit = 0;
  std::vector<Sheet> sheets;  ///< in order along the drawing
  int columns = 0;
  int rows = 0;
  std::string footer;  ///< the same on every sheet
  /// Sheets made for paper carry a title block instead of the footer, with
  /// the date and the program (name and version) it names.
  bool titled = false;
  std::string date{};
  std::string program{};
};

/// The drawing at 1:`hScale`, where one drawing unit is 1000/`hScale` mm on
/// paper, laid across sheets of `size`: column by column from the drawing's
/// left end, each column from the top down; a drawing narrower or lower than
/// one sheet is centred on it. Throws PerfilError(Options) past kMostSheets
/// or for a scale that is not a positive number.
SheetLayout AtScale(const PictureBox& box, double hScale, SheetSize size);

/// The whole drawing as large as one sheet of `size` holds it, centred.
SheetLayout FittedToOneSheet(const PictureBox& box, SheetSize size);

/// The facts each sheet's footer gives, one line: the drawing's file, the
/// run's scales, the date and the program.
struct SheetFacts {
  std::string drawingFile;  ///< UTF-8
  double hScale = 0;
  double vScale = 0;
  std::string date;  ///< as the caller writes it (YYYY-MM-DD)
  std::string program;  ///< "Perfil 1.2.3"
};
std::string FooterLine(const SheetFacts& facts);

/// Today's date, YYYY-MM-DD, local time.
std::string TodayText();

/// What a surface that shows sheets does: the walk over the sheets
/// (PaintSheets) calls it.
class SheetSurface {
 public:
  virtual ~SheetSurface() = default;
  /// Before every sheet but the first.
  virtual void NextSheet() = 0;
  /// Only this area (millimetres) is painted until Unclip.
  virtual void Clip(const SheetArea& area) = 0;
  virtual void Unclip() = 0;
  /// The surface's painter for `mm`, a mapping to millimetres on the sheet.
  virtual std::unique_ptr<PicturePainter> Painter(const PictureMapping& mm) = 0;
};

/// Every sheet of `layout` in turn: the drawing clipped to its area, then
/// the sheet's label at the right of the foot and the footer at its left.
void PaintSheets(const Picture& picture, const PictureStyle& style, const SheetLayout& layout,
                 SheetSurface& surface);

/// Sheet `index` of `layout` alone, as PaintSheets paints it (a page view
/// shows one sheet at a time).
void PaintSheet(const Picture& picture, const PictureStyle& style, const SheetLayout& layout,
                std::size_t index, SheetSurface& surface);

/// The pieces of `sheet`, or the whole picture through its mapping.
void PaintSheetDrawing(const Picture& picture, const PictureStyle& style, const Sheet& sheet,
                       const SheetArea& area, SheetSurface& surface);

/// The texts at the foot of sheet `index` (millimetres, y up from the
/// sheet's lower edge): the footer and the label.
std::vector<PictureText> SheetTexts(const SheetLayout& layout, std::size_t index);

/// A mapping in millimetres carried to a surface of `unitsPerMm`.
PictureMapping InSurfaceUnits(const PictureMapping& mm, double unitsPerMm);

}  // namespace perfil
