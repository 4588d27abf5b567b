/*
 * Shows an app::ChoiceQuestion as a modal Win32 window built from controls at fixed pixel
 * positions: a prompt, a labelled row per list (a drop-down, or a column of check boxes for a list
 * of ticks), then OK and Cancel. Choose sizes the window from the lists first, creates it with
 * itself as the creation parameter, builds the controls and runs the modal loop on done_.
 * WindowProc sets done_ and, on OK or Cancel, copies the selections into answer_ while the
 * controls still exist. Choose returns them only when OK was pressed, otherwise nullopt.
 */
#include "winui/choice_dialog.h"

#include <algorithm>
#include <cstddef>
#include <utility>

#include "winui/modal_dialog.h"
#include "winui/wide_text.h"

namespace perfil::winui {
namespace {

// The dialog's design, in pixels for 8 pt MS Sans Serif.
constexpr int kWidth = 400;
constexpr int kMargin = 10;
constexpr int kPromptHeight = 28;
constexpr int kRow = 30;
constexpr int kTickRow = 20;  // a check box's row in a list of ticks
constexpr int kLabelWidth = 120;
constexpr int kButtonWidth = 80;
constexpr int kButtonHeight = 23;
constexpr int kListDrop = 200;  // a combo box's height includes its open list

// A control at x, y of width x height.
HWND Child(HWND parent, HINSTANCE instance, const wchar_t* kind, const std::string& text, DWORD style,
           int x, int y, int width, int height, int command, HFONT font) {
  // Extra style 0; the position and size are turned into the rectangle's edges.
  return CreateDialogControl(parent, instance, kind, text, style, 0,
                             RECT{x, y, x + width, y + height}, command, font);
}

}  // namespace

LRESULT CALLBACK ChoiceDialog::WindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  // The creation parameter is stored on the window here; messages that come before this one find
  // no pointer, hence the null checks below.
  if (message == WM_NCCREATE) {
    const auto* create = reinterpret_cast<const CREATESTRUCTW*>(lParam);
    SetWindowLongPtrW(window, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(create->lpCreateParams));
  }
  auto* self = reinterpret_cast<ChoiceDialog*>(GetWindowLongPtrW(window, GWLP_USERDATA));
  switch (message) {
    case WM_COMMAND:
      if (self != nullptr && (LOWORD(wParam) == IDOK || LOWORD(wParam) == IDCANCEL)) {
        // Cancel also fills answer_, but Choose drops it because accepted_ is false.
        self->accepted_ = LOWORD(wParam) == IDOK;
        // Read while the lists are still there.
        self->answer_.clear();
        // Answers go list by list: a drop-down adds its selected index (-1 when none), a list of
        // ticks adds a 0 or 1 per box; e.g. a drop-down then a three-tick list gives four numbers.
        for (const Shown& list : self->lists_) {
          if (list.combo != nullptr) {
            self->answer_.push_back(static_cast<int>(SendMessageW(list.combo, CB_GETCURSEL, 0, 0)));
          }
          for (HWND box : list.boxes) {
            self->answer_.push_back(SendMessageW(box, BM_GETCHECK, 0, 0) == BST_CHECKED ? 1 : 0);
          }
        }
        self->done_ = true;
      }
      // Other commands, such as ticking a box or picking an item, are swallowed without closing
      // the dialog.
      return 0;
    case WM_CLOSE:
      // Closing sets done_ but leaves accepted_ false, so Choose returns nullopt.
      if (self != nullptr) self->done_ = true;  // as Cancel
      return 0;
    default:
      break;
  }
  return DefWindowProcW(window, message, wParam, lParam);
}

namespace {

// The height a list takes in the dialog: a row, or a row per check box.
int ListHeight(const app::ChoiceList& list) {
  if (!list.ticks) return kRow;
  // E.g. three ticks take 3 × 20 + 10 = 70 pixels; an empty list of ticks still takes 30.
  return std::max<int>(1, static_cast<int>(list.items.size())) * kTickRow + 10;
}

}  // namespace

