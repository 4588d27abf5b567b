// Sheets made for paper: the profile cut into stretches of chainage, each
// drawn whole for its sheet (axis, grid, band rows with their names), and the
// sections placed whole on sheets in station order. Fewest sheets first: the
// paper is turned where that saves sheets.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "picture/page_layout.h"
#include "picture/picture.h"

namespace perfil {

/// A stretch of the profile as its own drawing, and where its chainage axis
/// and base line lie in it (drawing units).
struct StretchDrawing {
  std::shared_ptr<const Picture> picture;
  double chainageZeroX = 0;  ///< x of chainage 0: chainage c is at this + c
  double baseY = 0;          ///< y of the base line, under which the band rows hang
  double frameLeftX = 0;     ///< x of the frame's left edge, where the axis stands
};

/// A profile drawn anew for a stretch of its chainage: the run's drawing
/// stages on the rows of that stretch, with its own elevation range. The
/// run, which has the rows, makes it.
class ProfileStretches {
 public:
  virtual ~ProfileStretches() = default;
  virtual double StartChainage() const = 0;
  virtual double EndChainage() const = 0;
  /// The chainage grid's step: stretches end on it and overlap by one.
  virtual double GridStep() const = 0;
  /// The chainages of the profile's points, in order: where a new datum may
  /// start without its stretch reaching past it. Empty: on the grid.
  virtual std::vector<double> PointChainages() const { return {}; }
  /// The drawing of the points from the last at or before `from` to the
  /// first at or after `to`.
  virtual StretchDrawing Draw(double from, double to) const = 0;
  /// The same drawing cut exactly at `from` and `to`: where one falls
  /// between two points with elevations, the line starts (ends) on the
  /// segment there, at a point of its own that is not annotated. A new
  /// datum starts inside a segment that climbs more than a sheet holds.
  virtual StretchDrawing DrawBetween(double from, double to) const { return Draw(from, to); }
};

/// Gap between pieces on a sheet, millimetres.
inline constexpr double kPieceGapMm = 4;
/// Width of a new datum's elevation labels beside the line where it starts.
inline constexpr double kDatumLabelsMm = 12;

/// The area a titled sheet of `size` leaves to the drawing.
SheetArea TitledArea(SheetSize size);

/// "0+000 a 0+240": the words' range with both chainages (millimetres only
/// where a chainage is not a whole metre, "1+005.500").
std::string ChainageRange(double from, double to, const SheetWords& words);

/// The largest standard scale (1:1, 1:2, 1:2.5, 1:5, 1:10 ...) no larger
/// than 1:`denominator` says: the smallest standard denominator at least
/// `denominator`.
double StandardScaleAtMost(double denominator);

/// The profile at 1:hScale, V 1:vScale, stretch by stretch: each sheet one
/// stretch as wide as the sheet holds, consecutive sheets overlapping by one
/// grid step, the last ending at the profile's end. Where a stretch's
/// elevations do not fit the sheet's height, its line steps down (or up) to
/// a new datum where it leaves the sheet: the band rows run on, the
/// elevation axis restarts there, marked. `paper` either way round.
SheetLayout ProfileSheets(const ProfileStretches& profile, const PictureStyle& style,
                          SheetSize paper);

/// The sections of `picture` (its sheet parts) whole, in station order, in
/// columns at 1:hScale; a section larger than the sheet alone on a sheet at
/// the largest standard scale that fits, stated under it.
SheetLayout SectionSheets(const Picture& picture, const PictureStyle& style, SheetSize paper);

/// The whole picture on one sheet, as large as it fits (the paper turned to
/// fit it larger), with the scales that truly hold.
SheetLayout FittedSheet(const Picture& picture, const PictureStyle& style, SheetSize paper);

/// "Folha n/N" on every sheet of `layout`.
void NumberSheets(SheetLayout& layout, const SheetWords& words);

}  // namespace perfil
