#include "data/number_text.h"

#include <charconv>
#include <cmath>
#include <system_error>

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
  const auto [ptr, ec] = std::from_chars(body->data(), end, value, std::chars_format::general);
  if (ec != std::errc() || ptr != end || !std::isfinite(value)) return std::nullopt;
  return value;
}

}  // namespace

std::optional<long double> ParseDecimalReal(std::string_view token) {
  return ParseChecked<long double>(token);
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
