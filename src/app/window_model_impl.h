// The window model's state and the steps its public methods share. Private
// to the model: each group of steps lives in the file named after its job
// (window_state.cpp, window_messages.cpp, window_startup.cpp, window_run.cpp,
// window_closing.cpp).
#pragma once

#include <array>
#include <exception>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "app/help_router.h"
#include "app/landxml_source.h"
#include "app/language.h"
#include "app/run_worker.h"
#include "app/window_model.h"
#include "base/error.h"
#include "base/ports.h"
#include "run/run_calculation.h"
#include "run/run_table.h"

namespace perfil::app {

struct WindowModel::Impl {
  Impl(WindowModel& owner, ExchangeDir exchangeDir, WindowPorts windowPorts,
       Capacities runCapacities)
      : self(owner),
        capacities(runCapacities),
        exchange(std::move(exchangeDir)),
        ports(windowPorts),
        help(*windowPorts.help, exchange.HelpFile().string()),
        worker(windowPorts.worker != nullptr ? *windowPorts.worker : inlineWorker) {}

  WindowModel& self;
  /// The most a run's working data may hold.
  Capacities capacities;
  ExchangeDir exchange;
  WindowPorts ports;
  TdmHTMLHelp help;
  InlineWorker inlineWorker;
  RunWorker& worker;
  Listener listener;
  /// The stop request of the run going on (or of the last one).
  std::shared_ptr<CancelToken> cancel;
  /// Closed by the user while a run went on: the window closes once it has stopped.
  bool closeWhenStopped = false;

  std::array<ControlState, kControlCount> states;
  WindowLayout layout = WindowLayout::Profile;
  Language language = Language::Portuguese;
  StartMode mode = StartMode::Normal;
  std::string title;
  bool running = false;
  bool closed = false;
  bool drawingDone = false;
  bool statusFailureShown = false;
  /// What start-up learnt of the terrain: its triangles (a dtm.tri is read
  /// only as far as its first one, so 0 or 1 there). The choice rules meet it.
  std::int32_t triangles = 0;
  /// The options the last run used (the choices as its terrain allowed them).
  std::optional<RunOptions> lastRunOptions;
  /// The choices as the user made them (or the settings file held them):
  /// what is saved. The groups show them as the terrain allows.
  int ownInterp = 0;
  int ownReinterp = 1;
  /// The LandXML file the window works on instead of dtm.tri, once its
  /// surface and alignment are known; no calling program waits for it.
  std::optional<LandXmlSource> landxml;

  ControlState& S(ControlId id) { return states[static_cast<std::size_t>(id)]; }

  void Notify(ControlId id) {
    if (listener) listener(id);
  }

  std::string Tr(std::string_view portuguese) const { return TranslateText(portuguese, language); }

  // --- captions, layout, language, values (window_state.cpp)

  void RefreshCaptions();
  void RefreshVisibility();
  void SetSelected(ControlId group, int index);
  void ApplyRules();
  static std::optional<PerfilError> FaultOf(ControlId id, const std::string& utf8);
  void Validate(ControlId id);
  void RefreshHints();
  void ShowSizesInLanguage();
  void SetText(ControlId id, std::string text);
  void MarkField(const PerfilError& e);

  // --- messages (window_messages.cpp)

  void ShowMessage(const std::string& utf8);
  std::string FieldCaption(ControlId field);
  std::string Describe(const PerfilError& e);
  std::string MessageOf(const std::exception& e);
  std::string StationList(const std::vector<std::string>& labels);
  void TellWhatWasLeftOut(const RunResult& result);
  void ShowAbort();

  // --- start-up (window_startup.cpp)

  bool ExchangeDirMissing();
  std::int32_t TrianglesOfTerrainFile();

  // --- a LandXML file instead of dtm.tri (window_landxml.cpp)

  /// Asks which surface and alignment (when there is a choice) and reads
  /// them. False when the user cancelled.
  bool OpenLandXml(const std::filesystem::path& file);
  /// The request reads the file and writes beside it.
  void AddLandXml(RunRequest& request) const;
  /// Whether "Calcular" keeps the settings in perfil.cfg: always on dtm.tri;
  /// on a LandXML file only where the exchange directory exists.
  bool KeepsSettings() const;

  // --- a run and its progress: the bar that replaced "Calcular" (window_run.cpp)

  /// What comes back from a run: its result, or what stopped it.
  struct RunEnd {
    std::optional<RunResult> result;
    std::exception_ptr failure;
  };

  class PostedProgress;
  void ShowProgress(int position, int maximum);
  void HideProgress();
  void BackToWaiting(const RunOptions* used = nullptr);
  RunRequest WindowRequest() const;
  void Launch(const RunRequest& request, std::function<void(RunEnd&)> finish);
  void StopAndClose();
  void RunEnded(RunEnd& end);
  std::optional<std::string> FailureText(const std::exception_ptr& failure);
  void Failed(const std::string& message, const RunOptions* used = nullptr);
  TableStyle TableStyleOfUser() const;
  RunOptions Saved(RunOptions shown) const;
  void StartShowingProgress();
  void Preview();
  void Run();

  /// Runs `step`; a failure comes back as the message the window shows.
  template <typename Step>
  std::optional<std::string> FailureOf(Step&& step) {
    try {
      step();
    } catch (const PerfilError& e) {
      MarkField(e);
      return Describe(e);
    } catch (const std::exception& e) {
      return MessageOf(e);
    }
    return std::nullopt;
  }

  // --- closing (window_closing.cpp)

  bool CloseWindow(bool always);
  bool MayClose(bool always);
};

}  // namespace perfil::app
