#include "ui_test_support.h"

#include <filesystem>

namespace perfil::ui::testing {

MainWindow& WindowFixture::Start(app::StartMode mode) {
  window = std::make_unique<MainWindow>(*data, Exchange(), sleeper, boxes, viewer);
  StartProgram(*window, mode);
  return *window;
}

std::string WindowFixture::Status() const {
  const auto file = Exchange().StatusFile();
  if (!std::filesystem::exists(file)) return "<none>";
  return perfil::testing::ReadBytes(file);
}

}  // namespace perfil::ui::testing
