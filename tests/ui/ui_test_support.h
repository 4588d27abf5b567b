// A window started on a scratch exchange directory, with collected message
// boxes and no real pauses.
#pragma once

#include <QString>
#include <QWidget>
#include <memory>
#include <string>
#include <vector>

#include "support/exchange_files.h"
#include "support/test_support.h"
#include "ui/main_window.h"
#include "ui/status_file.h"

namespace perfil::ui::testing {

class CountingSleeper final : public Sleeper {
 public:
  void SleepMs(int milliseconds) override { pauses.push_back(milliseconds); }
  std::vector<int> pauses;
};

using perfil::testing::DefaultSettingsLines;
using perfil::testing::TerrainFile;

struct WindowFixture {
  perfil::testing::ScratchDir dir;
  std::unique_ptr<WorkingData> data = std::make_unique<WorkingData>(Capacities{1000, 1000});
  CountingSleeper sleeper;
  CollectingMessageBoxes boxes;
  std::unique_ptr<MainWindow> window;

  ExchangeDir Exchange() const { return ExchangeDir{dir.path()}; }
  /// Makes the window and runs StartProgram in `mode`.
  MainWindow& Start(StartMode mode = StartMode::Normal);
  /// The status file's bytes, or "<none>" when it does not exist.
  std::string Status() const;
};

template <typename T>
T* Find(QWidget& root, const char* name) {
  return root.findChild<T*>(QString::fromLatin1(name));
}

}  // namespace perfil::ui::testing
