// The grade line as a small text table of PVIs, for users who have no
// LandXML: one PVI per line,
//
//     chainage ; elevation ; vertical curve length
//
// in metres, the chainage on the profile's chainage axis (the run's start
// chainage included). The curve length is the horizontal length of a
// symmetric parabola centred on the PVI; empty, missing or 0 means none
// (so the first and last PVIs need only two fields).
//
// The table follows the user's spreadsheet, like the tables Perfil writes:
// ";" between fields and the decimal comma ("1234,5"), or "," between fields
// and the decimal point ("1234.5"). The first PVI's line decides which: ";"
// in it means the first form. A decimal point in a ";" file is refused
// rather than guessed at, since spreadsheets in that form write "1.234" for
// one thousand two hundred and thirty-four.
//
// Also allowed: blank lines; comment lines, whose first non-blank character
// is "#"; one header line before the first PVI (a line that does not start
// like a PVI: with a digit, a sign, a decimal mark or a separator); empty fields at
// the end of a line (spreadsheets add them). Lines end in CR LF, LF or CR.
//
// Bytes: numbers are ASCII, so the code page matters only for what the
// messages quote. A file starting with the UTF-8 byte-order mark is taken as
// UTF-8 (and quoted in Windows-1252, the core's text); any other as
// Windows-1252.
#pragma once

#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "data/working/grade_line_records.h"

namespace perfil {

/// The PVIs of the table, in order. Refuses what is no grade line with a
/// PerfilError (ErrorKind::Input, Fault::PviTable) naming the file, the
/// line and the field (in its text, and as field() with the problem as
/// detail(), a kPvi* key, for the other languages): a field that is not a number, fewer
/// than two or more than three fields, chainages that do not increase, a
/// negative curve length, a curve at the first or last PVI, two curves (or
/// a curve and a neighbouring PVI) that do not fit between their PVIs,
/// fewer than two PVIs. `fileName` names the file in messages (UTF-8).
std::vector<Pvi> ParsePviTable(std::string_view bytes, const std::string& fileName);

/// As ParsePviTable on the file's bytes. Throws PerfilError(Input) when the
/// file cannot be read.
std::vector<Pvi> ReadPviTable(const std::filesystem::path& file);

}  // namespace perfil
