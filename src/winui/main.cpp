// perfil.exe: the desktop program on Windows. Started by the surveying
// program with an optional mode argument ("Rapido", "Secoes"); leaves
// dtm.esp in c:\varelo\ when it closes. Started by a user on a LandXML file
// ("perfil.exe obra.xml [Secoes]", or the file dropped on it), it works on
// that file and writes beside it.
#include <windows.h>

#include <shellapi.h>

#include <filesystem>
#include <string>
#include <vector>

#include "app/program_usage.h"
#include "winui/print_only.h"
#include "winui/program.h"
#include "winui/wide_text.h"

int main() {
  using namespace perfil;

  // The arguments as UTF-16: a folder with accents survives whatever the
  // system's code page is.
  int count = 0;
  LPWSTR* argv = CommandLineToArgvW(GetCommandLineW(), &count);
  std::vector<std::wstring> wide;
  for (int i = 1; i < count; ++i) wide.emplace_back(argv[i]);
  LocalFree(argv);

  // Answered before anything opens: the exchange directory is not touched.
  {
    std::vector<std::string> given;
    for (const std::wstring& argument : wide) given.push_back(winui::Utf8FromWide(argument));
    if (const app::PrintOnly request = app::PrintOnlyOf(given); request != app::PrintOnly::None) {
      return winui::PrintForUser(app::PrintOnlyText(request, "perfil")) ? 0 : 1;
    }
  }

  // An option of our own, for tests and documentation only; the surveying
  // program passes nothing but the mode, a user perhaps a LandXML file.
  ExchangeDir exchange = DefaultExchangeDir();
  if (wide.size() >= 2 && wide[0] == L"--dir") {
    exchange.dir = std::filesystem::path(wide[1]);
    wide.erase(wide.begin(), wide.begin() + 2);
  }
  std::vector<std::string> arguments;
  for (const std::wstring& argument : wide) arguments.push_back(winui::Utf8FromWide(argument));

  winui::WindowProgram program(GetModuleHandleW(nullptr), exchange);
  program.Start(app::ArgumentsOf(arguments));
  return program.Run();
}
