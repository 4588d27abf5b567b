// The terrain reader's pauses on the window's thread: the window keeps
// painting (and the progress bar moving) while the user's input waits until
// the run is over.
#pragma once

#include "base/ports.h"

namespace perfil::winui {

class PaintingSleeper final : public Sleeper {
 public:
  void SleepMs(int milliseconds) override;
};

/// Handles the messages waiting for the thread except the user's input
/// (keys and mouse), which stays queued.
void DispatchAllButInput();

}  // namespace perfil::winui
