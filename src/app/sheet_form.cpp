/*
 * Keeps the sheet dialog's three fields without a toolkit. The constructor translates the dialog's
 * texts and checks the starting texts. Each Edit stores the raw text and rechecks that field,
 * Valid decides whether OK may be pressed, and Texts hands back the trimmed results.
 */
#include "app/sheet_form.h"

#include <algorithm>

namespace perfil::app {
namespace {

constexpr const char* kCaption = "Carimbo das folhas";
constexpr const char* kPrompt =
    "O título, o autor e a empresa impressos no carimbo de cada folha do PDF e da impressão.";
constexpr const char* kLabels[] = {"Título:", "Autor:", "Empresa:"};
constexpr const char* kHints[] = {
    "O título da obra no carimbo (vazio: o nome do arquivo ou do projeto).",
    "Quem fez o desenho.",
    "A empresa responsável.",
};

}  // namespace

SheetForm::SheetForm(const SheetTexts& texts, Language language)
    : language_(language),
      caption_(TranslateText(kCaption, language)),
      prompt_(TranslateText(kPrompt, language)),
      ok_(TranslateText("OK", language)),
      cancel_(TranslateText("Cancelar", language)) {
  // kLabels and kHints are indexed by Index(field), so their order must follow SheetField: Title,
  // Author, Company.
  for (const SheetField field : kSheetFields) labels_[Index(field)] = TranslateText(kLabels[Index(field)], language);
  states_[Index(SheetField::Title)].text = texts.title;
  states_[Index(SheetField::Author)].text = texts.author;
  states_[Index(SheetField::Company)].text = texts.company;
  // Checking at once marks a starting text the rules refuse, so Valid stays false until that field
  // is edited.
  for (const SheetField field : kSheetFields) Check(field);
}

void SheetForm::Check(SheetField field) {
  ControlState& s = states_[Index(field)];
  // The text is checked as typed, blanks at the ends included; only Texts trims.
  const std::optional<std::string> fault = SheetTextFault(s.text, language_);
  s.invalid = fault.has_value();
  s.hint = fault ? *fault : TranslateText(kHints[Index(field)], language_);
}

void SheetForm::Edit(SheetField field, std::string_view text) {
  states_[Index(field)].text = std::string(text);
  Check(field);
}

bool SheetForm::Valid() const {
  return std::none_of(states_.begin(), states_.end(),
                      [](const ControlState& s) { return s.invalid; });
}

SheetTexts SheetForm::Texts() const {
  SheetTexts texts;
  texts.title = TrimmedSheetText(State(SheetField::Title).text);
  texts.author = TrimmedSheetText(State(SheetField::Author).text);
  texts.company = TrimmedSheetText(State(SheetField::Company).text);
  return texts;
}

}  // namespace perfil::app
