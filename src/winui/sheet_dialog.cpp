/*
 * Shows app::SheetForm as a modal window built by hand: EditSheet lays out the prompt, one label
 * and edit per sheet field, a hint line and OK and Cancel, then passes control to RunModal until
 * WindowProc sets done_. Each change in an edit goes to the form through Edit, and Refresh then
 * recolours the fields, shows the first invalid field's hint and enables OK only while the form is
 * valid. WindowProc reaches the dialog through the pointer stored at WM_NCCREATE; form_ and the
 * control handles are set only while EditSheet runs.
 */
#include "winui/sheet_dialog.h"

#include "winui/modal_dialog.h"
#include "winui/wide_text.h"

namespace perfil::winui {
namespace {

// The dialog's design, in pixels for 8 pt MS Sans Serif.
constexpr int kWidth = 400;
constexpr int kMargin = 10;
constexpr int kPromptHeight = 28;
constexpr int kRow = 28;
constexpr int kLabelWidth = 70;
constexpr int kEditHeight = 21;
constexpr int kHintHeight = 28;
constexpr int kButtonWidth = 80;
constexpr int kButtonHeight = 23;
// Background of a field whose text cannot be kept, as in the main window.
constexpr COLORREF kInvalidColour = RGB(255, 210, 210);

}  // namespace

// The brush is created by the first EditSheet and reused by later openings, so it is freed only
// here.
SheetDialog::~SheetDialog() {
  if (invalidBrush_ != nullptr) DeleteObject(invalidBrush_);
}

LRESULT CALLBACK SheetDialog::WindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  // The pointer passed as the create parameter is stored on the first message that carries it;
  // messages that arrive before it find a null self, which each case checks.
  if (message == WM_NCCREATE) {
    const auto* create = reinterpret_cast<const CREATESTRUCTW*>(lParam);
    SetWindowLongPtrW(window, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(create->lpCreateParams));
  }
  auto* self = reinterpret_cast<SheetDialog*>(GetWindowLongPtrW(window, GWLP_USERDATA));
  switch (message) {
    case WM_COMMAND: {
      if (self == nullptr || self->form_ == nullptr) return 0;
      const int command = LOWORD(wParam);
      if (command == IDOK || command == IDCANCEL) {
        // Enter on a field that cannot be kept does nothing.
        if (command == IDOK && !self->form_->Valid()) return 0;
        self->accepted_ = command == IDOK;
        self->done_ = true;
      } else if (HIWORD(wParam) == EN_CHANGE && !self->updating_ &&
                 command >= kSheetFirstEdit && command < kSheetFirstEdit + 3) {
        // Edit identifiers run from kSheetFirstEdit, so control 301 edits kSheetFields[1];
        // updating_ keeps notices raised while EditSheet fills the edits from the form from being
        // fed back into it.
        const auto field = app::kSheetFields[static_cast<std::size_t>(command - kSheetFirstEdit)];
        self->form_->Edit(field, WindowTextUtf8(reinterpret_cast<HWND>(lParam)));
        self->Refresh();
      }
      return 0;
    }
    case WM_CTLCOLOREDIT:
      if (self != nullptr && self->form_ != nullptr) {
        const HWND edit = reinterpret_cast<HWND>(lParam);
        // Returning a brush makes Windows paint the edit's background with it; a valid field
        // breaks out to DefWindowProcW for the normal colours.
        for (std::size_t i = 0; i < self->edits_.size(); ++i) {
          if (self->edits_[i] == edit && self->form_->State(app::kSheetFields[i]).invalid) {
            SetBkColor(reinterpret_cast<HDC>(wParam), kInvalidColour);
            return reinterpret_cast<LRESULT>(self->invalidBrush_);
          }
        }
      }
      break;
    case WM_CLOSE:
      if (self != nullptr) self->done_ = true;  // as Cancel
      return 0;
    default:
      break;
  }
  return DefWindowProcW(window, message, wParam, lParam);
}

