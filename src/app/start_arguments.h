// How the program was started: the mode word the surveying program passes,
// and a LandXML file a user may open with the program instead.
#pragma once

#include <filesystem>
#include <span>
#include <string>
#include <string_view>

namespace perfil::app {

/// How the program was started: the first argument only, compared exactly.
enum class StartMode { Normal, Quick, Sections };

struct StartArguments {
  StartMode mode = StartMode::Normal;
  /// The LandXML file to work on instead of the exchange directory's
  /// dtm.tri; empty when there is none.
  std::filesystem::path landxml;
};

/// True for an argument that names a LandXML file: it ends in ".xml", in
/// any case.
bool NamesLandXml(std::string_view argument);

/// The arguments (UTF-8) read as they always were, the mode being the first
/// argument ("Rapido", "Secoes", compared exactly), with one addition: an
/// argument that names a LandXML file, either first or right after the mode
/// word, is the file to open; after a first-argument file, the second
/// argument may be the mode word ("perfil obra.xml Secoes"). Every start
/// without such an argument means what it meant before.
StartArguments ArgumentsOf(std::span<const std::string> arguments);

}  // namespace perfil::app
