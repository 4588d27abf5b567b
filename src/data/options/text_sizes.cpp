#include "data/options/text_sizes.h"

#include "data/text/number_text.h"

namespace perfil {

std::optional<std::string> TextSizeKey(std::string_view typed) {
  for (const TextSize& size : TextSizeTable) {
    if (typed == size.name) return std::string(size.name);
  }
  std::string number(TrimBlanks(typed));
  // "2,5 mm", as the window's size list shows it, has a blank before "mm".
  if (number.ends_with("mm")) number = std::string(TrimBlanks(number.substr(0, number.size() - 2)));
  for (char& c : number) {
    if (c == ',' || c == '_') c = '.';
  }
  // Only plain millimetres: no sign, no exponent.
  if (number.empty() || number.find_first_not_of("0123456789.") != std::string::npos) return {};
  const auto value = ParseDecimalReal(number);
  if (!value) return {};
  for (const TextSize& size : TextSizeTable) {
    if (*value == static_cast<long double>(size.millimetres)) return std::string(size.name);
  }
  return {};
}

std::string TextSizeList() {
  std::string list;
  for (const TextSize& size : TextSizeTable) {
    if (!list.empty()) list += ", ";
    list += size.name;
  }
  return list;
}

}  // namespace perfil
