// The settings reader on arbitrary bytes: it never throws, and what it loads
// survives a save and a second load unchanged.
#include <cstddef>
#include <cstdint>

#include "base/error.h"
#include "data/options/settings_file.h"
#include "fuzz_support.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  // Both paths are made once per process, in its scratch directory.
  static const std::filesystem::path file = perfil::fuzz::ScratchDir() / "perfil.cfg";
  static const std::filesystem::path saved = perfil::fuzz::ScratchDir() / "saved.cfg";
  perfil::fuzz::WriteInput(file, data, size);

  perfil::RunOptions loaded;
  const perfil::SettingsLoadResult first = perfil::LoadSettings(file, loaded);
  // The input is always written first, so the loader must find the file.
  if (!first.fileExists) perfil::fuzz::Violated("the file was not found");
  if (first.linesApplied < 0 || first.linesApplied > perfil::kSettingsLineCount) {
    perfil::fuzz::Violated("linesApplied out of range");
  }
  // Exactly one must hold: every line applied with no error, or a stop before the last line that
  // reports an error.
  if (first.error.empty() != (first.linesApplied == perfil::kSettingsLineCount)) {
    perfil::fuzz::Violated("an error without a stop, or a stop without an error");
  }
  // Whatever the bytes, both modes must come out within -1..1.
  if (loaded.interpMode < -1 || loaded.interpMode > 1 || loaded.reinterpMode < -1 ||
      loaded.reinterpMode > 1) {
    perfil::fuzz::Violated("a radio index out of range");
  }
  if (!perfil::IsTextSizeItem(loaded.textSizeName)) perfil::fuzz::Violated("unknown text size");

  // Round trip: the loaded options are saved to a second file and loaded again. That load must
  // succeed, and every named option must compare equal to the first load.
  perfil::SaveSettings(saved, loaded);
  perfil::RunOptions reloaded;
  const perfil::SettingsLoadResult second = perfil::LoadSettings(saved, reloaded);
  if (!second.error.empty()) perfil::fuzz::Violated("a saved file does not load");
  for (const std::string_view name : perfil::RunOptionNames()) {
    if (perfil::GetRunOption(loaded, name) != perfil::GetRunOption(reloaded, name)) {
      perfil::fuzz::Violated("a value changed through save and load");
    }
  }
  return 0;
}
