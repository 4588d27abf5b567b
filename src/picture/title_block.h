// The title block at the foot of every sheet made for paper: the job, the
// surface and alignment, the scales as drawn, the date, the sheet's number
// and what it holds, the program; the user's title, name and company.
#pragma once

#include <cstddef>
#include <string>
#include <vector>

#include "picture/page_layout.h"
#include "picture/picture.h"

namespace perfil {

/// Height of the title block and the gap above it, millimetres.
inline constexpr double kTitleBlockMm = 17;
inline constexpr double kTitleBlockGapMm = 2;
/// Capital height of the title block's texts and of the notes on a sheet:
/// well above the 1.8 mm that stays legible on paper.
inline constexpr double kTitleTextMm = 2.5;
inline constexpr double kSheetNoteMm = 2.5;

/// "1:500", "1:155.3": a scale's denominator to four significant figures.
std::string ScaleText(double denominator);

/// "H 1:500 V 1:50", or the words' "sem escala" where none holds.
std::string ScalesOf(const Sheet& sheet, const SheetWords& words);

/// The block's frame and texts for sheet `index`: millimetres from the
/// sheet's lower left corner, y up.
struct TitleBlockDrawing {
  std::vector<PictureLine> lines;
  std::vector<PictureText> texts;
};
TitleBlockDrawing TitleBlock(const PictureStyle& style, const SheetLayout& layout,
                             std::size_t index, const std::string& date,
                             const std::string& program);

}  // namespace perfil
