// The model's construction, what views read of it, and the small actions
// (history, help, the push buttons). Its other jobs have files of their own:
// window_state, window_messages, window_startup, window_run, window_closing.
#include "app/window_model.h"

#include <filesystem>
#include <memory>
#include <string>
#include <system_error>
#include <utility>

#include "app/help_manual.h"
#include "app/error_text.h"
#include "app/help_router.h"
#include "app/window_messages.h"
#include "app/window_model_impl.h"

namespace perfil::app {
namespace {

const char* const kHorizontalScales[] = {"100",  "200",  "250",   "500",   "1000",
                                         "2000", "5000", "10000", "50000", "100000"};
const char* const kVerticalScales[] = {"10",  "20",   "25",   "50",   "100",   "200",   "250",
                                       "500", "1000", "2000", "5000", "10000", "50000", "100000"};

}  // namespace

WindowModel::WindowModel(ExchangeDir exchange, WindowPorts ports, Capacities capacities)
    : impl_(std::make_unique<Impl>(*this, std::move(exchange), ports, capacities)) {
  Impl& m = *impl_;
  for (const char* item : kHorizontalScales) m.S(ControlId::eh).items.emplace_back(item);
  for (const char* item : kVerticalScales) m.S(ControlId::ev).items.emplace_back(item);
  m.RefreshCaptions();
  m.RefreshVisibility();
  ShowOptions(RunOptions{});
  m.S(ControlId::Edit3).enabled = true;
}

WindowModel::~WindowModel() {
  // A run still going posts to the model: it stops first, and what it would
  // still have reported is dropped.
  if (impl_->running && impl_->cancel) impl_->cancel->Request();
  impl_->worker.Stop();
}

void WindowModel::SetListener(Listener listener) { impl_->listener = std::move(listener); }

const ControlState& WindowModel::State(ControlId id) const {
  return impl_->states[static_cast<std::size_t>(id)];
}

WindowLayout WindowModel::Layout() const { return impl_->layout; }
Language WindowModel::CurrentLanguage() const { return impl_->language; }
StartMode WindowModel::Mode() const { return impl_->mode; }
bool WindowModel::IsRunning() const { return impl_->running; }
const std::string& WindowModel::Title() const { return impl_->title; }

std::string WindowModel::Translate(std::string_view portuguese) const {
  return impl_->Tr(portuguese);
}

void WindowModel::Historico() {
  if (impl_->running || impl_->closed) return;
  impl_->ports.history->ShowHistory();
}

void WindowModel::HelpRequested() { HelpRequested(ControlId::Window); }

void WindowModel::HelpRequested(ControlId at) {
  Impl& m = *impl_;
  bool shown = false;
  m.help.Handle(kHelpContext, kMainWindowHelpContext, &shown);
  if (shown) return;
  // No family help here (Linux, or Windows without the suite): our own.
  if (m.ports.help->ShowManual(m.language, HelpTopic(at))) return;
  const std::string file = m.help.File();
  std::error_code ec;
  const bool exists = std::filesystem::exists(std::filesystem::path(file), ec);
  m.ShowMessage(FillIn(m.Tr(exists ? kNoHelpViewer : kNoHelpFile), {file}));
}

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
    default:
      break;
  }
}

const ExchangeDir& WindowModel::Exchange() const { return impl_->exchange; }
bool WindowModel::TerrainHasTriangles() const { return impl_->triangles > 0; }
const std::optional<RunOptions>& WindowModel::LastRunOptions() const {
  return impl_->lastRunOptions;
}

}  // namespace perfil::app
