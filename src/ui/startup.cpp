/*
 * Converts Qt's argument list to UTF-8 strings for the app layer's parsers, and hands start-up to
 * the window's model in either form.
 */
#include "ui/startup.h"

#include <string>
#include <vector>

namespace perfil::ui {

namespace {

std::vector<std::string> Utf8(const QStringList& arguments) {
  std::vector<std::string> args;
  // Each argument is converted as UTF-8 by toStdString.
  for (const QString& a : arguments) args.push_back(a.toStdString());
  return args;
}

}  // namespace

app::StartMode StartModeFromArguments(const QStringList& arguments) {
  return app::StartModeFromArguments(Utf8(arguments));
}

app::StartArguments StartArgumentsOf(const QStringList& arguments) {
  return app::ArgumentsOf(Utf8(arguments));
}

void StartProgram(MainWindow& window, app::StartMode mode) { window.Model().Start(mode); }

void StartProgram(MainWindow& window, const app::StartArguments& arguments) {
  window.Model().Start(arguments);
}

}  // namespace perfil::ui
