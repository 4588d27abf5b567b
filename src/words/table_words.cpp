/*
 * Builds a table header in the chosen language from a default-constructed header, whose Portuguese
 * column names are each looked up with StoredTranslation and overwritten in place, so every array
 * keeps its size and column order; the index form first turns a tolbec.ini index into a language.
 */
#include "words/table_words.h"

namespace perfil {

TableHeader TableHeaderFor(Language language) {
  // The Portuguese names are the dictionary's keys.
  TableHeader header;
  for (std::string_view& name : header.profile) name = StoredTranslation(name, language);
  for (std::string_view& name : header.sections) name = StoredTranslation(name, language);
  for (std::string_view& name : header.design) name = StoredTranslation(name, language);
  header.surfaceDifference = StoredTranslation(header.surfaceDifference, language);
  for (std::string_view& name : header.volumes) name = StoredTranslation(name, language);
  return header;
}

TableHeader TableHeaderForIndex(int languageIndex) {
  return TableHeaderFor(LanguageOfIndex(languageIndex));
}

}  // namespace perfil
