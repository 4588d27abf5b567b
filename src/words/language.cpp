/*
 * Holds the interface languages and a dictionary parsed once from the compiled-in tab-separated
 * text, keyed by its first column (the Portuguese), with one column per language at that
 * language's index. Lookups give the stored translation or, when the row is missing or its column
 * is empty, the Portuguese text itself.
 */
#include "words/language.h"

#include <array>
#include <map>

namespace perfil {

// The bytes of dictionary.tsv, compiled in.
std::string_view DictionaryText();

namespace {

constexpr std::size_t kLanguageCount = std::size(kLanguages);
using Entry = std::array<std::string, kLanguageCount>;

// Read once; '#' lines are comments, columns are separated by tabs.
const std::map<std::string, Entry, std::less<>>& Dictionary() {
  // A function-local static is built once, on first use; the transparent std::less<> lets find and
  // contains take a string_view without building a string.
  static const std::map<std::string, Entry, std::less<>> dictionary = [] {
    std::map<std::string, Entry, std::less<>> entries;
    std::string_view all = DictionaryText();
    while (!all.empty()) {
      const std::size_t end = all.find('\n');
      std::string_view row = all.substr(0, end);
      all = end == std::string_view::npos ? std::string_view() : all.substr(end + 1);
      // A trailing '\r' is dropped so rows ending in CR LF parse the same as rows ending in LF.
      if (!row.empty() && row.back() == '\r') row.remove_suffix(1);
      if (row.empty() || row.front() == '#') continue;
      Entry entry;
      // A row with fewer tabs than languages leaves its later columns empty, which
      // StoredTranslation treats as untranslated; with duplicate keys, emplace keeps the first
      // row.
      for (std::size_t i = 0; i < kLanguageCount; ++i) {
        const std::size_t tab = row.find('\t');
        entry[i] = std::string(row.substr(0, tab));
        if (tab == std::string_view::npos) break;
        row.remove_prefix(tab + 1);
      }
      entries.emplace(entry[0], std::move(entry));
    }
    return entries;
  }();
  return dictionary;
}

}  // namespace

Language LanguageOfIndex(int index) {
  for (const Language language : kLanguages) {
    if (static_cast<int>(language) == index) return language;
  }
  // An index such as 5 or -1 gives Portuguese.
  return Language::Portuguese;
}

std::string_view LanguageName(Language language) {
  switch (language) {
    case Language::Spanish:
      return "Español";
    case Language::English:
      return "English";
    case Language::Portuguese:
      break;
  }
  return "Native";
}

std::string_view StoredTranslation(std::string_view portuguese, Language language) {
  const auto& dictionary = Dictionary();
  const auto it = dictionary.find(portuguese);
  const auto index = static_cast<std::size_t>(language);
  if (it == dictionary.end() || index >= kLanguageCount || it->second[index].empty()) {
    // The caller's own view comes back here, so the result then lives only as long as the caller's
    // text.
    return portuguese;
  }
  return it->second[index];
}

std::string TranslateText(std::string_view portuguese, Language language) {
  return std::string(StoredTranslation(portuguese, language));
}

std::vector<std::string> DictionaryTexts() {
  std::vector<std::string> texts;
  for (const auto& [key, entry] : Dictionary()) {
    for (const std::string& text : entry) {
      if (!text.empty()) texts.push_back(text);
    }
  }
  return texts;
}

bool HasEntry(std::string_view portuguese) { return Dictionary().contains(portuguese); }

}  // namespace perfil
