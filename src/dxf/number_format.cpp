#include "dxf/number_format.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <limits>
#include <string_view>
#include <system_error>

namespace perfil {
namespace {

static_assert(std::numeric_limits<long double>::digits == 64,
              "the number forms assume the 80-bit extended format");

/// |x| as an exact decimal: value = 0.d1d2d3... x 10^(exponent + 1), that is
/// d1 stands at the power `exponent`. No leading or trailing zero digits;
/// zero has no digits.
struct Decimal {
  std::string digits;
  int exponent = 0;
  bool IsZero() const { return digits.empty(); }
};

/// Every binary fraction has a finite decimal expansion with as many
/// fractional digits as it has fractional bits, so asking for that many
/// digits gives the value itself, not a rounding of it. Rounding halves away
/// from zero needs the exact digits: a tie can only be seen there.
Decimal ExactDecimal(long double x) {
  Decimal d;
  const long double a = std::fabs(x);
  if (a == 0) return d;
  int binaryExponent = 0;
  std::frexp(a, &binaryExponent);  // a = f * 2^binaryExponent, f in [0.5, 1)
  const int mantissaBits = std::numeric_limits<long double>::digits;
  // Denormals have fewer significant bits; the bound still covers them.
  const int fractionBits = std::max(0, mantissaBits - binaryExponent);
  const int integerDigits = std::max(1, binaryExponent) * 30103 / 100000 + 2;
  std::string text(static_cast<std::size_t>(integerDigits + fractionBits + 8), '\0');
  const auto result = std::to_chars(text.data(), text.data() + text.size(), a,
                                    std::chars_format::fixed, fractionBits);
  text.resize(static_cast<std::size_t>(result.ptr - text.data()));

  const std::size_t point = text.find('.');
  const std::string_view whole =
      std::string_view(text).substr(0, point == std::string::npos ? text.size() : point);
  const std::string_view fraction =
      point == std::string::npos ? std::string_view() : std::string_view(text).substr(point + 1);

  const std::size_t firstWhole = whole.find_first_not_of('0');
  if (firstWhole != std::string_view::npos) {
    d.digits.assign(whole.substr(firstWhole));
    d.exponent = static_cast<int>(whole.size() - firstWhole) - 1;
    d.digits.append(fraction);
  } else {
    const std::size_t firstFraction = fraction.find_first_not_of('0');
    d.digits.assign(fraction.substr(firstFraction));
    d.exponent = -static_cast<int>(firstFraction) - 1;
  }
  d.digits.erase(d.digits.find_last_not_of('0') + 1);
  return d;
}

/// Keeps the digits at powers >= `lowestPower`; a dropped digit of 5 or more
/// rounds the magnitude up (halves away from zero).
Decimal RoundAt(Decimal d, int lowestPower) {
  if (d.IsZero()) return d;
  const int keep = d.exponent - lowestPower + 1;
  if (keep < 0) return {};
  if (keep == 0) {
    if (d.digits[0] >= '5') return {"1", lowestPower};
    return {};
  }
  const auto kept = static_cast<std::size_t>(keep);
  if (kept >= d.digits.size()) return d;
  const bool up = d.digits[kept] >= '5';
  d.digits.resize(kept);
  if (up) {
    std::size_t i = kept;
    while (i > 0 && d.digits[i - 1] == '9') {
      d.digits[i - 1] = '0';
      --i;
    }
    if (i == 0) {
      d.digits.insert(d.digits.begin(), '1');
      ++d.exponent;
    } else {
      ++d.digits[i - 1];
    }
  }
  d.digits.erase(d.digits.find_last_not_of('0') + 1);
  return d;
}

/// The digit of `d` at the given power of ten ('0' outside its digits).
char DigitAt(const Decimal& d, int power) {
  const int index = d.exponent - power;
  if (index < 0 || index >= static_cast<int>(d.digits.size())) return '0';
  return d.digits[static_cast<std::size_t>(index)];
}

std::string NonFinite(long double x) {
  if (std::isnan(x)) return "NAN";
  return x < 0 ? "-INF" : "INF";
}

}  // namespace

std::size_t FormatDxfNumberInto(long double x, char* out) {
  // to_chars gives "d.ddddddddddddddE+dd" with the mantissa correctly
  // rounded (a carry such as 9.99...95 -> 1.0E+01 moves the exponent). Within
  // the range of a double its shortest-digit algorithm is many times faster
  // than the extended one, and fifteen digits of a double are as exact as the
  // form needs: only a value within a double's rounding of a fifteenth-digit
  // tie could come out one unit apart in that digit.
  char buffer[64];
  const long double a = std::fabs(x);
  const bool fitsDouble = a == 0 || (a >= std::numeric_limits<double>::min() &&
                                     a <= std::numeric_limits<double>::max());
  const auto result =
      fitsDouble ? std::to_chars(buffer, buffer + sizeof buffer, static_cast<double>(a),
                                 std::chars_format::scientific, 14)
                 : std::to_chars(buffer, buffer + sizeof buffer, a, std::chars_format::scientific,
                                 14);
  const std::string_view text(buffer, static_cast<std::size_t>(result.ptr - buffer));
  const std::size_t e = text.find('e');
  std::size_t n = 0;
  out[n++] = (x < 0) ? '-' : ' ';  // -0 is not negative: it prints as 0
  if (e == std::string_view::npos) {
    const std::string word = NonFinite(x);
    for (const char c : word) out[n++] = c;
    return n;
  }
  for (std::size_t i = 0; i < e; ++i) out[n++] = text[i];
  out[n++] = 'E';
  out[n++] = text[e + 1];  // exponent sign
  const std::string_view exponentDigits = text.substr(e + 2);
  for (std::size_t i = exponentDigits.size(); i < 4; ++i) out[n++] = '0';
  for (const char c : exponentDigits) out[n++] = c;
  return n;
}

std::string FormatDxfNumber(long double x) {
  char out[kDxfNumberBuffer];
  return std::string(out, FormatDxfNumberInto(x, out));
}

std::string FormatGeneral(long double x, int precision) {
  if (!std::isfinite(x)) return NonFinite(x);
  Decimal d = ExactDecimal(x);
  if (d.IsZero()) return "0";
  const int lowestPower = d.exponent - precision + 1;
  d = RoundAt(std::move(d), lowestPower);
  // n: the rounded value is 0.d1d2... x 10^n.
  const int n = d.exponent + 1;
  std::string out;
  if (x < 0) out += '-';
  if (n > precision || n < -3) {
    out += d.digits[0];
    if (d.digits.size() > 1) {
      out += '.';
      out.append(d.digits, 1);
    }
    out += 'E';
    char buffer[16];
    const auto result = std::to_chars(buffer, buffer + sizeof buffer, n - 1);
    out.append(buffer, result.ptr);
    return out;
  }
  if (n <= 0) {
    out += "0.";
    out.append(static_cast<std::size_t>(-n), '0');
    out += d.digits;
    return out;
  }
  const auto wholeDigits = static_cast<std::size_t>(n);
  out.append(d.digits, 0, wholeDigits);
  if (d.digits.size() < wholeDigits) out.append(wholeDigits - d.digits.size(), '0');
  if (d.digits.size() > wholeDigits) {
    out += '.';
    out.append(d.digits, wholeDigits);
  }
  return out;
}

std::string FormatFixed(long double x, int precision, int decimals) {
  if (!std::isfinite(x)) return NonFinite(x);
  Decimal d = ExactDecimal(x);
  if (!d.IsZero()) {
    const int lowestPower = std::max(-decimals, d.exponent - precision + 1);
    d = RoundAt(std::move(d), lowestPower);
  }
  const int wholeDigits = d.IsZero() ? 1 : std::max(1, d.exponent + 1);
  if (wholeDigits > precision) return FormatGeneral(x, precision);

  std::string out;
  if (x < 0 && !d.IsZero()) out += '-';
  if (d.IsZero() || d.exponent < 0) {
    out += '0';
  } else {
    for (int power = d.exponent; power >= 0; --power) out += DigitAt(d, power);
  }
  if (decimals > 0) {
    out += '.';
    for (int power = -1; power >= -decimals; --power) out += DigitAt(d, power);
  }
  return out;
}

}  // namespace perfil
