// The model's question "which of these?" as a Windows dialog: the prompt, a
// labelled drop-down list per list asked (a column of check boxes for a list
// of ticks), OK and Cancel. Modal.
#pragma once

#include <windows.h>

#include <optional>
#include <vector>

#include "app/window_ports.h"

namespace perfil::winui {

class ChoiceDialog final : public app::ChoicePort {
 public:
  explicit ChoiceDialog(HINSTANCE instance) : instance_(instance) {}

  /// The owner disabled while the dialog is open (none before the main
  /// window shows: the dialog then stands alone on the screen).
  void SetOwner(HWND owner) { owner_ = owner; }

  std::optional<std::vector<int>> Choose(const app::ChoiceQuestion& question) override;

  /// The dialog while it is open, else null.
  HWND Handle() const { return dialog_; }

 private:
  static LRESULT CALLBACK WindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam);

  HINSTANCE instance_;
  HWND owner_ = nullptr;
  HWND dialog_ = nullptr;
  /// The lists while the dialog is open: a drop-down, or the check boxes.
  struct Shown {
    HWND combo = nullptr;
    std::vector<HWND> boxes;
  };
  std::vector<Shown> lists_;
  std::vector<int> answer_;   ///< each list's choice when OK was pressed
  bool done_ = false;
  bool accepted_ = false;
};

/// The window class of the dialog, for finding it on the screen.
inline constexpr wchar_t kChoiceDialogClass[] = L"PerfilChoiceDialog";
/// The command identifier of the first list; the others follow.
inline constexpr int kChoiceFirstList = 200;
/// The check box of item k of list i (a list of ticks) is
/// kChoiceFirstTick + i * kChoiceTicksPerList + k.
inline constexpr int kChoiceFirstTick = 1000;
inline constexpr int kChoiceTicksPerList = 1000;

}  // namespace perfil::winui
