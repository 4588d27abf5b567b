#include "app/run_worker.h"

#include <utility>

namespace perfil::app {

void ThreadWorker::Start(std::function<void()> job) {
  // The last job has posted its result (its last act) before the model
  // starts another: this join waits for its thread to return at most.
  if (thread_.joinable()) thread_.join();
  thread_ = std::thread(std::move(job));
}

void ThreadWorker::Post(std::function<void()> event) {
  {
    const std::lock_guard lock(mutex_);
    events_.push_back(std::move(event));
  }
  wake_();
}

void ThreadWorker::Stop() {
  if (thread_.joinable()) thread_.join();
  const std::lock_guard lock(mutex_);
  events_.clear();
}

void ThreadWorker::Deliver() {
  for (;;) {
    std::function<void()> event;
    {
      const std::lock_guard lock(mutex_);
      if (events_.empty()) return;
      event = std::move(events_.front());
      events_.pop_front();
    }
    // Outside the lock: an event may show a box (a nested event loop that
    // delivers again) or start the next job, which posts.
    event();
  }
}

}  // namespace perfil::app
