// A whole calculation run on a fuzzed terrain file. The first two bytes of an
// input choose the mode and the options (from small tables of ordinary and
// extreme values); the rest is dtm.tri. The run either completes a drawing,
// aborts for lack of elevations, or stops with a PerfilError; it never hangs,
// and a drawing is committed only when it is complete.
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include "base/error.h"
#include "fuzz_support.h"
#include "run/run_calculation.h"

namespace {

using perfil::fuzz::Violated;

constexpr perfil::Capacities kCaps{200, 200};

const char* const kSteps[] = {"1", "0.5", "10", "0.001", "1e-9", "2.5", "100", "0.1"};
const char* const kWidths[] = {"50", "0", "12", "1e6"};
const char* const kSpacings[] = {"5", "1", "0.3", "1000"};
struct Scales {
  const char* h;
  const char* v;
};
const Scales kScales[] = {{"500", "50"}, {"1000", "100"}, {"1", "1e-6"}, {"100000", "10"}};
const char* const kSizes[] = {"2mm", "1_5mm", "10mm", "X"};

class NoSleep final : public perfil::Sleeper {
 public:
  void SleepMs(int) override {}
};

/// What the run wrote, checked as it goes.
struct Drawing {
  long lines = 0;
  bool committed = false;
  std::string last;
};

class CheckingSink final : public perfil::DxfSink {
 public:
  explicit CheckingSink(Drawing* d) : d_(d) {}
  void WriteLine(std::string_view line) override {
    if (d_->committed) Violated("a line written after the commit");
    if (line.find_first_of("\r\n") != std::string_view::npos) Violated("a line end inside a line");
    ++d_->lines;
    d_->last.assign(line);
  }
  void Commit() override {
    if (d_->lines % 2 != 0) Violated("a group code without its value");
    if (d_->last != "EOF") Violated("committed without the trailer");
    d_->committed = true;
  }

 private:
  Drawing* d_;
};

template <typename T, std::size_t N>
const T& Pick(const T (&table)[N], unsigned bits) {
  return table[bits % N];
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size < 2) return 0;
  const unsigned a = data[0];
  const unsigned b = data[1];
  const perfil::ExchangeDir exchange{perfil::fuzz::ScratchDir()};
  perfil::fuzz::WriteInput(exchange.TerrainFile(), data + 2, size - 2);

  perfil::RunRequest request;
  request.mode = (a & 1) != 0 ? perfil::RunMode::Sections : perfil::RunMode::Profile;
  request.exchange = exchange;
  perfil::RunOptions& o = request.options;
  o.interpMode = (a >> 1) & 1;
  o.reinterpMode = (a >> 2) & 1;
  o.profileGridElevStep = o.sectionGridElevStep = Pick(kSteps, a >> 3);
  o.profileGridChainStep = o.sectionGridDistStep = Pick(kSteps, (a >> 3) + (b >> 6));
  o.leftWidth = Pick(kWidths, a >> 6);
  o.rightWidth = Pick(kWidths, b >> 4);
  o.pointSpacing = Pick(kSpacings, b);
  o.hScale = Pick(kScales, b >> 2).h;
  o.vScale = Pick(kScales, b >> 2).v;
  o.textSizeName = Pick(kSizes, b >> 5);
  o.drawStationGaps = (b & 0x80) != 0;
  o.startChainage = (b & 0x40) != 0 ? "-15" : "0";

  Drawing drawing;
  NoSleep sleeper;
  perfil::RunEnvironment env;
  env.sleeper = &sleeper;
  env.capacities = kCaps;
  env.sinks = [&drawing](const std::filesystem::path&) -> std::unique_ptr<perfil::DxfSink> {
    return std::make_unique<CheckingSink>(&drawing);
  };
  try {
    const perfil::RunResult result = perfil::RunCalculation(request, env);
    if (result.outcome == perfil::RunOutcome::Done && !drawing.committed) {
      Violated("a run done without a committed drawing");
    }
    if (result.outcome == perfil::RunOutcome::Aborted && drawing.lines != 0) {
      Violated("an aborted run wrote a drawing");
    }
  } catch (const perfil::PerfilError&) {
    if (drawing.committed) Violated("a failed run committed its drawing");
  }
  return 0;
}
