#include "base/ports.h"

#include <chrono>
#include <thread>

namespace perfil {

void ThreadSleeper::SleepMs(int milliseconds) {
  std::this_thread::sleep_for(std::chrono::milliseconds(milliseconds));
}

}  // namespace perfil
