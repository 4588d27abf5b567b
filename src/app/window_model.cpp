// The model's construction, what views read of it, the small actions
// (history, help, the push buttons), the user's edits passed to the form,
// and closing. Start-up and runs have files of their own
// (window_model_start.cpp, window_model_run.cpp).
#include "app/window_model.h"

#include <filesystem>
#include <memory>
#include <string>
#include <system_error>
#include <utility>

#include "app/help_manual.h"
#include "app/help_router.h"
#include "app/sheet_form.h"
#include "app/window_model_impl.h"
#include "app/window_texts.h"
#include "base/native_file.h"
#include "words/error_text.h"

namespace perfil::app {

// The parts are built in the order Impl declares them, so the form exists before the messages that
// refer to it, and the job, declared last, is destroyed first.
WindowModel::WindowModel(ExchangeDir exchange, WindowPorts ports, Capacities capacities)
    : impl_(std::make_unique<Impl>(std::move(exchange), ports, capacities)) {}

WindowModel::~WindowModel() {
  // A run still going posts to the model: it stops first, and what it would
  // still have reported is dropped.
  impl_->job.Shutdown();
}

void WindowModel::SetListener(Listener listener) { impl_->form.SetListener(std::move(listener)); }

const ControlState& WindowModel::State(ControlId id) const { return impl_->form.State(id); }
WindowLayout WindowModel::Layout() const { return impl_->form.Layout(); }
Language WindowModel::CurrentLanguage() const { return impl_->form.CurrentLanguage(); }
StartMode WindowModel::Mode() const { return impl_->startup.Mode(); }
bool WindowModel::IsRunning() const { return impl_->job.Running(); }
const std::string& WindowModel::Title() const { return impl_->form.Title(); }

std::string WindowModel::Translate(std::string_view portuguese) const {
  return impl_->form.Tr(portuguese);
}

// Ignored while a run is going or once the window has closed (Busy covers both).
void WindowModel::Historico() {
  if (impl_->Busy()) return;
  impl_->ports.history->ShowHistory();
}

void WindowModel::Folha() {
  Impl& m = *impl_;
  // Unlike the history, the sheet dialog stays open to the user during a run; only a closed window
  // or a missing sheet port stops it.
  if (m.closing.IsClosed() || m.ports.sheets == nullptr) return;
  SheetForm form(m.sheetTexts, m.form.CurrentLanguage());
  // Cancel, or an OK on a form that is not valid, leaves the kept texts as they were.
  if (!m.ports.sheets->EditSheet(form) || !form.Valid()) return;
  m.sheetTexts = form.Texts();
  // Kept beside perfil.cfg; a window on a LandXML file without the exchange
  // directory keeps them for as long as it is open.
  std::error_code ec;
  // The error_code overload does not throw: any error counts as "no directory", and the new texts
  // then live only in memory.
  if (!std::filesystem::is_directory(m.exchange.dir, ec)) return;
  try {
    SaveSheetTexts(WindowSettingsFile(m.exchange), m.sheetTexts);
  } catch (const std::exception& e) {
    // The texts were kept before the save was tried, so a failed save still leaves them in use for
    // this window.
    m.messages.Show(m.messages.MessageOf(e));
  }
}

const SheetTexts& WindowModel::Sheets() const { return impl_->sheetTexts; }

void WindowModel::HelpRequested() { HelpRequested(ControlId::Window); }

void WindowModel::HelpRequested(ControlId at) {
  Impl& m = *impl_;
  bool shown = false;
  // The family's help is tried first at the main window's context; `shown` reports whether it was
  // displayed.
  m.help.Handle(kHelpContext, kMainWindowHelpContext, &shown);
  if (shown) return;
  // No family help here (Linux, or Windows without the suite): our own.
  if (m.ports.help->ShowManual(m.form.CurrentLanguage(), HelpTopic(at))) return;
  const std::string file = m.help.File();
  std::error_code ec;
  // The message depends on whether the file exists: a file that is there means no viewer could
  // open it. An error while checking counts as a missing file.
  const bool exists = std::filesystem::exists(std::filesystem::path(file), ec);
  m.messages.Show(FillIn(m.form.Tr(exists ? kNoHelpViewer : kNoHelpFile), {file}));
}

// Ids without a case, such as edits or radio items, are ignored; Button4 goes straight to Impl's
// design-table picker.
void WindowModel::ButtonClicked(ControlId id) {
  switch (id) {
    case ControlId::Button1:
      Calcular();
      break;
    case ControlId::Button2:
      Sair();
      break;
    case ControlId::dxButton1:
      Historico();
      break;
    case ControlId::Button3:
      Visualizar();
      break;
    case ControlId::Button4:
      impl_->PickDesignTable();
      break;
    case ControlId::Button5:
      Folha();
      break;
    default:
      break;
  }
}

void WindowModel::TextEdited(ControlId id, std::string_view text) {
  if (impl_->closing.IsClosed()) return;
  // Edits are taken even during a run, which works on the options collected when it was launched.
  impl_->form.Edit(id, text);
}

void WindowModel::ChoiceChanged(ControlId group, int index) {
  Impl& m = *impl_;
  if (m.closing.IsClosed()) return;
  if (m.job.Running()) {
    // The run has its choices (and the working data the rules read): the
    // view shows the model's again.
    m.form.Notify(ControlId::Window);
    return;
  }
  m.form.Choose(group, index);
}

void WindowModel::CheckChanged(ControlId id, bool checked) {
  Impl& m = *impl_;
  if (m.closing.IsClosed()) return;
  // During a run the state is left unchanged, but Notify is still called so the view shows the
  // model's value again.
  if (!m.job.Running()) m.form.S(id).checked = checked;
  m.form.Notify(id);
}

void WindowModel::SetLanguage(Language language) { impl_->form.SetLanguage(language); }
void WindowModel::SetLayout(WindowLayout layout) { impl_->form.SetLayout(layout); }
RunOptions WindowModel::CollectOptions() const { return impl_->form.Collect(); }
void WindowModel::ShowOptions(const RunOptions& options) { impl_->form.Show(options); }

void WindowModel::ApplyChoiceRules() {
  impl_->form.ApplyRules();
  // The rules may change several controls, so the whole window is repainted.
  impl_->form.Notify(ControlId::Window);
}

const ExchangeDir& WindowModel::Exchange() const { return impl_->exchange; }
bool WindowModel::TerrainHasTriangles() const { return impl_->form.Triangles() > 0; }
const std::optional<RunOptions>& WindowModel::LastRunOptions() const {
  return impl_->lastRunOptions;
}

void WindowModel::Impl::PickDesignTable() {
  if (Busy() || ports.files == nullptr) return;
  const std::string& current = form.State(ControlId::Edit23).text;
  // An empty field opens the dialog in the exchange directory; otherwise it opens at the path
  // already typed.
  const std::string start = current.empty() ? PathToUtf8(exchange.dir) : current;
  const std::optional<std::string> picked =
      ports.files->OpenFile(form.Tr(kDesignTableTitle), form.Tr(kDesignTableFilter), start);
  // The picked path goes through form.Edit, just as typed text does.
  if (picked) form.Edit(ControlId::Edit23, *picked);
}

// --- closing

bool WindowModel::Impl::MayClose(bool always) {
  const WindowClosing::Verdict verdict = closing.MayClose(always, form.CurrentLanguage());
  // The verdict may carry a message, for example when the status file could not be written, and it
  // is shown whichever way the verdict goes.
  if (verdict.message) messages.Show(*verdict.message);
  return verdict.mayClose;
}

bool WindowModel::Impl::CloseWindow(bool always) {
  if (!MayClose(always)) return false;
  // Marked closed before the shell is told, so later events see IsClosed and do nothing.
  closing.MarkClosed();
  ports.shell->CloseWindow();
  return true;
}

bool WindowModel::CloseRequested() {
  Impl& m = *impl_;
  if (m.closing.IsClosed()) return true;
  // A running job is only asked to stop. Its end sees StoppedForClosing and closes the window
  // through CloseWindow(false).
  if (m.job.Running()) {
    m.job.StopForClosing();
    return false;
  }
  // The close box already belongs to the view, so the shell is not called; returning true lets the
  // view close the window itself.
  if (!m.MayClose(false)) return false;
  m.closing.MarkClosed();
  return true;
}

bool WindowModel::IsClosed() const { return impl_->closing.IsClosed(); }

int WindowModel::StatusToWrite() const { return impl_->closing.StatusToWrite(); }

void WindowModel::Sair() {
  Impl& m = *impl_;
  if (m.closing.IsClosed()) return;
  if (m.job.Running()) {
    m.job.StopForClosing();
    return;
  }
  // Unlike CloseRequested, the window is closed through the shell here, because the request came
  // from a button.
  m.CloseWindow(false);
}

}  // namespace perfil::app
