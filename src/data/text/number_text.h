// Locale-independent parsing of decimal numbers as the exchange files write them.
#pragma once

#include <optional>
#include <string_view>

namespace perfil {

/// Parses a whole token as a decimal real: optional sign ("+" or "-"), digits,
/// optional "." fraction, optional exponent "E"/"e" with optional sign.
/// At least one digit is required. "inf", "nan", hexadecimal and anything
/// trailing are rejected. The separator is always ".".
std::optional<long double> ParseDecimalReal(std::string_view token);

/// As ParseDecimalReal, rounded once, directly to the nearest 64-bit double:
/// the form for values that are stored as doubles (coordinates, elevations).
/// Also rejects values beyond the double range (no infinities are made).
std::optional<double> ParseDecimalDouble(std::string_view token);

/// Parses a whole token as a decimal integer with optional sign.
std::optional<long long> ParseDecimalInteger(std::string_view token);

/// Strips blanks and tabs (and CR) from both ends.
std::string_view TrimBlanks(std::string_view s);

}  // namespace perfil
