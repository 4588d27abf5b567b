// A window started on a scratch exchange directory, with collected message
// boxes, a recording help viewer and no real pauses.
#pragma once

#include <QString>
#include <QWidget>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "support/exchange_files.h"
#include "support/test_support.h"
#include "ui/main_window.h"
#include "ui/startup.h"

namespace perfil::ui::testing {

using perfil::testing::DefaultSettingsLines;
using perfil::testing::TerrainFile;

class CountingSleeper final : public Sleeper {
 public:
  void SleepMs(int milliseconds) override { pauses.push_back(milliseconds); }
  std::vector<int> pauses;
};

class RecordingViewer final : public app::HelpViewer {
 public:
  struct Call {
    std::string file;
    int command;
    std::uintptr_t data;
  };
  bool Show(const std::string& file, int command, std::uintptr_t data) override {
    calls.push_back({file, command, data});
    return found;
  }
  std::vector<Call> calls;
  bool found = true;
};

struct WindowFixture {
  perfil::testing::ScratchDir dir;
  /// What a run may hold: small, as the tests' terrains are.
  Capacities capacities{1000, 1000};
  CountingSleeper sleeper;
  CollectingMessageBoxes boxes;
  RecordingViewer viewer;
  std::unique_ptr<MainWindow> window;

  ExchangeDir Exchange() const { return ExchangeDir{dir.path()}; }
  /// Makes the window and runs StartProgram in `mode` (the quick mode's run
  /// to its end).
  MainWindow& Start(app::StartMode mode = app::StartMode::Normal);
  /// The status file's bytes, or "<none>" when it does not exist.
  std::string Status() const;
};

template <typename T>
T* Find(QWidget& root, const char* name) {
  return root.findChild<T*>(QString::fromLatin1(name));
}

}  // namespace perfil::ui::testing
