// perfil: the desktop program. Started by the surveying program with an
// optional mode argument ("Rapido", "Secoes"); leaves dtm.esp when it closes.
// Started by a user on a LandXML file ("perfil obra.xml [Secoes]"), it works
// on that file and writes beside it.
#include <QApplication>
#include <QStringList>
#include <cstdio>
#include <memory>
#include <string>
#include <vector>

#include "app/program_usage.h"
#include "ui/help_viewer.h"
#include "ui/program_icon.h"
#include "ui/screenshots.h"
#include "ui/startup.h"

int main(int argc, char** argv) {
  using namespace perfil;
  using namespace perfil::ui;

  // Answered before the application exists: they need no display, and the
  // exchange directory is not touched.
  const std::vector<std::string> given(argv + (argc > 0 ? 1 : 0), argv + argc);
  if (const app::PrintOnly request = app::PrintOnlyOf(given); request != app::PrintOnly::None) {
    return std::fputs(app::PrintOnlyText(request, "perfil").c_str(), stdout) < 0 ? 1 : 0;
  }

  QApplication app(argc, argv);
  QApplication::setWindowIcon(ProgramIcon());
  QStringList arguments = QApplication::arguments();
  arguments.removeFirst();

  // Options of our own, for tests and documentation only; the surveying
  // program passes nothing but the mode, a user perhaps a LandXML file.
  ExchangeDir exchange = DefaultExchangeDir();
  if (arguments.size() >= 2 && arguments.front() == QStringLiteral("--screenshot")) {
    return SaveScreenshots(arguments.at(1), arguments.size() >= 3 ? arguments.at(2) : QString()) ? 0 : 1;
  }
  if (arguments.size() >= 2 && arguments.front() == QStringLiteral("--dir")) {
    exchange.dir = arguments.at(1).toStdString();
    arguments.remove(0, 2);
  }

  DialogMessageBoxes boxes;
  DesktopHelpViewer viewer;
  int result = 0;
  {
    MainWindow window(exchange, boxes, viewer);
    boxes.SetParent(&window);
    StartProgram(window, StartArgumentsOf(arguments));
    if (!window.IsClosed()) {
      result = QApplication::exec();
    }
  }
  return result;
}
