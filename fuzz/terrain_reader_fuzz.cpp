// The terrain reader on arbitrary bytes: it either reads the file or fails
// with a PerfilError naming the file; it never writes past the capacities
// and its counts never cover entries it did not store.
#include <cstddef>
#include <cstdint>

#include "base/error.h"
#include "data/readers/terrain_reader.h"
#include "fuzz_support.h"

namespace {

// Small arrays, so that the count and capacity paths are reached quickly.
constexpr perfil::Capacities kCaps{64, 64};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  static const std::filesystem::path file = perfil::fuzz::ScratchDir() / "dtm.tri";
  perfil::fuzz::WriteInput(file, data, size);

  perfil::WorkingData w(kCaps);
  bool ok = true;
  try {
    perfil::ReadTerrainFileOnce(w, file);
  } catch (const perfil::PerfilError& e) {
    ok = false;
    if (e.kind() != perfil::ErrorKind::Input) perfil::fuzz::Violated("error kind not Input");
    if (e.file().empty()) perfil::fuzz::Violated("error names no file");
  }
  perfil::fuzz::CheckWorkingData(w, kCaps);
  if (ok) {
    for (int i = 1; i <= w.LinePointCount; ++i) {
      const perfil::tptLinha& p = w.LinePoints[static_cast<std::size_t>(i)];
      if (p.flag != 1) perfil::fuzz::Violated("a point read without flag 1");
      if (p.label.find_first_of("\r\n") != std::string::npos) {
        perfil::fuzz::Violated("a label holds a line end");
      }
    }
  }
  return 0;
}
