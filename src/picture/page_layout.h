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
/// A layout needing more sheets is refused: nobody plots that many.
inline constexpr int kMostSheets = 500;

/// Where the drawing's area on a sheet lies, millimetres from its corner.
struct SheetArea {
  double left = 0, top = 0, width = 0, height = 0;
};

struct Sheet {
  /// Drawing units to millimetres on this sheet.
  PictureMapping mapping;
  std::string label;  ///< "Folha 2/5"
};

struct SheetLayout {
  SheetSize size;
  SheetArea area;  ///< the drawing is clipped to it on every sheet
  double mmPerUnit = 0;
  std::vector<Sheet> sheets;  ///< in order along the drawing
  int columns = 0;
  int rows = 0;
  std::string footer;  ///< the same on every sheet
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

/// The texts at the foot of sheet `index` (millimetres, y up from the
/// sheet's lower edge): the footer and the label.
std::vector<PictureText> SheetTexts(const SheetLayout& layout, std::size_t index);

/// A mapping in millimetres carried to a surface of `unitsPerMm`.
PictureMapping InSurfaceUnits(const PictureMapping& mm, double unitsPerMm);

}  // namespace perfil
