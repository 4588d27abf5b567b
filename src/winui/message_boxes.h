// The model's message boxes as Windows message boxes.
#pragma once

#include <windows.h>

#include "app/window_ports.h"

namespace perfil::winui {

class MessageBoxes final : public app::MessagePort {
 public:
  /// Boxes are owned by `owner` (the main window) while it is on screen.
  void SetOwner(HWND owner) { owner_ = owner; }
  void ShowError(const std::string& text) override;
  /// Nothing failed: the same box with a warning's icon.
  void ShowWarning(const std::string& text) override;

 private:
  void Show(const std::string& text, UINT icon);

  HWND owner_ = nullptr;
};

}  // namespace perfil::winui
