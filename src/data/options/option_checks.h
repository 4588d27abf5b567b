// What a run may take from the options: every number inside its range, every
// layer name one a drawing can hold, every text size one of the table. One
// check of an option's text: the run makes it before any file is written,
// the window on every field as it is typed and before the settings are
// saved, perfil-batch through the run.
#pragma once

#include <string>
#include <string_view>

#include "base/error.h"
#include "data/options/option_table.h"

namespace perfil {

/// True when a run in this mode reads the option (pointSpacing only when
/// the cross lines are not cut at the triangle sides; the LandXML options
/// only when the terrain and the line come from a LandXML file).
bool OptionUsedBy(const OptionSpec& option, bool sectionMode, const RunOptions& options,
                  bool landxml);

/// A Number option's text converted as the run does ("." separator, blanks
/// around ignored) and checked against its range. Throws PerfilError(Options)
/// naming the option and its text: NotANumber, NotPositive, Negative, Zero or
/// OutOfRange (with the range as low() and high()).
long double CheckedNumber(const OptionSpec& option, std::string_view text);

/// Throws PerfilError(Options) for a layer name no drawing may hold: empty,
/// longer than kMaxLayerNameLength, or holding one of kLayerNameForbidden or
/// a control character.
void CheckLayerName(const OptionSpec& option, std::string_view name);

/// The one check of an option's text as a run reads it: a Number converted
/// and held to its range (CheckedNumber), a Layer name one a drawing can hold
/// (CheckLayerName), a Size one of the text sizes, its spelling turned into
/// the key ("2,5mm" -> "2_5mm"); Choice, Text and Check options pass. Returns
/// the text as the run uses it. Throws PerfilError(Options) naming the
/// option, its text and the fault.
std::string CheckOptionText(const OptionSpec& option, std::string_view text);

}  // namespace perfil
