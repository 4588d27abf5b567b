/*
 * Reads the start arguments. A mode word ("Rapido", "Secoes") and a LandXML path may come in
 * either order within the first two arguments. A first argument that is neither leaves the normal
 * mode with no file.
 */
#include "app/start_arguments.h"

#include <cctype>
#include <optional>

#include "base/native_file.h"

namespace perfil::app {
namespace {

std::optional<StartMode> ModeWord(const std::string& argument) {
  if (argument == "Rapido") return StartMode::Quick;
  if (argument == "Secoes") return StartMode::Sections;
  return std::nullopt;
}

}  // namespace

bool NamesLandXml(std::string_view argument) {
  constexpr std::string_view kExtension = ".xml";
  // Something must come before ".xml": ".xml" alone gives false and "obra.XML" gives true.
  if (argument.size() <= kExtension.size()) return false;
  const std::string_view end = argument.substr(argument.size() - kExtension.size());
  for (std::size_t i = 0; i < kExtension.size(); ++i) {
    if (std::tolower(static_cast<unsigned char>(end[i])) != kExtension[i]) return false;
  }
  return true;
}

StartArguments ArgumentsOf(std::span<const std::string> arguments) {
  StartArguments start;
  if (arguments.empty()) return start;
  if (const auto mode = ModeWord(arguments[0])) {
    start.mode = *mode;
    if (arguments.size() >= 2 && NamesLandXml(arguments[1])) {
      start.landxml = PathFromUtf8(arguments[1]);
    }
    return start;
  }
  if (NamesLandXml(arguments[0])) {
    start.landxml = PathFromUtf8(arguments[0]);
    // After a file, an unknown second argument gives Normal: "obra.xml foo" opens the file in the
    // normal mode.
    if (arguments.size() >= 2) start.mode = ModeWord(arguments[1]).value_or(StartMode::Normal);
  }
  return start;
}

}  // namespace perfil::app
