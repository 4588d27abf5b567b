#include "ui/startup.h"

#include <string>
#include <vector>

namespace perfil::ui {

app::StartMode StartModeFromArguments(const QStringList& arguments) {
  std::vector<std::string> args;
  for (const QString& a : arguments) args.push_back(a.toStdString());
  return app::StartModeFromArguments(args);
}

void StartProgram(MainWindow& window, app::StartMode mode) { window.Model().Start(mode); }

}  // namespace perfil::ui
