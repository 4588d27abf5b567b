// A run from the window: "Calcular" (settings saved, then the run),
// "Visualizar" (the same run in memory, shown as a picture), the quick
// mode's run, and the progress bar meanwhile.
#include "app/window_model.h"

#include <algorithm>
#include <exception>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <utility>

#include "app/table_words.h"
#include "app/text_encoding.h"
#include "app/user_numbers.h"
#include "app/window_messages.h"
#include "app/window_model_impl.h"
#include "data/options/choice_rules.h"
#include "data/options/option_checks.h"
#include "data/options/settings_file.h"
#include "data/readers/family_settings.h"
#include "picture/picture.h"

namespace perfil::app {
/// On the run's side: each step of the run, sent to the window only when
/// the bar moves by a whole percent (painting costs far more than a step).
class WindowModel::Impl::PostedProgress final : public Progress {
 public:
  explicit PostedProgress(Impl& model) : model_(model) {}
  void SetMax(int max) override {
    max_ = max;
    shown_ = -1;
    SetPosition(position_);
  }
  void SetPosition(int position) override {
    position_ = position;
    const int percent =
        max_ > 0 ? static_cast<int>(100LL * std::clamp(position, 0, max_) / max_) : 0;
    if (percent == shown_) return;
    shown_ = percent;
    Impl* model = &model_;
    const int max = max_;
    model_.worker.Post([model, position, max] { model->ShowProgress(position, max); });
  }

