#include "winui/main_window.h"

#include <commctrl.h>

#include "app/design_fit.h"
#include "app/help_router.h"
#include "app/mnemonics.h"
#include "winui/wide_text.h"
#include "winui/window_basics.h"

namespace perfil::winui {
namespace {

using app::ControlId;
using app::ControlKind;

constexpr wchar_t kWindowClass[] = L"PerfilMainWindow";
constexpr DWORD kWindowStyle = WS_OVERLAPPED | WS_CAPTION | WS_SYSMENU | WS_MINIMIZEBOX;
constexpr DWORD kWindowExStyle = WS_EX_CONTROLPARENT;
constexpr int kFirstCommand = 100;  // clear of IDOK and IDCANCEL
// A combo box's height includes its open list.
constexpr int kComboListHeight = 220;
// Background of a field whose text the model cannot use.
constexpr COLORREF kInvalidColour = RGB(255, 210, 210);

std::size_t Index(ControlId id) { return static_cast<std::size_t>(id); }

// The native class and styles for each kind of control. Radio items and
// check boxes do not check themselves: their state is the model's.
struct NativeKind {
  const wchar_t* className;
  DWORD style;
  DWORD extendedStyle;
};

NativeKind NativeFor(ControlKind kind) {
  constexpr DWORD kChild = WS_CHILD | WS_CLIPSIBLINGS;
  switch (kind) {
    case ControlKind::Label:
      // A caption longer than its place is cut at the edge, never wrapped
      // onto a hidden second line.
      return {L"STATIC", kChild | SS_LEFTNOWORDWRAP | SS_NOPREFIX, 0};
    case ControlKind::TitleLabel:
      return {L"STATIC", kChild | SS_CENTER | SS_NOPREFIX, 0};
    case ControlKind::Group:
    case ControlKind::RadioGroup:
      return {L"BUTTON", kChild | BS_GROUPBOX, 0};
    case ControlKind::RadioItem:
      return {L"BUTTON", kChild | WS_TABSTOP | BS_RADIOBUTTON, 0};
    case ControlKind::Combo:
      return {L"COMBOBOX", kChild | WS_TABSTOP | WS_VSCROLL | CBS_DROPDOWN | CBS_AUTOHSCROLL, 0};
    case ControlKind::Edit:
      return {L"EDIT", kChild | WS_TABSTOP | ES_AUTOHSCROLL, WS_EX_CLIENTEDGE};
    case ControlKind::Check:
      return {L"BUTTON", kChild | WS_TABSTOP | BS_CHECKBOX, 0};
    case ControlKind::Button:
      return {L"BUTTON", kChild | WS_TABSTOP | BS_PUSHBUTTON, 0};
    case ControlKind::Progress:
      return {PROGRESS_CLASSW, kChild | PBS_SMOOTH, 0};
    case ControlKind::Window:
      break;
  }
  return {L"STATIC", kChild, 0};
}

bool IsGroup(ControlKind kind) {
  return kind == ControlKind::Group || kind == ControlKind::RadioGroup;
}

// The design rectangle within the window's client area, its x edges
// stretched by `factor`: controls inside a group are placed relative to it,
// but every control is a child of the window itself, so that its
// notifications reach the window.
RECT ClientRect(ControlId id, app::WindowLayout layout, double factor) {
  app::DesignRect rect = app::DesignRectIn(id, layout);
  for (ControlId parent = app::Design(id).parent; parent != ControlId::Window;
       parent = app::Design(parent).parent) {
    const app::DesignRect outer = app::DesignRectIn(parent, layout);
    rect.left += outer.left;
    rect.top += outer.top;
  }
  return RECT{app::StretchedX(rect.left, factor), rect.top,
              app::StretchedX(rect.right(), factor), rect.bottom()};
}

void SetTextIfChanged(HWND control, const std::string& text) {
  if (WindowTextUtf8(control) != text) {
    SetWindowTextW(control, WideFromUtf8(text).c_str());
  }
}

}  // namespace

int CommandId(ControlId id) { return kFirstCommand + static_cast<int>(id); }

MainWindow::MainWindow(HINSTANCE instance) {
  INITCOMMONCONTROLSEX common{sizeof(INITCOMMONCONTROLSEX), ICC_STANDARD_CLASSES | ICC_PROGRESS_CLASS};
  InitCommonControlsEx(&common);
  RegisterFormClass(instance, kWindowClass, &MainWindow::WindowProc);
  font_ = DesignFont(8, FW_NORMAL);
  titleFont_ = DesignFont(14, FW_BOLD);
  invalidBrush_ = CreateSolidBrush(kInvalidColour);

  // No WS_CLIPCHILDREN: a group box paints only its frame, so the window
  // must paint the background inside it.
  window_ = CreateWindowExW(kWindowExStyle, kWindowClass, L"Perfil", kWindowStyle, CW_USEDEFAULT,
                            CW_USEDEFAULT, 0, 0, nullptr, nullptr, instance, this);
  SetWindowContextHelpId(window_, static_cast<DWORD>(app::kMainWindowHelpContext));
  CreateControls(instance);
  FitDesignToFont();
}

MainWindow::~MainWindow() {
  if (window_ != nullptr) {
    closed_ = true;
    DestroyWindow(window_);
  }
  DeleteObject(font_);
  DeleteObject(titleFont_);
  DeleteObject(invalidBrush_);
}

void MainWindow::CreateControls(HINSTANCE instance) {
  for (const app::ControlDesign& row : app::ControlTable()) {
    if (row.kind == ControlKind::Window) {
      controls_[Index(row.id)] = window_;
      continue;
    }
    // Placed once the captions have been measured in the font (FitDesignToFont).
    const NativeKind native = NativeFor(row.kind);
    HWND control = CreateWindowExW(
        native.extendedStyle, native.className, WideFromUtf8(row.caption).c_str(), native.style,
        0, 0, 0, 0, window_, reinterpret_cast<HMENU>(static_cast<INT_PTR>(CommandId(row.id))),
        instance, nullptr);
    SendMessageW(control, WM_SETFONT,
                 reinterpret_cast<WPARAM>(row.kind == ControlKind::TitleLabel ? titleFont_ : font_),
                 FALSE);
    controls_[Index(row.id)] = control;
  }
  // The frames lie under what they hold: a group painted last would cover
  // its own controls. The tab order follows the table for the rest.
  for (const app::ControlDesign& row : app::ControlTable()) {
    if (IsGroup(row.kind)) {
      SetWindowPos(controls_[Index(row.id)], HWND_BOTTOM, 0, 0, 0, 0,
                   SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
    }
  }
}

int MainWindow::CaptionWidth(ControlId id, std::string_view caption) const {
  const ControlKind kind = app::Design(id).kind;
  const std::wstring text = WideFromUtf8(caption);
  HDC dc = GetDC(window_);
  HGDIOBJ old = SelectObject(dc, kind == ControlKind::TitleLabel ? titleFont_ : font_);
  SIZE size{};
  GetTextExtentPoint32W(dc, text.c_str(), static_cast<int>(text.size()), &size);
  SelectObject(dc, old);
  ReleaseDC(window_, dc);
  switch (kind) {
    case ControlKind::Check:
    case ControlKind::RadioItem:
      return size.cx + GetSystemMetrics(SM_CXMENUCHECK) + 6;  // the box and its gap
    default:
      return size.cx + app::CaptionPadding(kind);
  }
}

void MainWindow::FitDesignToFont() {
  // The design fits its Portuguese captions in 8 pt MS Sans Serif; some
  // Spanish and English ones are longer. The design's widths grow by the one
  // factor that lets every caption fit, in every language and layout.
  widthFactor_ = app::DesignWidthFactor(
      [this](ControlId id, std::string_view caption) { return CaptionWidth(id, caption); });
  RECT frame{0, 0, app::StretchedX(app::kDesignClientWidth, widthFactor_), app::kDesignClientHeight};
  AdjustWindowRectEx(&frame, kWindowStyle, FALSE, kWindowExStyle);
  SetWindowPos(window_, nullptr, 0, 0, frame.right - frame.left, frame.bottom - frame.top,
               SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
  PlaceControls(app::WindowLayout::Profile);
}

void MainWindow::Bind(app::WindowModel& model) {
  model_ = &model;
  model.SetListener([this](ControlId id) {
    if (id == ControlId::Window) {
      RefreshAll();
    } else {
      Refresh(id);
    }
  });
  RefreshAll();
}

void MainWindow::PlaceAll() {
  if (model_ != nullptr) PlaceControls(model_->Layout());
}

void MainWindow::PlaceControls(app::WindowLayout layout) {
  for (const app::ControlDesign& row : app::ControlTable()) {
    if (row.kind == ControlKind::Window) continue;
    const RECT rect = ClientRect(row.id, layout, widthFactor_);
    const int height = row.kind == ControlKind::Combo ? kComboListHeight : rect.bottom - rect.top;
    SetWindowPos(controls_[Index(row.id)], nullptr, rect.left, rect.top, rect.right - rect.left,
                 height, SWP_NOZORDER | SWP_NOACTIVATE);
  }
}

void MainWindow::RefreshAll() {
  if (model_ == nullptr || closed_) return;
  SetTextIfChanged(window_, model_->Title());
  PlaceAll();
  for (const app::ControlDesign& row : app::ControlTable()) {
    if (row.kind != ControlKind::Window) Refresh(row.id);
  }
}

void MainWindow::Refresh(ControlId id) {
  if (model_ == nullptr || closed_) return;
  if (id == ControlId::Window) {
    RefreshAll();
    return;
  }
  const app::ControlState& state = model_->State(id);
  const ControlKind kind = app::Design(id).kind;
  HWND control = Control(id);
  updating_ = true;
  switch (kind) {
    case ControlKind::Combo: {
      auto& shown = items_[Index(id)];
      if (shown != state.items) {
        SendMessageW(control, CB_RESETCONTENT, 0, 0);
        for (const std::string& item : state.items) {
          SendMessageW(control, CB_ADDSTRING, 0,
                       reinterpret_cast<LPARAM>(WideFromUtf8(item).c_str()));
        }
        shown = state.items;
      }
      SetTextIfChanged(control, state.text);
      break;
    }
    case ControlKind::Edit:
      if (WindowTextUtf8(control) != state.text) {
        // The model may rewrite what is being typed ("0,5" holds "0.5"): the
        // caret stays where it was.
        DWORD start = 0;
        DWORD end = 0;
        SendMessageW(control, EM_GETSEL, reinterpret_cast<WPARAM>(&start),
                     reinterpret_cast<LPARAM>(&end));
        SetWindowTextW(control, WideFromUtf8(state.text).c_str());
        SendMessageW(control, EM_SETSEL, start, end);
      }
      break;
    case ControlKind::Progress:
      SendMessageW(control, PBM_SETRANGE32, 0, state.maximum);
      SendMessageW(control, PBM_SETPOS, static_cast<WPARAM>(state.position), 0);
      break;
    case ControlKind::RadioItem:
    case ControlKind::Check:
      SetTextIfChanged(control, state.text);
      SendMessageW(control, BM_SETCHECK, state.checked ? BST_CHECKED : BST_UNCHECKED, 0);
      break;
    case ControlKind::RadioGroup: {
      SetTextIfChanged(control, state.text);
      // The group's selection is the one truth for its items.
      for (const app::ControlDesign& row : app::ControlTable()) {
        if (row.parent == id && row.kind == ControlKind::RadioItem) {
          SendMessageW(Control(row.id), BM_SETCHECK,
                       row.radioIndex == state.selected ? BST_CHECKED : BST_UNCHECKED, 0);
        }
      }
      break;
    }
    case ControlKind::Label:
    case ControlKind::TitleLabel:
    case ControlKind::Group:
    case ControlKind::Button:
      SetTextIfChanged(control, app::HasMnemonic(id) ? app::WithMnemonic(state.text) : state.text);
      break;
    case ControlKind::Window:
      break;
  }
  if ((IsWindowEnabled(control) != FALSE) != state.enabled) {
    EnableWindow(control, state.enabled ? TRUE : FALSE);
  }
  const bool visible = (GetWindowLongW(control, GWL_STYLE) & WS_VISIBLE) != 0;
  if (visible != state.visible) {
    ShowWindow(control, state.visible ? SW_SHOWNA : SW_HIDE);
  }
  if (kind == ControlKind::Edit || kind == ControlKind::Combo) {
    InvalidateRect(control, nullptr, TRUE);
  }
  updating_ = false;
}

LRESULT CALLBACK MainWindow::WindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  if (message == WM_NCCREATE) {
    const auto* create = reinterpret_cast<const CREATESTRUCTW*>(lParam);
    auto* self = static_cast<MainWindow*>(create->lpCreateParams);
    self->window_ = window;
    SetWindowLongPtrW(window, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(self));
  }
  auto* self = reinterpret_cast<MainWindow*>(GetWindowLongPtrW(window, GWLP_USERDATA));
  if (self == nullptr) {
    return DefWindowProcW(window, message, wParam, lParam);
  }
  return self->HandleMessage(message, wParam, lParam);
}

LRESULT MainWindow::HandleMessage(UINT message, WPARAM wParam, LPARAM lParam) {
  switch (message) {
    case WM_COMMAND: {
      const int command = LOWORD(wParam);
      if (command >= kFirstCommand && command < kFirstCommand + static_cast<int>(app::kControlCount)) {
        OnCommand(static_cast<ControlId>(command - kFirstCommand), HIWORD(wParam));
      }
      return 0;
    }
    case WM_CTLCOLOREDIT:
      return OnEditColour(reinterpret_cast<HDC>(wParam), reinterpret_cast<HWND>(lParam));
    case WM_HELP:
      if (model_ != nullptr) model_->HelpRequested();
      return TRUE;
    case WM_CLOSE:
      // The close box and the system menu: the model writes the status file
      // and says whether the window may go (during a run, it asks the run to
      // stop and closes the window when it has).
      if (model_ == nullptr || model_->CloseRequested()) {
        CloseWindow();
      }
      return 0;
    case kRunEventsMessage:
      if (deliverRunEvents_) deliverRunEvents_();
      return 0;
    case WM_DESTROY:
      PostQuitMessage(0);
      return 0;
    case WM_NCDESTROY: {
      const LRESULT result = DefWindowProcW(window_, message, wParam, lParam);
      SetWindowLongPtrW(window_, GWLP_USERDATA, 0);
      window_ = nullptr;
      controls_.fill(nullptr);
      closed_ = true;
      return result;
    }
    default:
      break;
  }
  return DefWindowProcW(window_, message, wParam, lParam);
}

void MainWindow::OnCommand(ControlId id, int code) {
  if (model_ == nullptr || updating_) return;
  const app::ControlDesign& row = app::Design(id);
  HWND control = Control(id);
  switch (row.kind) {
    case ControlKind::Button:
      if (code == BN_CLICKED) model_->ButtonClicked(id);
      break;
    case ControlKind::RadioItem:
      if (code == BN_CLICKED) model_->ChoiceChanged(id, row.radioIndex);
      break;
    case ControlKind::Check:
      if (code == BN_CLICKED) model_->CheckChanged(id, !model_->State(id).checked);
      break;
    case ControlKind::Edit:
      if (code == EN_CHANGE) model_->TextEdited(id, WindowTextUtf8(control));
      break;
    case ControlKind::Combo:
      if (code == CBN_EDITCHANGE) {
        model_->TextEdited(id, WindowTextUtf8(control));
      } else if (code == CBN_SELCHANGE) {
        // The edit part shows the chosen item only after this notification.
        const LRESULT item = SendMessageW(control, CB_GETCURSEL, 0, 0);
        const auto& items = model_->State(id).items;
        if (item >= 0 && static_cast<std::size_t>(item) < items.size()) {
          model_->TextEdited(id, items[static_cast<std::size_t>(item)]);
        }
      }
      break;
    default:
      break;
  }
}

LRESULT MainWindow::OnEditColour(HDC dc, HWND edit) {
  if (model_ != nullptr) {
    // A combo box's edit part is the combo box's child.
    for (HWND candidate : {edit, GetParent(edit)}) {
      const int command = GetDlgCtrlID(candidate);
      const int index = command - kFirstCommand;
      if (GetParent(candidate) == window_ && index >= 0 &&
          index < static_cast<int>(app::kControlCount) &&
          model_->State(static_cast<ControlId>(index)).invalid) {
        SetBkColor(dc, kInvalidColour);
        return reinterpret_cast<LRESULT>(invalidBrush_);
      }
    }
  }
  return DefWindowProcW(window_, WM_CTLCOLOREDIT, reinterpret_cast<WPARAM>(dc),
                        reinterpret_cast<LPARAM>(edit));
}

ControlId MainWindow::ControlOf(HWND focus) const {
  if (focus == nullptr) return ControlId::Window;
  // A combo box's edit is its combo box's; a radio item counts as its group.
  for (const app::ControlDesign& row : app::ControlTable()) {
    if (row.kind == ControlKind::Window || row.kind == ControlKind::Group) continue;
    HWND control = Control(row.id);
    if (control == nullptr || (control != focus && !IsChild(control, focus))) continue;
    if (row.kind == ControlKind::RadioItem) return row.parent;
    return row.id;
  }
  return ControlId::Window;
}

bool MainWindow::PreTranslate(const MSG& message) {
  if (closed_ || model_ == nullptr) return false;
  if (message.message == WM_KEYDOWN && message.wParam == VK_F1 &&
      (message.hwnd == window_ || IsChild(window_, message.hwnd))) {
    model_->HelpRequested(ControlOf(GetFocus()));
    return true;
  }
  // Enter runs "Calcular" and Esc is "Sair", as in a dialog, while the
  // button is there to press; an open list of a combo box keeps its keys.
  if (message.message == WM_KEYDOWN &&
      (message.wParam == VK_RETURN || message.wParam == VK_ESCAPE) &&
      (message.hwnd == window_ || IsChild(window_, message.hwnd))) {
    HWND combo = GetAncestor(message.hwnd, GA_PARENT);
    if (SendMessageW(message.hwnd, CB_GETDROPPEDSTATE, 0, 0) != 0 ||
        (combo != nullptr && SendMessageW(combo, CB_GETDROPPEDSTATE, 0, 0) != 0)) {
      return false;
    }
    HWND button = Control(message.wParam == VK_RETURN ? ControlId::Button1 : ControlId::Button2);
    if (IsWindowVisible(button) && IsWindowEnabled(button)) {
      SendMessageW(window_, WM_COMMAND, MAKEWPARAM(GetDlgCtrlID(button), BN_CLICKED),
                   reinterpret_cast<LPARAM>(button));
      return true;
    }
  }
  return false;
}

void MainWindow::CloseWindow() {
  if (closed_ || window_ == nullptr) return;
  closed_ = true;
  DestroyWindow(window_);
}

void MainWindow::Minimise() {
  if (!closed_) ShowWindow(window_, SW_SHOWMINNOACTIVE);
}

void MainWindow::ShowNormal() {
  if (closed_) return;
  RECT work{};
  SystemParametersInfoW(SPI_GETWORKAREA, 0, &work, 0);
  RECT outer{};
  GetWindowRect(window_, &outer);
  const int width = outer.right - outer.left, height = outer.bottom - outer.top;
  SetWindowPos(window_, nullptr, work.left + (work.right - work.left - width) / 2,
               work.top + (work.bottom - work.top - height) / 2, 0, 0,
               SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
  ShowWindow(window_, SW_SHOWNORMAL);
  UpdateWindow(window_);
}

int RunMessageLoop(MainWindow& window) {
  MSG message{};
  while (GetMessageW(&message, nullptr, 0, 0) > 0) {
    if (window.PreTranslate(message)) continue;
    // Tab and the arrow keys move between the controls as in a dialog.
    if (!window.IsClosed() && IsDialogMessageW(window.Handle(), &message)) continue;
    TranslateMessage(&message);
    DispatchMessageW(&message);
  }
  return static_cast<int>(message.wParam);
}

}  // namespace perfil::winui
