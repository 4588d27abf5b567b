#include "winui/choice_dialog.h"

#include "winui/modal_dialog.h"
#include "winui/wide_text.h"

namespace perfil::winui {
namespace {

// The dialog's design, in pixels for 8 pt MS Sans Serif.
constexpr int kWidth = 360;
constexpr int kMargin = 10;
constexpr int kPromptHeight = 28;
constexpr int kRow = 30;
constexpr int kLabelWidth = 80;
constexpr int kButtonWidth = 80;
constexpr int kButtonHeight = 23;
constexpr int kListDrop = 200;  // a combo box's height includes its open list

// A control at x, y of width x height.
HWND Child(HWND parent, HINSTANCE instance, const wchar_t* kind, const std::string& text, DWORD style,
           int x, int y, int width, int height, int command, HFONT font) {
  return CreateDialogControl(parent, instance, kind, text, style, 0,
                             RECT{x, y, x + width, y + height}, command, font);
}

}  // namespace

LRESULT CALLBACK ChoiceDialog::WindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  if (message == WM_NCCREATE) {
    const auto* create = reinterpret_cast<const CREATESTRUCTW*>(lParam);
    SetWindowLongPtrW(window, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(create->lpCreateParams));
  }
  auto* self = reinterpret_cast<ChoiceDialog*>(GetWindowLongPtrW(window, GWLP_USERDATA));
  switch (message) {
    case WM_COMMAND:
      if (self != nullptr && (LOWORD(wParam) == IDOK || LOWORD(wParam) == IDCANCEL)) {
        self->accepted_ = LOWORD(wParam) == IDOK;
        // Read while the lists are still there.
        self->answer_.clear();
        for (HWND combo : self->combos_) {
          self->answer_.push_back(static_cast<int>(SendMessageW(combo, CB_GETCURSEL, 0, 0)));
        }
        self->done_ = true;
      }
      return 0;
    case WM_CLOSE:
      if (self != nullptr) self->done_ = true;  // as Cancel
      return 0;
    default:
      break;
  }
  return DefWindowProcW(window, message, wParam, lParam);
}

std::optional<std::vector<int>> ChoiceDialog::Choose(const app::ChoiceQuestion& question) {
  const int lists = static_cast<int>(question.lists.size());
  const int buttonsTop = kMargin + kPromptHeight + 8 + lists * kRow + 4;
  const int height = buttonsTop + kButtonHeight + kMargin;

  done_ = false;
  accepted_ = false;
  HWND owner = owner_ != nullptr && IsWindow(owner_) && IsWindowVisible(owner_) ? owner_ : nullptr;
  dialog_ = CreateModalWindow(instance_, kChoiceDialogClass, &ChoiceDialog::WindowProc,
                              question.title, kWidth, height, 0, owner, this);
  HFONT font = DialogFont();
  Child(dialog_, instance_, L"STATIC", question.prompt, SS_LEFT | SS_NOPREFIX, kMargin, kMargin,
        kWidth - 2 * kMargin, kPromptHeight, -1, font);
  std::vector<HWND> combos;
  for (int i = 0; i < lists; ++i) {
    const app::ChoiceList& list = question.lists[static_cast<std::size_t>(i)];
    const int top = kMargin + kPromptHeight + 8 + i * kRow;
    Child(dialog_, instance_, L"STATIC", list.label, SS_LEFT | SS_NOPREFIX, kMargin, top + 3,
          kLabelWidth, 13, -1, font);
    HWND combo = Child(dialog_, instance_, L"COMBOBOX", "",
                       WS_TABSTOP | WS_VSCROLL | CBS_DROPDOWNLIST, kMargin + kLabelWidth + 5, top,
                       kWidth - 2 * kMargin - kLabelWidth - 5, kListDrop, kChoiceFirstList + i, font);
    for (const std::string& item : list.items) {
      SendMessageW(combo, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(WideFromUtf8(item).c_str()));
    }
    SendMessageW(combo, CB_SETCURSEL, static_cast<WPARAM>(list.preselected), 0);
    combos.push_back(combo);
  }
  Child(dialog_, instance_, L"BUTTON", question.ok, WS_TABSTOP | BS_DEFPUSHBUTTON,
        kWidth - kMargin - 2 * kButtonWidth - 8, buttonsTop, kButtonWidth, kButtonHeight, IDOK, font);
  Child(dialog_, instance_, L"BUTTON", question.cancel, WS_TABSTOP | BS_PUSHBUTTON,
        kWidth - kMargin - kButtonWidth, buttonsTop, kButtonWidth, kButtonHeight, IDCANCEL, font);

  combos_ = std::move(combos);
  RunModal(dialog_, owner, combos_.empty() ? nullptr : combos_.front(), done_);
  dialog_ = nullptr;
  combos_.clear();
  DeleteObject(font);
  if (!accepted_) return std::nullopt;
  return answer_;
}

}  // namespace perfil::winui
