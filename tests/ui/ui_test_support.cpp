#include "ui_test_support.h"

#include <filesystem>

#include "ui/wait_for_run.h"

namespace perfil::ui::testing {

MainWindow& WindowFixture::Start(app::StartMode mode) {
  window = std::make_unique<MainWindow>(Exchange(), boxes, viewer, &sleeper, capacities);
  StartProgram(*window, mode);
  WaitForRun(*window);  // the quick mode's run
  return *window;
}

std::string WindowFixture::Status() const {
  const auto file = Exchange().StatusFile();
  if (!std::filesystem::exists(file)) return "<none>";
  return perfil::testing::ReadBytes(file);
}

}  // namespace perfil::ui::testing
