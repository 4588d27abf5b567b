/*
 * Shows the update history as plain text in a modal window with one close button. Bind supplies
 * the owner and the model. ShowHistory creates the window with this object as its creation data,
 * and WindowProc stores that in the window's user data so close requests can set done_. RunModal
 * then runs until done_ is set. The text is in the bound model's language, or is the document
 * given at construction without a model.
 */
#include "winui/history_dialog.h"

#include "app/history_document.h"
#include "winui/history_text.h"
#include "winui/modal_dialog.h"
#include "winui/wide_text.h"

namespace perfil::winui {
namespace {

// The edit view's control identifier; no message from it is handled.
constexpr int kViewCommand = 100;
constexpr app::HistoryDialogLayout kLayout = app::HistoryDialogGeometry();


}  // namespace

HistoryDialog::HistoryDialog(HINSTANCE instance, std::string document)
    : instance_(instance), document_(std::move(document)) {}

// Neither is owned; the model must stay valid while ShowHistory runs.
void HistoryDialog::Bind(HWND owner, const app::WindowModel* model) {
  owner_ = owner;
  model_ = model;
}

std::string HistoryDialog::Translate(std::string_view portuguese) const {
  // Without a model the Portuguese text is shown unchanged.
  return model_ != nullptr ? model_->Translate(portuguese) : std::string(portuguese);
}

std::string HistoryDialog::Document() const {
  if (model_ == nullptr) return document_;
  // With a model bound, the document given to the constructor is not used.
  return app::HistoryDocumentHtml(model_->CurrentLanguage());
}

LRESULT CALLBACK HistoryDialog::WindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  if (message == WM_NCCREATE) {
    const auto* create = reinterpret_cast<const CREATESTRUCTW*>(lParam);
    // WM_NCCREATE comes before WM_CREATE and carries the creation data; messages before it find no
    // object and only reach DefWindowProcW.
    SetWindowLongPtrW(window, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(create->lpCreateParams));
  }
  auto* self = reinterpret_cast<HistoryDialog*>(GetWindowLongPtrW(window, GWLP_USERDATA));
  switch (message) {
    case WM_COMMAND:
      // Only the close command, also sent by Esc, ends the dialog; other commands are swallowed.
      if (LOWORD(wParam) == kHistoryCloseCommand && self != nullptr) self->done_ = true;
      return 0;
    case WM_CLOSE:
      // Not passed on to DefWindowProcW, so the close box does not destroy the window itself;
      // done_ ends the modal loop instead.
      if (self != nullptr) self->done_ = true;
      return 0;
    default:
      break;
  }
  return DefWindowProcW(window, message, wParam, lParam);
}

void HistoryDialog::ShowHistory() {
  // Cleared so that opening the dialog again does not end at once.
  done_ = false;
  // An owner that has since been destroyed is dropped.
  HWND owner = owner_ != nullptr && IsWindow(owner_) ? owner_ : nullptr;
  dialog_ = CreateModalWindow(instance_, kHistoryDialogClass, &HistoryDialog::WindowProc,
                              Translate("Histórico de Atualizações"), kLayout.width, kLayout.height,
                              WS_CLIPCHILDREN, owner, this);
  HFONT font = DialogFont();
  HWND view = CreateWindowExW(
      WS_EX_CLIENTEDGE, L"EDIT", WideFromUtf8(PlainTextFromHtml(Document())).c_str(),
      WS_CHILD | WS_VISIBLE | WS_TABSTOP | WS_VSCROLL | ES_MULTILINE | ES_AUTOVSCROLL | ES_WANTRETURN,
      kLayout.view.x, kLayout.view.y, kLayout.view.width, kLayout.view.height, dialog_,
      reinterpret_cast<HMENU>(static_cast<INT_PTR>(kViewCommand)), instance_, nullptr);
  HWND close = CreateWindowExW(
      0, L"BUTTON", WideFromUtf8(Translate("Fechar")).c_str(),
      WS_CHILD | WS_VISIBLE | WS_TABSTOP | BS_DEFPUSHBUTTON, kLayout.closeButton.x,
      kLayout.closeButton.y, kLayout.closeButton.width, kLayout.closeButton.height,
      dialog_, reinterpret_cast<HMENU>(static_cast<INT_PTR>(kHistoryCloseCommand)), instance_, nullptr);
  SendMessageW(view, WM_SETFONT, reinterpret_cast<WPARAM>(font), FALSE);
  SendMessageW(close, WM_SETFONT, reinterpret_cast<WPARAM>(font), FALSE);
  // Eight spaces per tab stop would push the notes far right: 24 dialog units.
  const int tabStop = 24;
  SendMessageW(view, EM_SETTABSTOPS, 1, reinterpret_cast<LPARAM>(&tabStop));

  // Blocks until done_ is set by the close command or the close box.
  RunModal(dialog_, owner, close, done_);
  dialog_ = nullptr;
  // Deleted only after the modal loop, since both controls used it while the dialog was open.
  DeleteObject(font);
}

}  // namespace perfil::winui
