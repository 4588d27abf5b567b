// A progress bar on a terminal, for long headless runs.
#pragma once

#include <cstdio>
#include <functional>

#include "base/ports.h"

namespace perfil::cli {

/// Draws "[#####     ]  50%" on one line of `out`, redrawn in place. Stays
/// silent for the first `delaySeconds` so that short runs print nothing, and
/// redraws only when the shown percentage changes.
class TerminalProgress final : public Progress {
 public:
  /// `now` returns seconds on any monotonic scale (tests pass a fake clock).
  TerminalProgress(std::FILE* out, double delaySeconds, std::function<double()> now);
  ~TerminalProgress() override;
  TerminalProgress(const TerminalProgress&) = delete;
  TerminalProgress& operator=(const TerminalProgress&) = delete;

  void SetMax(int max) override;
  void SetPosition(int position) override;
  /// Ends the bar's line, when one was drawn; called before anything else is printed.
  void Finish();

 private:
  std::FILE* out_;
  double delay_;
  std::function<double()> now_;
  double start_;
  int max_ = 0;
  int shownPercent_ = -1;
  bool drawn_ = false;
};

/// Seconds of the steady clock.
double SteadySeconds();

}  // namespace perfil::cli
