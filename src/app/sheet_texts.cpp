/*
 * Holds the rules and the storage of the title block texts. SheetTextFault decides whether a text
 * may be kept and TrimmedSheetText strips blanks. ReadSheetTexts and SaveSheetTexts move the three
 * texts between SheetTexts and the WindowExtras lines named in kNames, trimming each one, and the
 * reader also checks them.
 */
#include "app/sheet_texts.h"

#include <array>

#include "words/error_text.h"
#include "app/window_extras.h"
#include "base/cp1252.h"
#include "base/utf8.h"

namespace perfil::app {
namespace {

// The names of the lines, in the order a new file lists them.
constexpr std::array<std::string_view, 3> kNames = {"sheetTitle", "sheetAuthor", "sheetCompany"};

// Paired by index with kNames: kMembers[1] is the member stored under "sheetAuthor".
std::string SheetTexts::*const kMembers[] = {&SheetTexts::title, &SheetTexts::author,
                                              &SheetTexts::company};

constexpr const char* kTooLong = "No máximo %1 caracteres.";
constexpr const char* kControl = "Sem quebras de linha nem caracteres de controle.";
constexpr const char* kNotInCodePage =
    "O caractere \"%1\" não pode ser gravado (o arquivo é Windows-1252).";

}  // namespace

std::filesystem::path WindowSettingsFile(const ExchangeDir& exchange) {
  return exchange.WindowExtrasFile();
}

// Only spaces and tabs count as blanks here: "  Obra\t" gives "Obra", and a text of blanks alone
// gives an empty one.
std::string TrimmedSheetText(std::string_view text) {
  while (!text.empty() && (text.front() == ' ' || text.front() == '\t')) text.remove_prefix(1);
  while (!text.empty() && (text.back() == ' ' || text.back() == '\t')) text.remove_suffix(1);
  return std::string(text);
}

std::optional<std::string> SheetTextFault(std::string_view utf8, Language language) {
  // Bytes that are no character are what the code page cannot hold either.
  std::u32string characters;
  // On a byte that starts no character the loop steps one byte and records U+FFFD, so each bad
  // byte counts as one character.
  for (std::size_t at = 0; at < utf8.size();) {
    const std::optional<char32_t> c = DecodeUtf8(utf8, at);
    if (!c) ++at;
    characters.push_back(c.value_or(U'\uFFFD'));
  }
  for (const char32_t c : characters) {
    // Controls are checked first, so a text that is too long and has a line break gets the control
    // message. A tab (0x09) counts as a control, as do DEL and 0x80 to 0x9F.
    if (c < 0x20 || (c >= 0x7F && c <= 0x9F)) return TranslateText(kControl, language);
  }
  for (const char32_t c : characters) {
    if (c == U'\uFFFD' || !EncodeCp1252(c)) {
      std::string shown;
      AppendUtf8(shown, c);
      return FillIn(TranslateText(kNotInCodePage, language), {shown});
    }
  }
  // Length counts characters, not bytes: "ação" is four characters though six bytes.
  if (characters.size() > kMaxSheetTextLength) {
    return FillIn(TranslateText(kTooLong, language), {std::to_string(kMaxSheetTextLength)});
  }
  return std::nullopt;
}

SheetTexts ReadSheetTexts(const std::filesystem::path& file) {
  const WindowExtras extras = WindowExtras::Load(file);
  SheetTexts texts;
  for (std::size_t name = 0; name < kNames.size(); ++name) {
    std::string value = TrimmedSheetText(extras.Get(kNames[name]));
    // A hand-edited or damaged line the form would refuse is left empty.
    if (!SheetTextFault(value, Language::English)) texts.*kMembers[name] = std::move(value);
  }
  return texts;
}

void SaveSheetTexts(const std::filesystem::path& file, const SheetTexts& texts) {
  WindowExtras extras = WindowExtras::Load(file);
  for (std::size_t name = 0; name < kNames.size(); ++name) {
    extras.Set(kNames[name], TrimmedSheetText(texts.*kMembers[name]));
  }
  extras.Save(file);
}

}  // namespace perfil::app
