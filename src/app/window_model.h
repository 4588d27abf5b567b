// The main window without a toolkit: every control's text and state, the
// layout (profile or sections), the language, the status the window will
// leave, and the user's actions. A front end builds its widgets from the
// control table (window_controls.h), shows State(id), forwards the user's
// events to the action methods and repaints when the listener is called.
// It decides nothing itself. The model is a composition of parts that each
// own their state: the form (window_form.h), start-up (window_startup.h),
// LandXML's question (window_landxml.h), the run job (window_run_job.h) and
// closing (window_closing.h).
#pragma once

#include <array>
#include <functional>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "app/sheet_texts.h"
#include "app/start_arguments.h"
#include "app/window_controls.h"
#include "app/window_form.h"
#include "app/window_ports.h"
#include "app/window_startup.h"
#include "base/exchange_dir.h"
#include "data/working/working_data.h"
#include "words/language.h"

namespace perfil::app {

class WindowModel {
 public:
  /// Called after a change: the control that changed, or ControlId::Window
  /// when anything may have (title, layout, language, several controls).
  using Listener = std::function<void(ControlId)>;

  /// Every port is required (see WindowPorts) and must outlive the model.
  /// Each run works on data of its own, on the worker's thread, and hands
  /// back its result: the model shares nothing with it. `capacities` bound
  /// what a run may hold (tests keep them small). Destroying the model stops
  /// a run first.
  WindowModel(ExchangeDir exchange, WindowPorts ports, Capacities capacities = {});
  ~WindowModel();
  WindowModel(const WindowModel&) = delete;
  WindowModel& operator=(const WindowModel&) = delete;

  void SetListener(Listener listener);

  // Start-up and closing.

  /// The whole start: the status file deleted, the settings and the terrain
  /// file read, the choice rules, the mode, the language from tolbec.ini and
  /// the title; then the window is shown (ShowNormal), except in the quick
  /// mode, which minimises it, runs, and closes it whatever the outcome
  /// (when the run has reported, with a worker).
  void Start(StartMode mode);
  /// The same start on the exchange directory, or on a LandXML file: its
  /// surface and alignment asked for once (when the file holds several; a
  /// cancelled question closes the window), read, and the window titled
  /// after it. A window on a LandXML file writes its drawing beside the
  /// file, never touches dtm.esp, and shows the LandXML options.
  void Start(const StartArguments& arguments);

  /// The window's close box or system menu. True when the window may close
  /// (the status file has been written); false keeps it open: a run is going
  /// on (it is asked to stop, and the window closes when it has), or the
  /// status file could not be written (reported to the user).
  bool CloseRequested();
  bool IsClosed() const;

  /// What dtm.esp receives if the window closes now: 1 only when a run has
  /// completed its drawing in this process, else 0.
  int StatusToWrite() const;

  // State.

  const ControlState& State(ControlId id) const;
  const std::string& Text(ControlId id) const { return State(id).text; }
  WindowLayout Layout() const;
  Language CurrentLanguage() const;
  StartMode Mode() const;
  bool IsRunning() const;
  /// "Perfil Versão 1.0.0.0 - Sistema Varelo", in the window's language.
  const std::string& Title() const;
  /// A Portuguese text in the window's language (the history dialog uses it).
  std::string Translate(std::string_view portuguese) const;

  // The user's actions.

  /// "Calcular": saves the settings and runs; with "Tabela (CSV)" checked the
  /// table is written beside the drawing. On any failure the message is
  /// shown and the window is ready for another attempt. The run goes to the
  /// worker: its end (the window closing, a message) comes as its event.
  void Calcular();
  /// "Visualizar": the run of "Calcular", with the same checks and messages,
  /// made in memory and shown through the picture port. Writes nothing (no
  /// drawing, no table, no settings) and leaves the window as it was.
  void Visualizar();
  /// "Sair": status 0 and the window closes; during a run, the run is asked
  /// to stop and the window closes when it has.
  void Sair();
  /// "Histórico".
  void Historico();
  /// "Folha…": the dialog of the sheets' title block. On OK its texts are
  /// kept for the preview's PDF and printouts and saved in the window's own
  /// settings file (when the exchange directory exists); a failure to save
  /// is said, and the texts stay kept for this window.
  void Folha();
  /// F1: the help file at the window's topic, or a message naming the file
  /// when no viewer can show it.
  void HelpRequested();
  /// F1 in the field `at`: where the family's help file cannot be shown,
  /// our own manual at that field's topic.
  void HelpRequested(ControlId at);
  /// A push button by its control (Button1, Button2, dxButton1, Button3).
  void ButtonClicked(ControlId id);
  /// The text of an edit or combo box changed (typed, pasted or chosen from
  /// the list). Number fields take "," as the decimal point and hold "."; the
  /// view shows Text(id) again when it differs from what it has.
  void TextEdited(ControlId id, std::string_view text);
  /// A radio group's selection: `group` is interp or rg3 (or one of their items).
  void ChoiceChanged(ControlId group, int index);
  void CheckChanged(ControlId id, bool checked);

  // Used by start-up, the screenshots and the tests.

  void SetLanguage(Language language);
  void SetLayout(WindowLayout layout);
  /// The controls as RunOptions (texts in Windows-1252).
  RunOptions CollectOptions() const;
  /// Shows `options` without running the choice rules or the scale link (as
  /// the settings file is loaded).
  void ShowOptions(const RunOptions& options);
  /// Both choice rules for the triangle count of the working data.
  void ApplyChoiceRules();
  /// The run without saving the settings (the quick mode; Calcular saves first).
  void StartRun();

  const ExchangeDir& Exchange() const;
  /// Whether start-up found triangles in the terrain (the choice rules
  /// follow it).
  bool TerrainHasTriangles() const;
  /// The title block's own texts: read from the window's settings file at
  /// start, changed by "Folha…".
  const SheetTexts& Sheets() const;
  /// The options the last run used, as the terrain it read allowed them;
  /// empty before a run has checked its options.
  const std::optional<RunOptions>& LastRunOptions() const;

 private:
  struct Impl;
  std::unique_ptr<Impl> impl_;
};

}  // namespace perfil::app
