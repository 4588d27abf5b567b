// What the window model needs from the front end that shows it: each a small
// interface, so that the Qt window, the native Windows window and the tests
// each supply their own. Texts are UTF-8.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "app/run_worker.h"
#include "base/ports.h"
#include "picture/picture.h"
#include "words/language.h"

namespace perfil::app {

/// Modal boxes with a single OK button; each call returns when confirmed.
class MessagePort {
 public:
  virtual ~MessagePort() = default;
  virtual void ShowError(const std::string& text) = 0;
  /// What the user should know although nothing failed (stations left out
  /// of a drawing). A view may show it with a warning's icon.
  virtual void ShowWarning(const std::string& text) { ShowError(text); }
};

/// The compiled-HTML help viewer of the platform.
class HelpViewer {
 public:
  virtual ~HelpViewer() = default;
  /// Opens `file` with the mapped HTML-help command and data word. False when
  /// nothing could show it (no viewer on this machine, or no such file); the
  /// model then tells the user.
  virtual bool Show(const std::string& file, int command, std::uintptr_t data) = 0;
  /// Our own manual (help_manual.h), where the family's help file cannot be
  /// shown: the page of `language` at `topic`. False when this platform has
  /// no manual to show.
  virtual bool ShowManual(Language language, std::string_view topic) {
    (void)language;
    (void)topic;
    return false;
  }
};

/// The update-history dialog.
class HistoryPort {
 public:
  virtual ~HistoryPort() = default;
  /// Shows the dialog modally; returns when it is closed.
  virtual void ShowHistory() = 0;
};

/// Where "Visualizar" shows the drawing it made in memory.
class PicturePort {
 public:
  virtual ~PicturePort() = default;
  /// Shows `picture` under `title` (in the window's language) in a window of
  /// its own beside the main window, zoomable and pannable; a later call
  /// replaces what it shows. Returns at once: the user may go on working.
  virtual void ShowPicture(Picture picture, PictureStyle style, const std::string& title) = 0;
};

class SheetForm;

/// The dialog of "Folha…": the title block's own texts.
class SheetPort {
 public:
  virtual ~SheetPort() = default;
  /// Modal. Shows `form`'s texts and fields, passes every edit to it, marks
  /// each field as its state says and lets OK be pressed only while
  /// form.Valid(). True when the user pressed OK; false for Cancel, Esc or
  /// the close box.
  virtual bool EditSheet(SheetForm& form) = 0;
};

/// One list the user picks an item from, or, with `ticks`, a list of check
/// boxes the user ticks any of.
struct ChoiceList {
  std::string label;               ///< what the list holds ("Superfície")
  std::vector<std::string> items;  ///< shown in this order
  int preselected = 0;             ///< the item selected when the question shows
  /// Check boxes, one per item, none ticked when the question shows.
  bool ticks = false;
};

/// A question with a list or two and OK / Cancel, all texts in the window's language.
struct ChoiceQuestion {
  std::string title;
  std::string prompt;  ///< one sentence above the lists
  std::vector<ChoiceList> lists;
  std::string ok;
  std::string cancel;
};

/// The dialog in which the user picks one item of each list.
class ChoicePort {
 public:
  virtual ~ChoicePort() = default;
  /// Modal. The index chosen in each list, in the lists' order; a list of
  /// check boxes gives one entry per item instead, 1 ticked and 0 not.
  /// Nothing when the user cancelled (Cancel, Esc or the close box).
  virtual std::optional<std::vector<int>> Choose(const ChoiceQuestion& question) = 0;
};

/// The system's dialog that picks a file to read.
class FilePort {
 public:
  virtual ~FilePort() = default;
  /// Modal. The file the user picked (UTF-8 path), or nothing when cancelled.
  /// `title` heads the dialog, `filter` names the files it lists first
  /// ("Tabelas de PIVs (*.csv *.txt)"; every file can be shown too), and
  /// `start` (may be empty) is the file or folder it opens at.
  virtual std::optional<std::string> OpenFile(const std::string& title, const std::string& filter,
                                              const std::string& start) = 0;
};

/// The window on screen as the model drives it.
class WindowShell {
 public:
  virtual ~WindowShell() = default;
  /// Takes the window off the screen and ends the event loop. The model has
  /// already written the status file; the view must not ask it again.
  virtual void CloseWindow() = 0;
  virtual void Minimise() = 0;
  /// Shows the window in its normal state, centred on the screen.
  virtual void ShowNormal() = 0;
};

/// Everything the model talks through. All are required but sleeper,
/// versionText and worker (and pictures: without it "Visualizar" does nothing).
struct WindowPorts {
  MessagePort* messages = nullptr;
  HelpViewer* help = nullptr;
  HistoryPort* history = nullptr;
  WindowShell* shell = nullptr;
  /// The terrain reader's pauses between attempts (tests count them).
  /// Optional: null waits for real, and a run's waits end at once when the
  /// run is asked to stop.
  Sleeper* sleeper = nullptr;
  /// The picture window of "Visualizar".
  PicturePort* pictures = nullptr;
  /// The running program file's version for the title (on Windows, read from
  /// its version resource). Optional: null takes the build's version.
  std::string (*versionText)() = nullptr;
  /// Where the runs go. Optional: null runs them on the window's thread (the
  /// window then shows nothing of a run until it has ended).
  RunWorker* worker = nullptr;
  /// The question of a LandXML file with several surfaces or alignments.
  /// Optional: without it such a file cannot be opened (as if cancelled).
  ChoicePort* choices = nullptr;
  /// The dialog behind the grade line's "..." button. Optional: without it
  /// the button does nothing (the path can still be typed).
  FilePort* files = nullptr;
  /// The dialog of "Folha…". Optional: without it the button does nothing.
  SheetPort* sheets = nullptr;
};

}  // namespace perfil::app
