// The words printed on the sheets of paper, in the user's language. The
// picture floor knows no language: the caller fills them in (the window and
// perfil-batch from the dictionary); the defaults are the Portuguese ones.
#pragma once

#include <string>

#include "picture/page_layout.h"

namespace perfil {

struct SheetWords {
  /// Each sheet's label: %1 its number, %2 how many sheets there are.
  std::string sheetLabel = "Folha %1/%2";
};

/// Gives every sheet of `layout` its label in `words`.
void LabelSheets(SheetLayout& layout, const SheetWords& words);

}  // namespace perfil
