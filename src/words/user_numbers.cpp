/*
 * Turns numbers written with a point into the form the user reads: a strict plain-number check
 * decides whether a text is touched at all, the whole part is grouped by three from five digits
 * up, and the point becomes a comma, except in English, where the text is returned unchanged.
 * Text-size names from TextSizeTable get the same treatment for their decimal mark and a " mm"
 * suffix, and the size list joins them in the table's order.
 */
#include "words/user_numbers.h"

#include <cctype>

#include "data/options/text_sizes.h"

namespace perfil {
namespace {

bool IsDigit(char c) { return std::isdigit(static_cast<unsigned char>(c)) != 0; }

// "-", digits, at most one "." with digits after it.
bool IsPlainNumber(std::string_view s) {
  // A leading sign is skipped before the check, so "+5" passes as well as "-5".
  if (!s.empty() && (s.front() == '-' || s.front() == '+')) s.remove_prefix(1);
  const std::size_t point = s.find('.');
  const std::string_view whole = s.substr(0, point);
  // An empty whole part is refused: "", "-" and ".5" all stay as they are.
  if (whole.empty()) return false;
  for (const char c : whole) {
    if (!IsDigit(c)) return false;
  }
  // No point at all: a plain integer such as "10000" is accepted.
  if (point == std::string_view::npos) return true;
  const std::string_view fraction = s.substr(point + 1);
  // "1." is refused, so a trailing point never becomes a lone comma.
  if (fraction.empty()) return false;
  for (const char c : fraction) {
    if (!IsDigit(c)) return false;
  }
  return true;
}

// Groups of three from the right, for a whole part of five digits or more
// ("2500" stays as it is, "10000" reads "10 000").
std::string Grouped(std::string_view digits) {
  if (digits.size() < 5) return std::string(digits);
  std::string out;
  for (std::size_t i = 0; i < digits.size(); ++i) {
    // Worked example: "1234567" has 7 digits; a blank goes before index 1 (6 digits left) and
    // index 4 (3 left), giving "1 234 567".
    if (i > 0 && (digits.size() - i) % 3 == 0) out += ' ';
    out += digits[i];
  }
  return out;
}

}  // namespace

bool UsesDecimalComma(Language language) { return language != Language::English; }

std::string NumberForUser(std::string_view plain, Language language) {
  // English, or anything that is not a plain number ("1e5", "abc", "1."), is returned exactly as
  // given.
  if (!UsesDecimalComma(language) || !IsPlainNumber(plain)) return std::string(plain);
  std::string out;
  if (plain.front() == '-' || plain.front() == '+') {
    out += plain.front();
    plain.remove_prefix(1);
  }
  const std::size_t point = plain.find('.');
  out += Grouped(plain.substr(0, point));
  // The fraction's digits follow the comma ungrouped, so "0.0001" reads "0,0001" and "-12345.5"
  // reads "-12 345,5".
  if (point != std::string_view::npos) out += "," + std::string(plain.substr(point + 1));
  return out;
}

std::string NumberForUser(long long n, Language language) {
  return NumberForUser(std::to_string(n), language);
}

std::string TextSizeForUser(std::string_view key, Language language) {
  for (const TextSize& size : TextSizeTable) {
    if (key != size.name) continue;
    // Only a key equal to a table name gets here, and the last two characters are dropped: "2_5mm"
    // becomes "2_5", then "2,5 mm" or "2.5 mm"; "10mm" becomes "10 mm".
    std::string number(key.substr(0, key.size() - 2));  // without "mm"
    const std::size_t mark = number.find('_');
    // Only the first "_" is replaced by the decimal mark.
    if (mark != std::string::npos) number[mark] = UsesDecimalComma(language) ? ',' : '.';
    return number + " mm";
  }
  // An unknown key comes back unchanged, without " mm" added.
  return std::string(key);
}

std::string TextSizeListForUser(Language language) {
  std::string list;
  for (const TextSize& size : TextSizeTable) {
    // The separator goes only between entries, so an empty table would give "".
    if (!list.empty()) list += ", ";
    list += TextSizeForUser(size.name, language);
  }
  return list;
}

}  // namespace perfil