void SheetDialog::Refresh() {
  std::string fault;
  // Every edit is invalidated, valid or not, so a field that has just become valid loses its
  // colour at its next WM_CTLCOLOREDIT; an empty fault clears the hint line.
  for (std::size_t i = 0; i < edits_.size(); ++i) {
    const app::ControlState& s = form_->State(app::kSheetFields[i]);
    if (s.invalid && fault.empty()) fault = s.hint;
    InvalidateRect(edits_[i], nullptr, TRUE);
  }
  SetWindowTextW(hint_, WideFromUtf8(fault).c_str());
  EnableWindow(ok_, form_->Valid() ? TRUE : FALSE);
}

bool SheetDialog::EditSheet(app::SheetForm& form) {
  const int fields = static_cast<int>(app::kSheetFields.size());
  // With three fields: hintTop = 10 + 28 + 8 + 3 * 28 = 130, buttonsTop = 130 + 28 + 4 = 162 and
  // height = 162 + 23 + 10 = 195.
  const int hintTop = kMargin + kPromptHeight + 8 + fields * kRow;
  const int buttonsTop = hintTop + kHintHeight + 4;
  const int height = buttonsTop + kButtonHeight + kMargin;
  if (invalidBrush_ == nullptr) invalidBrush_ = CreateSolidBrush(kInvalidColour);

  form_ = &form;
  done_ = false;
  accepted_ = false;
  // Only an owner that still exists and is visible is used; otherwise the dialog opens without
  // one.
  HWND owner = owner_ != nullptr && IsWindow(owner_) && IsWindowVisible(owner_) ? owner_ : nullptr;
  dialog_ = CreateModalWindow(instance_, kSheetDialogClass, &SheetDialog::WindowProc,
                              form.Caption(), kWidth, height, 0, owner, this);
  HFONT font = DialogFont();
  const int right = kWidth - kMargin;
  CreateDialogControl(dialog_, instance_, L"STATIC", form.Prompt(), SS_LEFT | SS_NOPREFIX, 0,
        {kMargin, kMargin, right, kMargin + kPromptHeight}, -1, font);
  updating_ = true;
  for (int i = 0; i < fields; ++i) {
    const app::SheetField field = app::kSheetFields[static_cast<std::size_t>(i)];
    const int top = kMargin + kPromptHeight + 8 + i * kRow;
    CreateDialogControl(dialog_, instance_, L"STATIC", form.Label(field), SS_LEFT | SS_NOPREFIX, 0,
          {kMargin, top + 3, kMargin + kLabelWidth, top + 16}, -1, font);
    edits_[static_cast<std::size_t>(i)] =
        CreateDialogControl(dialog_, instance_, L"EDIT", form.State(field).text, WS_TABSTOP | ES_AUTOHSCROLL,
              WS_EX_CLIENTEDGE, {kMargin + kLabelWidth + 5, top, right, top + kEditHeight},
              kSheetFirstEdit + i, font);
  }
  updating_ = false;
  hint_ = CreateDialogControl(dialog_, instance_, L"STATIC", "", SS_LEFT | SS_NOPREFIX, 0,
                {kMargin, hintTop, right, hintTop + kHintHeight}, kSheetHint, font);
  ok_ = CreateDialogControl(dialog_, instance_, L"BUTTON", form.Ok(), WS_TABSTOP | BS_DEFPUSHBUTTON, 0,
              {right - 2 * kButtonWidth - 8, buttonsTop, right - kButtonWidth - 8,
               buttonsTop + kButtonHeight},
              IDOK, font);
  CreateDialogControl(dialog_, instance_, L"BUTTON", form.Cancel(), WS_TABSTOP | BS_PUSHBUTTON, 0,
        {right - kButtonWidth, buttonsTop, right, buttonsTop + kButtonHeight}, IDCANCEL, font);
  Refresh();

  // done_ is passed by reference and WindowProc sets it on OK, Cancel or close; afterwards the
  // handles and form_ are cleared, so Handle() reports null and late messages find no form.
  RunModal(dialog_, owner, edits_[0], done_);
  dialog_ = nullptr;
  edits_ = {};
  hint_ = nullptr;
  ok_ = nullptr;
  form_ = nullptr;
  DeleteObject(font);
  return accepted_;
}

}  // namespace perfil::winui
