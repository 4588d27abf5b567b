// A chainage as the surveyor writes it: kilometres, "+", metres in three
// digits, then the millimetres ("1+240.000"). The stations of a LandXML
// alignment always carry the millimetres; the sheets' ranges only when the
// chainage is not a whole metre ("0+240", "1+005.500").
#pragma once

#include <string>

namespace perfil {

enum class Millimetres { Always, WhenNotWhole };

/// `metres` rounded to the millimetre; "-" before a negative one
/// ("-0+020.000"), none when it rounds to zero.
std::string ChainageLabel(long double metres, Millimetres shown);

}  // namespace perfil
