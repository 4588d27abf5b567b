// A worker that runs its job and delivers its events only when the test
// says so: a run's steps on the window's side become deterministic.
#pragma once

#include <deque>
#include <functional>
#include <utility>

#include "app/run_worker.h"

namespace perfil::app::testing {

struct SteppedWorker final : RunWorker {
  std::function<void()> job;
  std::deque<std::function<void()>> events;
  void Start(std::function<void()> j) override { job = std::move(j); }
  void Post(std::function<void()> e) override { events.push_back(std::move(e)); }
  void Stop() override {
    if (job) RunJob();
    events.clear();
  }
  void RunJob() {
    auto j = std::move(job);
    job = nullptr;
    j();
  }
  void Deliver() {
    while (!events.empty()) {
      auto e = std::move(events.front());
      events.pop_front();
      e();
    }
  }
};

}  // namespace perfil::app::testing
