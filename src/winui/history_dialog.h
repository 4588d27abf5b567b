// The update-history dialog on Windows: our releases in an editable view
// (edits are not kept), a "Fechar" button below it.
#pragma once

#include <windows.h>

#include <string>

#include "app/window_model.h"

namespace perfil::winui {

/// Client area 822 x 550, fixed, centred on the screen; a 9-pixel strip above
/// the view and a 41-pixel strip below it holding "Fechar" (161 x 25).
class HistoryDialog final : public app::HistoryPort {
 public:
  /// `document` is the history as HTML (UTF-8).
  HistoryDialog(HINSTANCE instance, std::string document);

  /// The owner disabled while the dialog is open, and the model whose
  /// language the title and the button take.
  void Bind(HWND owner, const app::WindowModel* model);

  /// Modal: returns when the dialog has been closed.
  void ShowHistory() override;

  /// The dialog while it is open, else null.
  HWND Handle() const { return dialog_; }

 private:
  static LRESULT CALLBACK WindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
  std::string Translate(std::string_view portuguese) const;
  /// The history in the model's language (the one given, without a model).
  std::string Document() const;

  HINSTANCE instance_;
  std::string document_;
  HWND owner_ = nullptr;
  const app::WindowModel* model_ = nullptr;
  HWND dialog_ = nullptr;
  bool done_ = false;
};

/// The window class of the dialog, for finding it on the screen.
inline constexpr wchar_t kHistoryDialogClass[] = L"PerfilHistoryDialog";
/// The command identifier of "Fechar" (IDCANCEL, so Esc closes too).
inline constexpr int kHistoryCloseCommand = IDCANCEL;

}  // namespace perfil::winui
