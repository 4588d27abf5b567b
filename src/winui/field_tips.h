// The fields' tips on Windows: one tooltip control with a tool per field
// (and per combo box's edit, where the mouse is), showing the model's hint:
// what the field means, its unit and what it takes, or why its text is
// refused. Radio items show their group's hint, as the group's frame takes
// no mouse.
#pragma once

#include <windows.h>

#include <map>
#include <string>

namespace perfil::winui {

class FieldTips {
 public:
  FieldTips() = default;
  FieldTips(const FieldTips&) = delete;
  FieldTips& operator=(const FieldTips&) = delete;
  ~FieldTips();

  /// Creates the tooltip control for the controls of `owner`.
  void Create(HWND owner, HINSTANCE instance);
  /// `control`'s tip (UTF-8, lines split at "\n"); empty shows none.
  void Set(HWND control, const std::string& utf8);
  /// What `control`'s tip shows, read back from the tooltip control.
  std::string Text(HWND control) const;
  HWND Handle() const { return tips_; }

 private:
  HWND owner_ = nullptr;
  HWND tips_ = nullptr;
  /// The text each tool holds, to send only changes.
  std::map<HWND, std::wstring> texts_;
};

}  // namespace perfil::winui
