// A run from the window: "Calcular" (settings saved, then the run),
// "Visualizar" (the same run in memory, shown as a picture), the quick
// mode's run, and what the window does when the run job reports its end.
#include <exception>
#include <filesystem>
#include <system_error>
#include <optional>
#include <string>
#include <utility>

#include "app/text_encoding.h"
#include "app/window_extras.h"
#include "app/window_model.h"
#include "app/window_model_impl.h"
#include "app/window_texts.h"
#include "data/options/option_checks.h"
#include "base/native_file.h"
#include "data/options/settings_file.h"
#include "data/text/number_text.h"
#include "picture/picture.h"
#include "run/run_table.h"
#include "words/table_words.h"
#include "words/user_numbers.h"

namespace perfil::app {

/// What the window asks of a run: its options, in its mode, on the files of
/// its exchange directory (or on its LandXML file).
RunRequest WindowModel::Impl::WindowRequest() const {
  RunRequest request;
  request.options = form.Collect();
  request.mode = form.Layout() == WindowLayout::Section ? RunMode::Sections : RunMode::Profile;
  request.exchange = exchange;
  request.tableStyle = TableStyleOfUser();
  landxml.AddTo(request);
  // The table is the user's, named in a field the quick mode never shows: a
  // table kept from another job must not be drawn over this one unseen.
  if (!landxml.Active() && startup.Mode() != StartMode::Quick) {
    request.design.pviTable = DesignTable();
  }
  return request;
}

/// The grade line's table as the field names it (blanks around it dropped);
/// empty: no grade line.
std::filesystem::path WindowModel::Impl::DesignTable() const {
  return PathFromUtf8(std::string(TrimBlanks(form.State(ControlId::Edit23).text)));
}

/// What perfil.cfg does not keep, beside it; no file is made for nothing.
void WindowModel::Impl::SaveExtras() const {
  const std::filesystem::path file = exchange.WindowExtrasFile();
  WindowExtras extras = WindowExtras::Load(file);
  extras.Set(WindowExtras::kDesignPvi, PathToUtf8(DesignTable()));
  std::error_code ignored;
  if (extras.Get(WindowExtras::kDesignPvi).empty() && !std::filesystem::exists(file, ignored)) return;
  extras.Save(file);
}

/// The table in the conventions of the user's spreadsheet. The quick mode
/// runs before the language is chosen, so it asks tolbec.ini itself.
TableStyle WindowModel::Impl::TableStyleOfUser() const {
  const int index = startup.Mode() == StartMode::Quick ? startup.FamilyLanguageIndex()
                                                       : static_cast<int>(form.CurrentLanguage());
  TableStyle style = TableStyleForLanguage(index);
  style.header = TableHeaderForIndex(index);
  return style;
}

/// The run goes to the job; the bar shows meanwhile.
void WindowModel::Impl::Launch(const RunRequest& request, RunJob::Finish finish) {
  job.Launch(
      request, [this] { form.ShowBar(true); },
      [this](int position, int maximum) { form.MoveBar(position, maximum); }, std::move(finish));
}

void WindowModel::Impl::BackToWaiting(const RunOptions* used) {
  // The run's own read may have forced the choices: show what it used.
  if (used != nullptr) form.ShowChoicesUsed(*used);
  form.ShowBar(false);
}

void WindowModel::Impl::Failed(const std::string& message, const RunOptions* used) {
  BackToWaiting(used);
  messages.Show(message);
  // The calling program waits for the quick run: it must end (with "0"
  // unless the drawing was written).
  if (startup.Mode() == StartMode::Quick) CloseWindow(true);
}

// "Visualizar": the run of "Calcular" with the drawing kept in memory as a
// picture; no file is written and the window (its fields, the status it
// will leave) stays as it was.
void WindowModel::Impl::Preview() {
  if (ports.pictures == nullptr) return;  // a view without a picture window
  RunRequest request = WindowRequest();
  request.discardDrawing = true;
  request.picture = true;
  if (auto failure = messages.FailureOf([&] { CheckRequest(request, job.Limits()); })) {
    messages.Show(*failure);
    return;
  }

  std::string pictureTitle =
      form.Tr(request.mode == RunMode::Sections ? kSectionPreviewTitle : kProfilePreviewTitle);
  Launch(request, [this, pictureTitle](RunJob::End& end) {
    // Only the bar goes: the window's choices stay as the user left them.
    form.ShowBar(false);
    if (job.StoppedForClosing()) {
      CloseWindow(false);
      return;
    }
    if (end.failure) {
      if (auto failure = messages.FailureText(end.failure)) messages.Show(*failure);
      return;
    }
    RunResult& result = *end.result;
    if (result.outcome == RunOutcome::Aborted) messages.ShowAbort();
    if (result.outcome != RunOutcome::Done) return;
    // The sheets' title block carries the user's own texts.
    result.pictureStyle.title = sheetTexts.title;
    result.pictureStyle.author = sheetTexts.author;
    result.pictureStyle.company = sheetTexts.company;
    ports.pictures->ShowPicture(std::move(*result.picture), std::move(result.pictureStyle),
                                pictureTitle);
  });
}

void WindowModel::Impl::Run() {
  const RunRequest request = WindowRequest();
  // Conversion errors are reported before anything changes in the window.
  if (auto failure = messages.FailureOf([&] { CheckRequest(request, job.Limits()); })) {
    Failed(*failure);
    return;
  }
  Launch(request, [this](RunJob::End& end) { RunEnded(end); });
}

/// On the window's thread: what the run of "Calcular" or the quick mode came to.
void WindowModel::Impl::RunEnded(RunJob::End& end) {
  const bool drawingDone = end.result && end.result->outcome == RunOutcome::Done;
  closing.RunEnded(drawingDone);
  const RunOptions* used = nullptr;
  if (end.result && end.result->options) {
    lastRunOptions = end.result->options;
    used = &*lastRunOptions;
  }
  if (job.StoppedForClosing()) {
    // The user has closed the window: whatever the run came to, it closes
    // (with "1" only when the drawing was complete before the stop).
    BackToWaiting(used);
    CloseWindow(false);
    return;
  }
  if (end.failure) {
    if (auto failure = messages.FailureText(end.failure)) Failed(*failure);
    return;
  }
  const RunResult& result = *end.result;
  if (result.outcome == RunOutcome::Aborted) messages.ShowAbort();
  // The quick mode's calling program waits: it gets no questions.
  if (drawingDone && startup.Mode() != StartMode::Quick) messages.TellWhatWasLeftOut(result);
  if (result.tableFailure) {
    // The drawing is complete; the table could not be written (a
    // spreadsheet may hold the file open). The window stays, so that the
    // user can close that and calculate again.
    Failed(form.Describe(*result.tableFailure), used);
    return;
  }
  CloseWindow(startup.Mode() == StartMode::Quick);
  if (!closing.IsClosed()) {
    // The status file could not be written; the drawing is there, and the
    // user may close again.
    BackToWaiting(used);
  }
}

void WindowModel::Calcular() {
  Impl& m = *impl_;
  if (m.Busy()) return;
  // Every option the run will read is checked before anything is written:
  // a refused value must not reach perfil.cfg, where the next start, the
  // quick mode and perfil-batch would find it again.
  RunOptions checked;
  if (auto failure = m.messages.FailureOf(
          [&] { checked = CheckRequest(m.WindowRequest(), m.job.Limits()); })) {
    m.messages.Show(*failure);
    return;
  }
  if (m.ExchangeDirMissing()) return;
  // A size typed as "2.5" is shown as the list writes it ("2,5 mm"); the
  // settings file keeps its key "2_5mm", which every reader of it knows.
  const std::string shown =
      TextSizeForUser(Utf8FromCp1252(checked.textSizeName), m.form.CurrentLanguage());
  if (shown != m.form.State(ControlId::cbb).text) {
    m.form.SetText(ControlId::cbb, shown);
    m.form.Notify(ControlId::cbb);
  }
  try {
    if (m.landxml.KeepsSettings(m.exchange)) {
      SaveSettings(m.exchange.SettingsFile(), m.form.Saved(CollectOptions()));
    }
    if (!m.landxml.Active()) m.SaveExtras();
  } catch (const std::exception& e) {
    m.messages.Show(m.messages.MessageOf(e));
    return;
  }
  StartRun();
}

void WindowModel::StartRun() {
  Impl& m = *impl_;
  if (m.Busy()) return;
  m.Run();
}

void WindowModel::Visualizar() {
  Impl& m = *impl_;
  if (m.Busy()) return;
  m.Preview();
}

}  // namespace perfil::app
