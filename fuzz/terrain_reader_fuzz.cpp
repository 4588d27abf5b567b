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
  if (w.LinePointCount < 0 || w.LinePointCount > kCaps.linePoints) {
    perfil::fuzz::Violated("LinePointCount outside the capacity");
  }
  if (w.TriangleCount < 0 || w.TriangleCount > kCaps.triangles) {
    perfil::fuzz::Violated("TriangleCount outside the capacity");
  }
  // The arrays grow with the data: every counted entry has its slot.
  if (w.LinePoints.size() <= static_cast<std::size_t>(w.LinePointCount) ||
      w.ProfileRows.size() < w.LinePoints.size() ||
      w.Triangles.size() <= static_cast<std::size_t>(w.TriangleCount)) {
    perfil::fuzz::Violated("a counted entry without its slot");
  }
  if (ok) {
    for (int i = 1; i <= w.LinePointCount; ++i) {
      const perfil::tptLinha& p = w.LinePoints[static_cast<std::size_t>(i)];
      if (p.flag != 1) perfil::fuzz::Violated("a point read without flag 1");
      if (p.label.find_first_of("\r\n") != std::string::npos) {
        perfil::fuzz::Violated("a label holds a line end");
      }
    }
  }
  const perfil::tptLinha& slot0 = w.LinePoints[0];
  if (slot0.x != 0 || slot0.y != 0 || slot0.z != 0 || slot0.flag != 0 || !slot0.label.empty()) {
    perfil::fuzz::Violated("slot 0 written");
  }
  return 0;
}
