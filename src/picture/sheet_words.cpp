/*
 * Fills each sheet's label from the words' template, with the sheet's number, counted from 1, for
 * %1 and the layout's sheet count for %2.
 */
#include "picture/sheet_words.h"

namespace perfil {
namespace {

// Only the first occurrence of `mark` is replaced; a template without it is left as it stands.
void Replace(std::string& text, std::string_view mark, const std::string& by) {
  const std::size_t at = text.find(mark);
  if (at != std::string::npos) text.replace(at, mark.size(), by);
}

}  // namespace

void LabelSheets(SheetLayout& layout, const SheetWords& words) {
  const std::string count = std::to_string(layout.sheets.size());
  for (std::size_t i = 0; i < layout.sheets.size(); ++i) {
    std::string label = words.sheetLabel;
    Replace(label, "%1", std::to_string(i + 1));
    Replace(label, "%2", count);
    layout.sheets[i].label = std::move(label);
  }
}

}  // namespace perfil
