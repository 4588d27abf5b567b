// The real Windows window on a scratch exchange directory, driven as a user
// would (clicks, typed texts, list choices) through window messages, with the
// message boxes and the help viewer recorded instead of shown.
#pragma once

#include <windows.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "support/test_support.h"
#include "winui/program.h"

namespace perfil::winui::testing {

class CollectingMessages final : public app::MessagePort {
 public:
  void ShowError(const std::string& text) override { texts.push_back(text); }
  std::vector<std::string> texts;
};

/// Pauses that take no time, counted (on the run's thread during a run).
class QuickSleeper final : public Sleeper {
 public:
  void SleepMs(int milliseconds) override { pauses.push_back(milliseconds); }
  std::vector<int> pauses;
};

/// A terrain file of two stations and `triangles` triangles (0 or more) under
/// them; `withElevations` false leaves both stations without elevation.
std::string TerrainFile(int triangles, bool withElevations = true);

struct WindowFixture {
  perfil::testing::ScratchDir dir;
  CollectingMessages messages;
  QuickSleeper quickSleeper;
  /// The file dialog's stand-in (null: the system's own).
  app::FilePort* files = nullptr;
  std::unique_ptr<WindowProgram> program;

  ExchangeDir Exchange() const { return ExchangeDir{dir.path()}; }
  void WriteTerrain(int triangles, bool withElevations = true);
  /// Line 17 of tolbec.ini selects the language ('0', '1', '2').
  void WriteLanguage(char index);

  /// Makes the window and runs the start-up in `mode`. `realSleeper` keeps
  /// the reader's real pauses.
  WindowProgram& Start(app::StartMode mode = app::StartMode::Normal, bool realSleeper = false,
                       app::HelpViewer* help = nullptr);

  HWND Control(app::ControlId id) const { return program->Window().Control(id); }
  bool Closed() const { return program->Window().IsClosed(); }

  /// As the user: a click, typed text, a choice from a combo box's list.
  void Click(app::ControlId id);
  void Type(app::ControlId id, const std::string& utf8);
  void Choose(app::ControlId id, int item);
  /// The close box.
  void CloseBox();

  std::string Text(app::ControlId id) const;
  bool Visible(app::ControlId id) const;
  bool Enabled(app::ControlId id) const;
  bool Checked(app::ControlId id) const;

  /// The status file's bytes, or "<none>" when it does not exist.
  std::string Status() const;
};

/// Handles every waiting message as the program's loop does (WM_QUIT of a
/// closed window is dropped), and goes on until no run goes on: a click on
/// "Calcular" returns with the run's result arrived.
void Pump(WindowProgram* program = nullptr);
/// Handles the messages waiting now, and returns (a run may still go on).
void PumpWaiting(WindowProgram* program = nullptr);

/// The bundled example's folder (its dtm.tri), as wine names it.
std::filesystem::path ExampleFolder();

/// Writes `bitmap` (selectable into `dc`) as a 24-bit BMP file, to be looked at.
void WriteBmp(HDC dc, HBITMAP bitmap, int width, int height, const std::filesystem::path& file);

}  // namespace perfil::winui::testing
