// The window model's state and the steps its public methods share. Private
// to the model: each group of steps lives in the file named after its job
// (window_state.cpp, window_messages.cpp, window_startup.cpp, window_run.cpp,
// window_closing.cpp).
#pragma once

#include <array>
#include <exception>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "app/help_router.h"
#include "app/landxml_source.h"
#include "app/language.h"
#include "app/window_model.h"
#include "base/error.h"
#include "base/ports.h"
#include "run/run_calculation.h"
#include "run/run_table.h"

namespace perfil::app {

struct WindowModel::Impl final : Progress {
  Impl(WindowModel& owner, WorkingData& workingData, ExchangeDir exchangeDir,
       WindowPorts windowPorts)
      : self(owner),
        data(workingData),
        exchange(std::move(exchangeDir)),
        ports(windowPorts),
        help(*windowPorts.help, exchange.HelpFile().string()) {}

  WindowModel& self;
  WorkingData& data;
  ExchangeDir exchange;
  WindowPorts ports;
  TdmHTMLHelp help;
  Listener listener;

  std::array<ControlState, kControlCount> states;
  WindowLayout layout = WindowLayout::Profile;
  Language language = Language::Portuguese;
  StartMode mode = StartMode::Normal;
  std::string title;
  bool running = false;
  bool closed = false;
  bool drawingDone = false;
  bool statusFailureShown = false;
  /// The choices as the user made them (or the settings file held them):
  /// what is saved. The groups show them as the terrain allows.
  int ownInterp = 0;
  int ownReinterp = 1;
  int shownPercent = -1;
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

  void SetMax(int max) override;
  void SetPosition(int position) override;
  void HideProgress();
  void BackToWaiting();
  RunEnvironment WindowEnvironment();
  RunRequest WindowRequest() const;
  void Failed(const std::string& message);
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