 private:
  Impl& model_;
  int max_ = 100;
  int position_ = 0;
  int shown_ = -1;
};

/// On the window's thread: the bar as the run's last step left it.
void WindowModel::Impl::ShowProgress(int position, int maximum) {
  if (!running) return;
  ControlState& bar = S(ControlId::pb1);
  bar.maximum = maximum;
  bar.position = position;
  Notify(ControlId::pb1);
}

void WindowModel::Impl::HideProgress() {
  running = false;
  S(ControlId::pb1).position = 0;
  S(ControlId::pb1).maximum = 100;
  RefreshVisibility();
  Notify(ControlId::Window);
}

void WindowModel::Impl::BackToWaiting(const RunOptions* used) {
  // The run's own read may have forced the choices: show what it used.
  if (used != nullptr) {
    SetSelected(ControlId::interp, used->interpMode);
    SetSelected(ControlId::rg3, used->reinterpMode);
    S(ControlId::Edit3).enabled = PointSpacingUsed(*used);
  }
  HideProgress();
}

/// What the window asks of a run: its options, in its mode, on the files of
/// its exchange directory.
RunRequest WindowModel::Impl::WindowRequest() const {
  RunRequest request;
  request.options = self.CollectOptions();
  request.mode = layout == WindowLayout::Section ? RunMode::Sections : RunMode::Profile;
  request.exchange = exchange;
  request.tableStyle = TableStyleOfUser();
  AddLandXml(request);
  return request;
}

void WindowModel::Impl::Failed(const std::string& message, const RunOptions* used) {
  BackToWaiting(used);
  ShowMessage(message);
  // The calling program waits for the quick run: it must end (with "0"
  // unless the drawing was written).
  if (mode == StartMode::Quick) CloseWindow(true);
}

/// The table in the conventions of the user's spreadsheet. The quick mode
/// runs before the language is chosen, so it asks tolbec.ini itself.
TableStyle WindowModel::Impl::TableStyleOfUser() const {
  const int index = mode == StartMode::Quick ? ReadLanguageIndex(exchange.FamilySettings())
                                             : static_cast<int>(language);
  TableStyle style = TableStyleForLanguage(index);
  style.header = TableHeaderForIndex(index);
  return style;
}

/// `shown` with the choices the user made, not those the terrain forced:
/// what the settings file keeps.
RunOptions WindowModel::Impl::Saved(RunOptions shown) const {
  shown.interpMode = ownInterp;
  shown.reinterpMode = ownReinterp;
  return shown;
}

void WindowModel::Impl::StartShowingProgress() {
  running = true;
  S(ControlId::pb1).position = 0;
  RefreshVisibility();
  Notify(ControlId::Window);
}

/// Hands a copy of `request` to the worker, whose run works on data of its
/// own; `finish` receives what came out, on the window's thread. The window
/// shows the bar meanwhile.
void WindowModel::Impl::Launch(const RunRequest& request, std::function<void(RunEnd&)> finish) {
  auto token = std::make_shared<CancelToken>();
  cancel = token;
  closeWhenStopped = false;
  StartShowingProgress();
  Sleeper* pauses = ports.sleeper;
  const Capacities limits = capacities;
  worker.Start([this, request, limits, token, pauses, finish] {
    PostedProgress progress(*this);
    CancellableSleeper cutShort(*token);
    RunEnvironment env;
    env.sleeper = pauses != nullptr ? pauses : &cutShort;
    env.progress = &progress;
    env.cancel = token.get();
    env.capacities = limits;
    auto end = std::make_shared<RunEnd>();
    try {
      end->result = RunCalculation(request, env);
    } catch (...) {
      end->failure = std::current_exception();
    }
    worker.Post([end, finish] { finish(*end); });
  });
}

/// The user closes the window (close box, "Sair") while a run goes on: the
/// run is asked to stop at its next step, and the window closes when it has.
void WindowModel::Impl::StopAndClose() {
  closeWhenStopped = true;
  if (cancel) cancel->Request();
}

/// What stopped a run, as the window says it.
std::optional<std::string> WindowModel::Impl::FailureText(const std::exception_ptr& failure) {
  return FailureOf([&] { std::rethrow_exception(failure); });
}

// "Visualizar": the run of "Calcular" with the drawing kept in memory as a
// picture; no file is written and the window (its fields, the status it
// will leave) stays as it was.
void WindowModel::Impl::Preview() {
  if (ports.pictures == nullptr) return;  // a view without a picture window
  RunRequest request = WindowRequest();
  request.discardDrawing = true;
  request.picture = true;
  if (auto failure = FailureOf([&] { CheckRequest(request, capacities); })) {
    ShowMessage(*failure);
    return;
  }

  std::string pictureTitle =
      Tr(request.mode == RunMode::Sections ? kSectionPreviewTitle : kProfilePreviewTitle);
  Launch(request, [this, pictureTitle](RunEnd& end) {
    // Only the bar goes: the window's choices stay as the user left them.
    HideProgress();
    if (closeWhenStopped) {
      CloseWindow(false);
      return;
    }
    if (end.failure) {
      if (auto failure = FailureText(end.failure)) ShowMessage(*failure);
      return;
    }
    RunResult& result = *end.result;
    if (result.outcome == RunOutcome::Aborted) ShowAbort();
    if (result.outcome != RunOutcome::Done) return;
    ports.pictures->ShowPicture(std::move(*result.picture), std::move(result.pictureStyle),
                                pictureTitle);
  });
}

void WindowModel::Impl::Run() {
  const RunRequest request = WindowRequest();
  // Conversion errors are reported before anything changes in the window.
  if (auto failure = FailureOf([&] { CheckRequest(request, capacities); })) {
    Failed(*failure);
    return;
  }
  Launch(request, [this](RunEnd& end) { RunEnded(end); });
}

/// On the window's thread: what the run of "Calcular" or the quick mode came to.
void WindowModel::Impl::RunEnded(RunEnd& end) {
  running = false;
  drawingDone = end.result && end.result->outcome == RunOutcome::Done;
  const RunOptions* used = nullptr;
  if (end.result && end.result->options) {
    lastRunOptions = end.result->options;
    used = &*lastRunOptions;
  }
  if (closeWhenStopped) {
    // The user has closed the window: whatever the run came to, it closes
    // (with "1" only when the drawing was complete before the stop).
    BackToWaiting(used);
    CloseWindow(false);
    return;
  }
  if (end.failure) {
    if (auto failure = FailureText(end.failure)) Failed(*failure);
    return;
  }
  const RunResult& result = *end.result;
  if (result.outcome == RunOutcome::Aborted) ShowAbort();
  // The quick mode's calling program waits: it gets no questions.
  if (drawingDone && mode != StartMode::Quick) TellWhatWasLeftOut(result);
  if (result.tableFailure) {
    // The drawing is complete; the table could not be written (a
    // spreadsheet may hold the file open). The window stays, so that the
    // user can close that and calculate again.
    Failed(Describe(*result.tableFailure), used);
    return;
  }
  CloseWindow(mode == StartMode::Quick);
  if (!closed) {
    // The status file could not be written; the drawing is there, and the
    // user may close again.
    BackToWaiting(used);
  }
}

void WindowModel::Calcular() {
  Impl& m = *impl_;
  if (m.running || m.closed) return;
  // Every option the run will read is checked before anything is written:
  // a refused value must not reach perfil.cfg, where the next start, the
  // quick mode and perfil-batch would find it again.
  RunOptions checked;
  if (auto failure = m.FailureOf([&] { checked = CheckRequest(m.WindowRequest(), m.capacities); })) {
    m.ShowMessage(*failure);
    return;
  }
  if (m.ExchangeDirMissing()) return;
  // A size typed as "2.5" is shown as the list writes it ("2,5 mm"); the
  // settings file keeps its key "2_5mm", which every reader of it knows.
  const std::string shown = TextSizeForUser(Utf8FromCp1252(checked.textSizeName), m.language);
  if (shown != m.S(ControlId::cbb).text) {
    m.SetText(ControlId::cbb, shown);
    m.Notify(ControlId::cbb);
  }
  try {
    if (m.KeepsSettings()) SaveSettings(m.exchange.SettingsFile(), m.Saved(CollectOptions()));
  } catch (const std::exception& e) {
    m.ShowMessage(m.MessageOf(e));
    return;
  }
  StartRun();
}

void WindowModel::StartRun() {
  Impl& m = *impl_;
  if (m.running || m.closed) return;
  m.Run();
}

void WindowModel::Visualizar() {
  Impl& m = *impl_;
  if (m.running || m.closed) return;
  m.Preview();
}

}  // namespace perfil::app
