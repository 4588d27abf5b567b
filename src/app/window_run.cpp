// A run from the window: "Calcular" (settings saved, then the run),
// "Visualizar" (the same run in memory, shown as a picture), the quick
// mode's run, and the progress bar meanwhile.
#include "app/window_model.h"

#include <algorithm>
#include <exception>
#include <memory>
#include <optional>
#include <string>
#include <utility>

#include "app/text_encoding.h"
#include "app/window_messages.h"
#include "app/window_model_impl.h"
#include "data/options/choice_rules.h"
#include "data/options/option_checks.h"
#include "data/options/settings_file.h"
#include "data/readers/family_settings.h"
#include "picture/picture.h"

namespace perfil::app {
void WindowModel::Impl::SetMax(int max) {
  S(ControlId::pb1).maximum = max;
  shownPercent = -1;
  SetPosition(S(ControlId::pb1).position);
}

void WindowModel::Impl::SetPosition(int position) {
  ControlState& bar = S(ControlId::pb1);
  bar.position = position;
  // Painting costs far more than a step of the run: only whole percents.
  const int percent =
      bar.maximum > 0 ? static_cast<int>(100LL * std::clamp(position, 0, bar.maximum) / bar.maximum)
                      : 0;
  if (percent == shownPercent) return;
  shownPercent = percent;
  Notify(ControlId::pb1);
  ports.shell->PaintNow();
}

void WindowModel::Impl::HideProgress() {
  running = false;
  S(ControlId::pb1).position = 0;
  S(ControlId::pb1).maximum = 100;
  RefreshVisibility();
  Notify(ControlId::Window);
}

void WindowModel::Impl::BackToWaiting() {
  // The run's own read may have forced the choices: show what it used.
  SetSelected(ControlId::interp, data.options.interpMode);
  SetSelected(ControlId::rg3, data.options.reinterpMode);
  S(ControlId::Edit3).enabled = PointSpacingUsed(data.options);
  HideProgress();
}

/// A run's connections to this window: its progress, the reader's pauses.
RunEnvironment WindowModel::Impl::WindowEnvironment() {
  RunEnvironment env;
  env.sleeper = ports.sleeper;
  env.progress = this;
  return env;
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

void WindowModel::Impl::Failed(const std::string& message) {
  BackToWaiting();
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
  return TableStyleForLanguage(index);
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
  shownPercent = -1;
  S(ControlId::pb1).position = 0;
  RefreshVisibility();
  Notify(ControlId::Window);
  ports.shell->PaintNow();
}

// "Visualizar": the run of "Calcular" on working data of its own, with
// the drawing kept in memory as a picture; no file is written and the
// window (its fields, the status it will leave) stays as it was.
void WindowModel::Impl::Preview() {
  if (ports.pictures == nullptr) return;  // a view without a picture window
  // Its own working data: the window's holds what start-up read, and a
  // run rewrites every array and run-state value it touches.
  auto preview = std::make_unique<WorkingData>(data.capacity);
  RunRequest request = WindowRequest();
  request.discardDrawing = true;
  request.picture = true;
  if (auto failure = FailureOf([&] { PrepareRequest(*preview, request); })) {
    ShowMessage(*failure);
    return;
  }

  StartShowingProgress();
  RunResult result;
  const auto failure =
      FailureOf([&] { result = RunCalculation(*preview, request, WindowEnvironment()); });
  preview.reset();  // the picture is all that is kept
  // Only the bar goes: the window's choices stay as the user left them.
  HideProgress();
  if (failure) {
    ShowMessage(*failure);
    return;
  }
  if (result.outcome == RunOutcome::Aborted) ShowAbort();
  if (result.outcome != RunOutcome::Done) return;
  ports.pictures->ShowPicture(std::move(*result.picture), std::move(result.pictureStyle),
                              Tr(request.mode == RunMode::Sections ? kSectionPreviewTitle
                                                                   : kProfilePreviewTitle));
}

void WindowModel::Impl::Run() {
  const RunRequest request = WindowRequest();
  // Conversion errors are reported before anything changes in the window.
  if (auto failure = FailureOf([&] { PrepareRequest(data, request); })) {
    Failed(*failure);
    return;
  }

  StartShowingProgress();
  RunResult result;
  if (auto failure =
          FailureOf([&] { result = RunCalculation(data, request, WindowEnvironment()); })) {
    Failed(*failure);
    return;
  }
  running = false;
  drawingDone = result.outcome == RunOutcome::Done;
  if (result.outcome == RunOutcome::Aborted) ShowAbort();
  // The quick mode's calling program waits: it gets no questions.
  if (drawingDone && mode != StartMode::Quick) TellWhatWasLeftOut(result);
  if (result.tableFailure) {
    // The drawing is complete; the table could not be written (a
    // spreadsheet may hold the file open). The window stays, so that the
    // user can close that and calculate again.
    Failed(Describe(*result.tableFailure));
    return;
  }
  CloseWindow(mode == StartMode::Quick);
  if (!closed) {
    // The status file could not be written; the drawing is there, and the
    // user may close again.
    BackToWaiting();
  }
}

void WindowModel::Calcular() {
  Impl& m = *impl_;
  if (m.running || m.closed) return;
  // Every option the run will read is checked before anything is written:
  // a refused value must not reach perfil.cfg, where the next start, the
  // quick mode and perfil-batch would find it again.
  RunOptions checked = CollectOptions();
  if (auto failure = m.FailureOf([&] {
        CheckRunOptions(checked, m.data.SectionMode, m.data.capacity.linePoints,
                        m.landxml.has_value());
      })) {
    m.ShowMessage(*failure);
    return;
  }
  if (m.ExchangeDirMissing()) return;
  // A size typed as "2,5" is kept as its key "2_5mm", which every reader of
  // the settings file knows.
  const std::string key = Utf8FromCp1252(checked.textSizeName);
  if (key != m.S(ControlId::cbb).text) {
    m.SetText(ControlId::cbb, key);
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
