// The window model as its parts: the form, what the window says, start-up,
// LandXML's question, the run job and closing. Each part owns its state;
// the steps here only pass what one part learnt to the others. Private to
// the model (window_model*.cpp).
#pragma once

#include <functional>
#include <optional>
#include <string>
#include <utility>

#include "app/help_router.h"
#include "app/window_closing.h"
#include "app/window_form.h"
#include "app/window_landxml.h"
#include "app/window_messages.h"
#include "app/window_model.h"
#include "app/window_run_job.h"
#include "app/window_startup.h"
#include "base/exchange_dir.h"
#include "run/run_calculation.h"

namespace perfil::app {

struct WindowModel::Impl {
  Impl(ExchangeDir exchangeDir, WindowPorts windowPorts, Capacities capacities)
      : exchange(std::move(exchangeDir)),
        ports(windowPorts),
        help(*windowPorts.help, exchange.HelpFile().string()),
        form(windowPorts.versionText),
        messages(form, *windowPorts.messages),
        startup(exchange, windowPorts.sleeper, capacities),
        closing(exchange.StatusFile()),
        job(windowPorts.worker, windowPorts.sleeper, capacities) {}

  ExchangeDir exchange;
  WindowPorts ports;
  TdmHTMLHelp help;
  WindowForm form;
  WindowMessages messages;
  WindowStartup startup;
  WindowLandXml landxml;
  WindowClosing closing;
  /// Last: it stops a run still going before the parts its events reach go.
  RunJob job;
  /// The options the last run used (the choices as its terrain allowed them).
  std::optional<RunOptions> lastRunOptions;
  /// The title block's own texts (the window's settings file, "Folha…").
  SheetTexts sheetTexts;

  bool Busy() const { return job.Running() || closing.IsClosed(); }

  // --- start-up (window_model_start.cpp)

  /// Says so when the exchange directory is missing (true); a window on a
  /// LandXML file does not need it.
  bool ExchangeDirMissing();
  /// Asks which surface and alignment (when there is a choice) and reads
  /// them. False when the user cancelled.
  bool OpenLandXml(const std::filesystem::path& file);
  /// "...": the grade line's table picked in the system's dialog.
  void PickDesignTable();

  // --- runs (window_model_run.cpp)

  RunRequest WindowRequest() const;
  std::filesystem::path DesignTable() const;
  void SaveExtras() const;
  TableStyle TableStyleOfUser() const;
  void Launch(const RunRequest& request, RunJob::Finish finish);
  void BackToWaiting(const RunOptions* used = nullptr);
  void Failed(const std::string& message, const RunOptions* used = nullptr);
  void Preview();
  void Run();
  void RunEnded(RunJob::End& end);

  // --- closing (window_model.cpp)

  /// Writes the status and closes. `always`: close even when the status file
  /// cannot be written (the quick mode must end whatever happens).
  bool CloseWindow(bool always);
  bool MayClose(bool always);
};

}  // namespace perfil::app
