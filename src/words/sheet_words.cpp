/*
 * Each function default-constructs its words, passes every listed field's default text through
 * `translate` and stores the result, so a field keeps its default wherever `translate` returns its
 * input.
 */
#include "words/sheet_words.h"

namespace perfil {

SheetWords SheetWordsOf(const Translator& translate) {
  SheetWords w;
  for (std::string* word : {&w.sheet, &w.range, &w.surface, &w.alignment, &w.author, &w.company,
                            &w.date, &w.noScale, &w.scale, &w.newDatum}) {
    *word = translate(*word);
  }
  return w;
}

MassDiagramWords MassDiagramWordsOf(const Translator& translate) {
  MassDiagramWords w;
  for (std::string* word : {&w.title, &w.chainage, &w.ordinate}) *word = translate(*word);
  return w;
}

}  // namespace perfil
