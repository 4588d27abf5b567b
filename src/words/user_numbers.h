// Numbers in what the window and perfil-batch say, written as their user
// writes them: a decimal comma in Portuguese and Spanish ("2,5", "0,01"),
// and the thousands of a long number set apart by a blank ("100 000"). What
// files hold, and what the user typed, keeps its own form.
#pragma once

#include <string>
#include <string_view>

#include "words/language.h"

namespace perfil {

/// True for the languages that write a decimal comma.
bool UsesDecimalComma(Language language);

/// A number written with "." as decimal point ("-1234.5", "0.01",
/// "10000000") in `language`'s form: "-1234,5", "0,01", "10 000 000" in
/// Portuguese and Spanish; English keeps the point and writes no separator
/// (as it always has). Integer parts of five digits or more are grouped by
/// three; anything that is not such a number is returned as it is.
std::string NumberForUser(std::string_view plain, Language language);

/// The same for a whole number.
std::string NumberForUser(long long n, Language language);

/// A text size of the settings file ("2_5mm", "10mm") as the size list shows
/// it: "2,5 mm" (Portuguese, Spanish), "2.5 mm" (English), "10 mm". An
/// unknown name is returned as it is.
std::string TextSizeForUser(std::string_view key, Language language);

/// Every text size as the size list shows it, joined by ", ".
std::string TextSizeListForUser(Language language);

}  // namespace perfil
