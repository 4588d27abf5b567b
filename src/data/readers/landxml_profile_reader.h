// The grade line of a LandXML alignment: a ProfAlign among its Profiles, a
// sequence of PVI, ParaCurve (symmetric parabola of `length`),
// UnsymParaCurve (`lengthIn` before, `lengthOut` after the PVI) and
// CircCurve (a circle of `radius`, else of arc `length`) elements, each
// "station elevation". Stations are counted as the alignment counts them
// (its station equations applied) and read as chainages of the profile (the
// alignment's staStart included, the equations undone); lengths in the
// file's unit, converted.
#pragma once

#include <span>
#include <string>

#include "data/readers/landxml_alignment.h"
#include "data/readers/landxml_document.h"
#include "data/working/grade_line_records.h"

namespace perfil {

/// The ProfAlign named `wanted` of the alignment (named `alignmentName` in
/// messages), or, when `wanted` is empty, its only one. Throws
/// PerfilError(Input) naming the element and its line: no ProfAlign, several
/// and none chosen (listing their names and the option that chooses), an
/// unknown name, an element that is no PVI, a value that is not a number,
/// and what is no grade line (fewer than two PVIs, stations that do not
/// increase, a curve at the first or last PVI, a negative length). Curves
/// that overlap are read: the grade line says where.
/// `equations`: the alignment's, in metres, by internal station.
DesignProfile ReadProfAlign(const LandXmlDocument& doc, const XmlNode& alignment,
                            const std::string& alignmentName, const std::string& wanted,
                            long double toMetres,
                            std::span<const StationEquation> equations = {});

/// The names of the alignment's ProfAligns (UTF-8, "#n" for one without), in file order.
std::vector<std::string> ProfAlignNames(const XmlNode& alignment);

}  // namespace perfil
