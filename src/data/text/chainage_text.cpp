#include "data/text/chainage_text.h"

#include <charconv>
#include <cmath>
#include <string>

namespace perfil {
namespace {

/// `value` in at least `width` digits, zeros in front.
std::string Digits(long long value, std::size_t width) {
  char buf[24];
  std::string text(buf, std::to_chars(buf, buf + sizeof buf, value).ptr);
  if (text.size() < width) text.insert(0, width - text.size(), '0');
  return text;
}

}  // namespace

std::string ChainageLabel(long double metres, Millimetres shown) {
  // Whole millimetres first, so that 999.9999 becomes 1+000.000.
  const long long mm = std::llround(std::fabs(metres) * 1000);
  const long long km = mm / 1000000, rest = mm % 1000000;
  std::string text = metres < 0 && mm > 0 ? "-" : "";
  text += Digits(km, 1) + "+" + Digits(rest / 1000, 3);
  if (shown == Millimetres::Always || rest % 1000 != 0) text += "." + Digits(rest % 1000, 3);
  return text;
}

}  // namespace perfil
