// The PVI table on arbitrary bytes: only input errors with the file and a
// line within it; the file and its bytes give the same PVIs or the same
// error; what is taken is a grade line whose curves all fit, defined and
// not NaN from its first PVI to its last.
#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "base/error.h"
#include "data/readers/pvi_table_reader.h"
#include "fuzz_support.h"
#include "interp/grade_line.h"

namespace {

/// The PVIs, or the error's message with its line.
struct Outcome {
  std::vector<perfil::Pvi> pvis;
  std::string error;
  long line = -1;
};

template <class Read>
Outcome Attempt(Read read, long lines) {
  Outcome o;
  try {
    o.pvis = read();
  } catch (const perfil::PerfilError& e) {
    if (e.kind() != perfil::ErrorKind::Input || e.fault() != perfil::Fault::PviTable) {
      perfil::fuzz::Violated("an error other than the file's format");
    }
    if (e.line() < 0 || e.line() > lines) perfil::fuzz::Violated("a line outside the file");
    o.error = e.reason();
    o.line = e.line();
  }
  return o;
}

bool SamePvis(const std::vector<perfil::Pvi>& a, const std::vector<perfil::Pvi>& b) {
  return std::equal(a.begin(), a.end(), b.begin(), b.end(),
                    [](const perfil::Pvi& p, const perfil::Pvi& q) {
                      return p.chainage == q.chainage && p.elevation == q.elevation &&
                             p.curve.lengthIn == q.curve.lengthIn &&
                             p.curve.lengthOut == q.curve.lengthOut;
                    });
}

void CheckGradeLine(const std::vector<perfil::Pvi>& pvis) {
  if (perfil::CheckPvis(pvis)) perfil::fuzz::Violated("a PVI list that is no grade line");
  const perfil::GradeLine line(pvis);
  if (!line.overlaps().empty()) perfil::fuzz::Violated("curves taken that overlap");
  const double first = line.startChainage(), last = line.endChainage();
  for (int i = 0; i <= 16; ++i) {
    const double x = std::min(last, first + (last - first) * i / 16);
    const perfil::GradeElevation e = line.ElevationAt(x);
    if (e.status != perfil::GradeStatus::Defined) perfil::fuzz::Violated("no grade on the line");
    // Absurd magnitudes may overflow to infinity; nothing may give NaN.
    if (std::isnan(e.elevation)) perfil::fuzz::Violated("an elevation that is not a number");
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  static const std::filesystem::path file = perfil::fuzz::ScratchDir() / "greide.csv";
  const std::string_view bytes(reinterpret_cast<const char*>(data), size);
  const long lines = static_cast<long>(std::count(bytes.begin(), bytes.end(), '\n') +
                                       std::count(bytes.begin(), bytes.end(), '\r')) +
                     1;
  const Outcome fromBytes =
      Attempt([&] { return perfil::ParsePviTable(bytes, "greide.csv"); }, lines);
  perfil::fuzz::WriteInput(file, data, size);
  const Outcome fromFile = Attempt([&] { return perfil::ReadPviTable(file); }, lines);
  if (fromBytes.error != fromFile.error || fromBytes.line != fromFile.line ||
      !SamePvis(fromBytes.pvis, fromFile.pvis)) {
    perfil::fuzz::Violated("the file and its bytes read differently");
  }
  if (fromBytes.error.empty()) CheckGradeLine(fromBytes.pvis);
  return 0;
}
