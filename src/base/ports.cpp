#include "base/ports.h"

#include <chrono>
#include <thread>

namespace perfil {

void ThreadSleeper::SleepMs(int milliseconds) {
  std::this_thread::sleep_for(std::chrono::milliseconds(milliseconds));
}

void CancelToken::Request() {
  {
    // Under the lock, so that a waiter cannot miss it between its test and its wait.
    const std::lock_guard lock(mutex_);
    requested_.store(true, std::memory_order_relaxed);
  }
  changed_.notify_all();
}

void CancelToken::WaitMs(int milliseconds) const {
  std::unique_lock lock(mutex_);
  changed_.wait_for(lock, std::chrono::milliseconds(milliseconds > 0 ? milliseconds : 0),
                    [this] { return Requested(); });
}

}  // namespace perfil
