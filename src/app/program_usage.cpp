/*
 * Recognises the starts that only print text and builds what they print. PrintOnlyOf looks at the
 * first argument, or at the third after a leading "--dir DIR". PrintOnlyText turns that answer
 * into the usage text or the version line, and None gives an empty string.
 */
#include "app/program_usage.h"

#include "base/version.h"

namespace perfil::app {
namespace {

PrintOnly PrintOnlyWord(std::string_view argument) {
  // Only exact matches count, so "--HELP" or "--help=x" start the window.
  if (argument == "--help" || argument == "-h") return PrintOnly::Help;
  if (argument == "--version") return PrintOnly::Version;
  return PrintOnly::None;
}

}  // namespace

PrintOnly PrintOnlyOf(std::span<const std::string> arguments) {
  if (arguments.empty()) return PrintOnly::None;
  // "--dir DIR" is the tests' own option and may come first.
  if (arguments.size() >= 3 && arguments[0] == "--dir") return PrintOnlyWord(arguments[2]);
  return PrintOnlyWord(arguments[0]);
}

std::string ProgramUsageText(std::string_view program) {
  const std::string name(program);
  // The exchange-directory line is chosen at compile time, so each platform's text names only its
  // own location.
  return "Usage: " + name + " [Rapido | Secoes]\n"
         "       " + name + " FILE.xml [Secoes]\n"
         "       " + name + " --help | --version\n"
         "\n"
         "Terrain profiles and cross sections. The surveying program leaves the\n"
         "terrain (dtm.tri) in the exchange directory and starts this window; a\n"
         "calculation writes perfil.DXF (the profile) or secoes.DXF (the sections).\n"
         "\n"
         "  (nothing)   the window for the longitudinal profile\n"
         "  Rapido      the profile at once, interpolated at the triangle sides,\n"
         "              with the window minimised; the program then ends\n"
         "  Secoes      the window for the cross sections\n"
         "  FILE.xml    the window on a LandXML file instead of dtm.tri; the\n"
         "              drawing is written beside the file (FILE-perfil.dxf,\n"
         "              FILE-secoes.dxf)\n"
         "  --help      print this text and end\n"
         "  --version   print the version and end\n"
         "\n"
#ifdef _WIN32
         "The exchange directory is c:\\varelo\\.\n"
#else
         "The exchange directory is $VARELO_DIR, else ~/varelo/.\n"
#endif
         "When the window closes, dtm.esp there holds 1 when a calculation wrote\n"
         "its drawing and 0 otherwise; --help and --version leave it as it was.\n"
         "Without a window: perfil-batch --help.\n";
}

std::string PrintOnlyText(PrintOnly request, std::string_view program) {
  switch (request) {
    case PrintOnly::Help:
      return ProgramUsageText(program);
    case PrintOnly::Version:
      return VersionLine(program);
    case PrintOnly::None:
      break;
  }
  // PrintOnly::None reaches here and yields an empty text.
  return {};
}

}  // namespace perfil::app
