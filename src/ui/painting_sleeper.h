// The terrain reader's pauses in the window: the window keeps painting (the
// progress bar, a window uncovered) while no user input is taken, so one run
// stays the only one and its order is kept.
#pragma once

#include "base/ports.h"

namespace perfil::ui {

class PaintingSleeper final : public Sleeper {
 public:
  void SleepMs(int milliseconds) override;
};

}  // namespace perfil::ui