std::optional<std::vector<int>> ChoiceDialog::Choose(const app::ChoiceQuestion& question) {
  const int listsTop = kMargin + kPromptHeight + 8;
  int listsHeight = 0;
  for (const app::ChoiceList& list : question.lists) listsHeight += ListHeight(list);
  const int buttonsTop = listsTop + listsHeight + 4;
  // E.g. one drop-down: lists start at 10 + 28 + 8 = 46, buttons at 46 + 30 + 4 = 80, height 80 +
  // 23 + 10 = 113.
  const int height = buttonsTop + kButtonHeight + kMargin;

  done_ = false;
  accepted_ = false;
  // The owner is used only while it is still a window and visible; otherwise the dialog has none.
  HWND owner = owner_ != nullptr && IsWindow(owner_) && IsWindowVisible(owner_) ? owner_ : nullptr;
  dialog_ = CreateModalWindow(instance_, kChoiceDialogClass, &ChoiceDialog::WindowProc,
                              question.title, kWidth, height, 0, owner, this);
  HFONT font = DialogFont();
  Child(dialog_, instance_, L"STATIC", question.prompt, SS_LEFT | SS_NOPREFIX, kMargin, kMargin,
        kWidth - 2 * kMargin, kPromptHeight, -1, font);
  std::vector<Shown> lists;
  const int fieldLeft = kMargin + kLabelWidth + 5;
  const int fieldWidth = kWidth - 2 * kMargin - kLabelWidth - 5;
  int top = listsTop;
  for (std::size_t i = 0; i < question.lists.size(); ++i) {
    const app::ChoiceList& list = question.lists[i];
    const int index = static_cast<int>(i);
    Child(dialog_, instance_, L"STATIC", list.label, SS_LEFT | SS_NOPREFIX, kMargin, top + 3,
          kLabelWidth, 13, -1, font);
    Shown shown;
    if (list.ticks) {
      for (std::size_t k = 0; k < list.items.size(); ++k) {
        // Box command identifiers follow kChoiceFirstTick + i × 1000 + k, e.g. item 2 of list 1 is
        // 2002.
        shown.boxes.push_back(Child(dialog_, instance_, L"BUTTON", list.items[k],
                                    WS_TABSTOP | BS_AUTOCHECKBOX,
                                    fieldLeft, top + 1 + static_cast<int>(k) * kTickRow, fieldWidth,
                                    17,
                                    kChoiceFirstTick + index * kChoiceTicksPerList + static_cast<int>(k),
                                    font));
      }
    } else {
      // The height of 200 covers the opened list as well as the closed box.
      shown.combo = Child(dialog_, instance_, L"COMBOBOX", "",
                          WS_TABSTOP | WS_VSCROLL | CBS_DROPDOWNLIST, fieldLeft, top, fieldWidth,
                          kListDrop, kChoiceFirstList + index, font);
      for (const std::string& item : list.items) {
        SendMessageW(shown.combo, CB_ADDSTRING, 0,
                     reinterpret_cast<LPARAM>(WideFromUtf8(item).c_str()));
      }
      SendMessageW(shown.combo, CB_SETCURSEL, static_cast<WPARAM>(list.preselected), 0);
    }
    lists.push_back(std::move(shown));
    top += ListHeight(list);
  }
  Child(dialog_, instance_, L"BUTTON", question.ok, WS_TABSTOP | BS_DEFPUSHBUTTON,
        kWidth - kMargin - 2 * kButtonWidth - 8, buttonsTop, kButtonWidth, kButtonHeight, IDOK, font);
  Child(dialog_, instance_, L"BUTTON", question.cancel, WS_TABSTOP | BS_PUSHBUTTON,
        kWidth - kMargin - kButtonWidth, buttonsTop, kButtonWidth, kButtonHeight, IDCANCEL, font);

  lists_ = std::move(lists);
  HWND focus = nullptr;
  if (!lists_.empty()) {
    // Focus goes to the first list's drop-down, else its first box, else nowhere.
    focus = lists_.front().combo != nullptr
                ? lists_.front().combo
                : (lists_.front().boxes.empty() ? nullptr : lists_.front().boxes.front());
  }
  // WindowProc sets done_ on OK, Cancel or close.
  RunModal(dialog_, owner, focus, done_);
  dialog_ = nullptr;
  // The handles are dropped so none outlive the dialog.
  lists_.clear();
  // The font made by DialogFont is deleted only after the modal run.
  DeleteObject(font);
  if (!accepted_) return std::nullopt;
  return answer_;
}

}  // namespace perfil::winui
