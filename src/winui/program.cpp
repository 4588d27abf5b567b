/*
 * Builds the Windows front end and wires it to the window model. The dialogs, the picture window
 * and the main window are made first. They are gathered with the message boxes, the help viewer
 * and the file dialogs into the ports the model takes, where each non-null override replaces its
 * default. Each part then gets the main window as its owner.
 */
#include "winui/program.h"

#include "app/history_document.h"
#include "base/version.h"
#include "winui/file_version.h"

namespace perfil::winui {

// Prefers the file version of the running executable; when that text is empty, falls back to the
// built-in version.
std::string ProgramVersionText() {
  std::string version = FileVersionText(RunningProgramPath());
  return version.empty() ? std::string(ProgramVersion()) : version;
}

WindowProgram::WindowProgram(HINSTANCE instance, ExchangeDir exchange, PortOverrides overrides)
    : history_(std::make_unique<HistoryDialog>(instance, app::HistoryDocumentHtml(Language::Portuguese))),
      pictures_(std::make_unique<PictureWindow>(instance)),
      choices_(std::make_unique<ChoiceDialog>(instance)),
      sheets_(std::make_unique<SheetDialog>(instance)),
      window_(std::make_unique<MainWindow>(instance)) {
  app::WindowPorts ports;
  // The picture window is given this same port below, so it reports wherever the model does,
  // overridden or not.
  ports.messages = overrides.messages != nullptr ? overrides.messages : &boxes_;
  ports.help = overrides.help != nullptr ? overrides.help : &viewer_;
  ports.history = history_.get();
  ports.shell = window_.get();
  ports.sleeper = overrides.sleeper;
  // The handle, not the window: the run's thread only posts to it (to a
  // window already gone, the post fails and the model drops the events).
  HWND handle = window_->Handle();
  worker_ = std::make_unique<app::ThreadWorker>(
      [handle] { PostMessageW(handle, MainWindow::kRunEventsMessage, 0, 0); });
  ports.worker = worker_.get();
  ports.pictures = pictures_.get();
  ports.versionText = &ProgramVersionText;
  ports.choices = overrides.choices != nullptr ? overrides.choices : choices_.get();
  ports.files = overrides.files != nullptr ? overrides.files : &files_;
  ports.sheets = sheets_.get();
  // The model is made only once every port is filled in, since it receives them here.
  model_ = std::make_unique<app::WindowModel>(std::move(exchange), ports);
  boxes_.SetOwner(window_->Handle());
  history_->Bind(window_->Handle(), model_.get());
  pictures_->SetOwner(window_->Handle());
  choices_->SetOwner(window_->Handle());
  files_.SetOwner(window_->Handle());
  sheets_->SetOwner(window_->Handle());
  pictures_->SetMessages(ports.messages);
  // The lambda holds a raw pointer to the model, so the picture window's menu and dialogs follow
  // the model's language.
  pictures_->SetTranslator([model = model_.get()](std::string_view text) { return model->Translate(text); });
  window_->Bind(*model_);
  // This is the other half of the post above: the main window's run-events callback has the worker
  // deliver its pending events.
  window_->OnRunEvents([worker = worker_.get()] { worker->Deliver(); });
}

WindowProgram::~WindowProgram() {
  // The window goes before the model it shows (and takes the picture
  // window it owns with it).
  window_.reset();
  model_.reset();
}

void WindowProgram::Start(app::StartMode mode) { model_->Start(mode); }

void WindowProgram::Start(const app::StartArguments& arguments) { model_->Start(arguments); }

// A main window that is already closed returns 0 without entering the message loop.
int WindowProgram::Run() { return window_->IsClosed() ? 0 : RunMessageLoop(*window_); }

}  // namespace perfil::winui
