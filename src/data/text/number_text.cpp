#include "data/text/number_text.h"

#include <algorithm>
#include <cerrno>
#include <charconv>
#include <cmath>
#include <cstdlib>
#include <string>
#include <system_error>

#include "data/text/decimal_double.h"

namespace perfil {
namespace {

bool IsDigit(char c) { return c >= '0' && c <= '9'; }

/// from_chars takes "-" but not "+", and besides decimals it takes "inf" and
/// "nan". Returns the token ready for it, or nothing when it cannot be a
/// decimal; from_chars then checks the rest of the grammar.
std::optional<std::string_view> DecimalBody(std::string_view token) {
  std::size_t first = 0;
  if (!token.empty() && token[0] == '+') {
    token.remove_prefix(1);
  } else if (!token.empty() && token[0] == '-') {
    first = 1;
  }
  if (first >= token.size() || !(IsDigit(token[first]) || token[first] == '.')) {
    return std::nullopt;
  }
  return token;
}

template <typename Real>
std::optional<Real> ParseChecked(std::string_view token) {
  const auto body = DecimalBody(token);
  if (!body) return std::nullopt;
  Real value = 0;
  const char* end = body->data() + body->size();
  // The whole token must be used: "12abc" or "0x10" stop early.
  const auto [ptr, ec] = DecimalToDouble(body->data(), end, value);
  if (ec != std::errc() || ptr != end || !std::isfinite(value)) return std::nullopt;
  return value;
}

/// The token as digits and a power of ten without a decimal point
/// ("7499810.0015" becomes "74998100015e-4"), or nothing when it is not a
/// decimal: optional sign, digits with an optional point, optional exponent.
std::optional<std::string> PointlessForm(std::string_view token) {
  std::string out;
  std::size_t i = 0;
  if (i < token.size() && (token[i] == '+' || token[i] == '-')) {
    if (token[i] == '-') out += '-';
    ++i;
  }
  bool anyDigit = false;
  long long exponent = 0;
  for (; i < token.size() && IsDigit(token[i]); ++i, anyDigit = true) out += token[i];
  if (i < token.size() && token[i] == '.') {
    for (++i; i < token.size() && IsDigit(token[i]); ++i, anyDigit = true) {
      out += token[i];
      --exponent;
    }
  }
  if (!anyDigit) return std::nullopt;
  if (i < token.size() && (token[i] == 'e' || token[i] == 'E')) {
    ++i;
    bool negative = false;
    if (i < token.size() && (token[i] == '+' || token[i] == '-')) negative = token[i++] == '-';
    if (i == token.size()) return std::nullopt;
    // Far beyond any extended value either way; the sum cannot overflow.
    constexpr long long kExponentCap = 1000000;
    long long written = 0;
    for (; i < token.size() && IsDigit(token[i]); ++i) {
      written = std::min(written * 10 + (token[i] - '0'), kExponentCap);
    }
    exponent += negative ? -written : written;
  }
  if (i != token.size()) return std::nullopt;
  out += 'e';
  out += std::to_string(exponent);
  return out;
}

}  // namespace

std::optional<long double> ParseDecimalReal(std::string_view token) {
  // from_chars would be the natural reader, but MinGW's goes through double
  // and loses the extended bits ("0.1", a survey origin like 7499810.0015).
  // strtold rounds correctly to the 80-bit format everywhere, and the form
  // without a decimal point reads the same in every locale.
  const auto text = PointlessForm(token);
  if (!text) return std::nullopt;
  errno = 0;
  char* end = nullptr;
  const long double value = std::strtold(text->c_str(), &end);
  if (end != text->c_str() + text->size()) return std::nullopt;
  // Out of range (too large, or so small it vanished), as from_chars reports it.
  if (errno == ERANGE && (value == 0 || !std::isfinite(value))) return std::nullopt;
  if (!std::isfinite(value)) return std::nullopt;
  return value;
}

std::optional<double> ParseDecimalDouble(std::string_view token) {
  return ParseChecked<double>(token);
}

std::optional<long long> ParseDecimalInteger(std::string_view token) {
  if (!token.empty() && token[0] == '+') {
    token.remove_prefix(1);
    if (!token.empty() && token[0] == '-') return std::nullopt;
  }
  if (token.empty()) return std::nullopt;
  long long value = 0;
  const char* end = token.data() + token.size();
  const auto [ptr, ec] = std::from_chars(token.data(), end, value, 10);
  if (ec != std::errc() || ptr != end) return std::nullopt;
  return value;
}

std::string_view TrimBlanks(std::string_view s) {
  constexpr std::string_view kBlanks = " \t\r";
  const auto first = s.find_first_not_of(kBlanks);
  if (first == std::string_view::npos) return {};
  const auto last = s.find_last_not_of(kBlanks);
  return s.substr(first, last - first + 1);
}

}  // namespace perfil
