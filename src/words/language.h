// The interface languages and the dictionary that carries the Portuguese
// texts of the window and of perfil-batch into them. Texts are UTF-8.
#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace perfil {

/// Indexes as line 17 of tolbec.ini gives them.
enum class Language { Portuguese = 0, Spanish = 1, English = 2 };
inline constexpr Language kLanguages[] = {Language::Portuguese, Language::Spanish,
                                          Language::English};

/// The language of an index of line 17 of tolbec.ini; Portuguese for any
/// index that names none.
Language LanguageOfIndex(int index);

/// The name the language list shows: "Native", "Español", "English".
std::string_view LanguageName(Language language);

/// The translation of a Portuguese text into `language`, or the text itself
/// when the dictionary has no entry for it in that language.
std::string TranslateText(std::string_view portuguese, Language language);

/// The same as a view of the dictionary's own text, which lives as long as
/// the program; `portuguese` itself when there is no translation.
std::string_view StoredTranslation(std::string_view portuguese, Language language);

/// Every text of the dictionary, each language's column in turn (an empty
/// column left out): for the tests that carry every message through a view.
std::vector<std::string> DictionaryTexts();

/// True when the dictionary holds the text (in any language column).
bool HasEntry(std::string_view portuguese);

/// A Portuguese text in the user's language (the window's, or perfil-batch's).
using Translator = std::function<std::string(std::string_view)>;

}  // namespace perfil
