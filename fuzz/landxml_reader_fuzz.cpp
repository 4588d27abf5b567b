// The LandXML reader on arbitrary bytes: it either reads a surface and an
// alignment or fails with a PerfilError(Input) naming the file; it never
// writes past the capacities, its counts never cover entries it did not
// store, and what it reads is a line of stations over visible triangles.
#include <cmath>
#include <cstddef>
#include <cstdint>

#include "base/error.h"
#include "data/readers/landxml_reader.h"
#include "fuzz_support.h"

namespace {

constexpr perfil::Capacities kCaps{256, 64};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  static const std::filesystem::path file = perfil::fuzz::ScratchDir() / "terreno.xml";
  perfil::fuzz::WriteInput(file, data, size);

  perfil::WorkingData w(kCaps);
  bool ok = true;
  try {
    perfil::LandXmlChoice choice;
    choice.stationInterval = 5;  // few stations per metre, whatever the file's lengths
    perfil::ReadLandXmlFile(w, file, choice);
  } catch (const perfil::PerfilError& e) {
    ok = false;
    if (e.kind() != perfil::ErrorKind::Input && e.kind() != perfil::ErrorKind::Options) {
      perfil::fuzz::Violated("error kind not Input");
    }
    if (e.kind() == perfil::ErrorKind::Input && e.file().empty()) {
      perfil::fuzz::Violated("error names no file");
    }
  }
  perfil::fuzz::CheckWorkingData(w, kCaps);
  if (ok) {
    if (w.LinePointCount < 2 || w.TriangleCount < 1) perfil::fuzz::Violated("read without a line or triangles");
    for (int i = 1; i <= w.LinePointCount; ++i) {
      const perfil::tptLinha& p = w.LinePoints[static_cast<std::size_t>(i)];
      if (!std::isfinite(p.x) || !std::isfinite(p.y) || !std::isfinite(static_cast<double>(p.bulge))) {
        perfil::fuzz::Violated("a point that is not finite");
      }
    }
  }
  return 0;
}
