#include "winui/message_boxes.h"

#include "winui/wide_text.h"

namespace perfil::winui {

void MessageBoxes::ShowError(const std::string& text) { Show(text, MB_ICONERROR); }

void MessageBoxes::ShowWarning(const std::string& text) { Show(text, MB_ICONWARNING); }

void MessageBoxes::Show(const std::string& text, UINT icon) {
  // A minimised or closed owner would hide the box: the quick mode's
  // messages stand alone on the screen.
  HWND owner = (owner_ != nullptr && IsWindow(owner_) && IsWindowVisible(owner_) && !IsIconic(owner_))
                   ? owner_
                   : nullptr;
  MessageBoxW(owner, WideFromUtf8(text).c_str(), L"Perfil",
              MB_OK | icon | (owner == nullptr ? MB_TASKMODAL | MB_SETFOREGROUND : 0));
}

}  // namespace perfil::winui
