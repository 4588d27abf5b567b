// The grade line on the profile drawing: its chords, a mark at each PVI with
// its chainage, elevation and vertical curve, and the grade of each tangent
// written along it; and the two band rows the grade line adds under the
// terrain's (its elevation, and cut or fill, at every station). Drawn only
// when the working data holds a grade line (w.designDrawing).
#pragma once

#include <optional>
#include <string>

#include "data/working/working_data.h"
#include "dxf/drawing_state.h"
#include "dxf/dxf_writer.h"

namespace perfil {

/// Titles of the band rows of a grade line, below the terrain's rows, and
/// their heights in text heights.
inline constexpr std::string_view kDesignRowTitle = "   GREIDE";
inline constexpr std::string_view kCutFillRowTitle = "CORTE/ATERRO";
inline constexpr long double kDesignRowHeight = 10;
inline constexpr long double kCutFillRowHeight = 13;

/// The grade line's chords, PVI marks and tangent grades on the design layer.
void WriteDesignLine(const WorkingData& w, const DrawingState& s, DxfWriter& dxf);

/// The PVI's mark text: "PIV 120.000 cota 101.500 L=40.000" (a parabola's
/// two lengths "L=20.000+30.000" when they differ, a circle's radius too).
std::string PviMarkText(const PviMark& mark);

/// A tangent's grade as written along it: "i=+2.500%".
std::string GradeText(double percent);

/// A cut (+) or fill (−) height as the band row writes it: "+1.234",
/// "-0.512", "0.000".
std::string CutFillText(double height);

}  // namespace perfil
