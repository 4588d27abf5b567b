// perfil.exe put together: the window model, the native window and the ports
// through which the model reaches the screen, the help viewer and the user.
#pragma once

#include <windows.h>

#include <memory>
#include <string>
#include <vector>

#include "app/run_worker.h"
#include "app/window_model.h"
#include "winui/choice_dialog.h"
#include "winui/help_viewer.h"
#include "winui/history_dialog.h"
#include "winui/main_window.h"
#include "winui/message_boxes.h"
#include "winui/open_file_dialog.h"
#include "winui/picture_window.h"
#include "winui/sheet_dialog.h"

namespace perfil::winui {

/// The title's version: the running program file's version resource, or the
/// build's version when the file carries none.
std::string ProgramVersionText();

/// Stand-ins for the real ports (the tests pass recorders); null uses the real one.
struct PortOverrides {
  app::MessagePort* messages = nullptr;
  app::HelpViewer* help = nullptr;
  Sleeper* sleeper = nullptr;  ///< null: real waits (a run's cut short by a stop)
  app::ChoicePort* choices = nullptr;
  app::FilePort* files = nullptr;
};

class WindowProgram {
 public:
  WindowProgram(HINSTANCE instance, ExchangeDir exchange, PortOverrides overrides = {});
  ~WindowProgram();

  /// The start-up sequence; the quick mode runs and closes the window here.
  void Start(app::StartMode mode);
  /// The same on the LandXML file the arguments may name (its question,
  /// when there is one, is asked here).
  void Start(const app::StartArguments& arguments);
  /// Runs the window's messages until it has closed.
  int Run();

  MainWindow& Window() { return *window_; }
  app::WindowModel& Model() { return *model_; }
  HistoryDialog& History() { return *history_; }
  PictureWindow& Pictures() { return *pictures_; }
  ChoiceDialog& Choices() { return *choices_; }
  SheetDialog& Sheets() { return *sheets_; }

 private:
  MessageBoxes boxes_;
  HtmlHelpViewer viewer_;
  std::unique_ptr<HistoryDialog> history_;
  std::unique_ptr<PictureWindow> pictures_;
  std::unique_ptr<ChoiceDialog> choices_;
  OpenFileDialog files_;
  std::unique_ptr<SheetDialog> sheets_;
  std::unique_ptr<MainWindow> window_;
  /// The runs' thread; it posts to the window, which delivers their events.
  /// It outlives the model, which stops a run first.
  std::unique_ptr<app::ThreadWorker> worker_;
  std::unique_ptr<app::WindowModel> model_;
};

}  // namespace perfil::winui
