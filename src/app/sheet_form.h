// The dialog of "Folha…" without a toolkit: the title, author and company of
// the sheets' title block, each field marked while its text cannot be kept,
// and the dialog's texts in the window's language. Both windows (Qt, Win32)
// build their dialog from it and pass it every edit.
#pragma once

#include <array>
#include <cstddef>
#include <string>
#include <string_view>

#include "words/language.h"
#include "app/sheet_texts.h"
#include "app/window_form.h"

namespace perfil::app {

enum class SheetField { Title, Author, Company };
inline constexpr std::array<SheetField, 3> kSheetFields = {SheetField::Title, SheetField::Author,
                                                           SheetField::Company};

class SheetForm {
 public:
  SheetForm(const SheetTexts& texts, Language language);

  /// The dialog's texts (UTF-8, in the window's language).
  const std::string& Caption() const { return caption_; }  ///< its title
  const std::string& Prompt() const { return prompt_; }    ///< one sentence above the fields
  const std::string& Label(SheetField field) const { return labels_[Index(field)]; }
  const std::string& Ok() const { return ok_; }
  const std::string& Cancel() const { return cancel_; }

  /// A field's text, its mark and its hint (why it cannot be kept, or what
  /// it is for).
  const ControlState& State(SheetField field) const { return states_[Index(field)]; }
  /// The user's text in a field.
  void Edit(SheetField field, std::string_view text);
  /// Every field can be kept: OK may be pressed.
  bool Valid() const;
  /// The fields' texts, trimmed of blanks.
  SheetTexts Texts() const;

 private:
  static std::size_t Index(SheetField field) { return static_cast<std::size_t>(field); }
  void Check(SheetField field);

  Language language_;
  std::string caption_, prompt_, ok_, cancel_;
  std::array<std::string, 3> labels_;
  std::array<ControlState, 3> states_;
};

}  // namespace perfil::app
