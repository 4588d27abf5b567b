// Text conversions between the terminal (UTF-8) and the data (Windows-1252 bytes).
#pragma once

#include "data/cp1252_text.h"

namespace perfil::cli {

using perfil::Cp1252ToUtf8;
using perfil::Utf8ToCp1252;

}  // namespace perfil::cli
