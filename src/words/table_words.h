// The table's column names in the user's language, from the dictionary.
#pragma once

#include "run/run_table.h"
#include "words/language.h"

namespace perfil {

/// The header of the profile's and the sections' tables in `language`
/// (Portuguese: the names the table has always had).
TableHeader TableHeaderFor(Language language);

/// The same by the index of line 17 of tolbec.ini (0, 1, 2; anything else
/// is Portuguese).
TableHeader TableHeaderForIndex(int languageIndex);

}  // namespace perfil
