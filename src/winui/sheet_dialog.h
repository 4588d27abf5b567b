// The dialog of "Folha…" on Windows: the prompt, a labelled edit for each of
// the title block's own texts (marked while the form cannot keep its text,
// the first fault said under the fields), OK (enabled only while every field
// can be kept) and Cancel. Modal; a view of app::SheetForm.
#pragma once

#include <windows.h>

#include <array>

#include "app/sheet_form.h"
#include "app/window_ports.h"

namespace perfil::winui {

class SheetDialog final : public app::SheetPort {
 public:
  explicit SheetDialog(HINSTANCE instance) : instance_(instance) {}
  ~SheetDialog() override;

  /// The owner disabled while the dialog is open.
  void SetOwner(HWND owner) { owner_ = owner; }

  bool EditSheet(app::SheetForm& form) override;

  /// The dialog while it is open, else null.
  HWND Handle() const { return dialog_; }

 private:
  static LRESULT CALLBACK WindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
  void Refresh();

  HINSTANCE instance_;
  HWND owner_ = nullptr;
  HWND dialog_ = nullptr;
  app::SheetForm* form_ = nullptr;
  std::array<HWND, 3> edits_{};
  HWND hint_ = nullptr;
  HWND ok_ = nullptr;
  HBRUSH invalidBrush_ = nullptr;
  bool done_ = false;
  bool accepted_ = false;
  bool updating_ = false;
};

/// The window class of the dialog, for finding it on the screen.
inline constexpr wchar_t kSheetDialogClass[] = L"PerfilSheetDialog";
/// The command identifiers of the edits (title, author, company) and of the
/// line that says why a field cannot be kept.
inline constexpr int kSheetFirstEdit = 300;
inline constexpr int kSheetHint = 310;

}  // namespace perfil::winui
