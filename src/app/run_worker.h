// Where the window model's runs go: away from the window's thread, with their
// progress and result brought back to it as events, so that the window keeps
// painting, moving and taking input while a run goes.
#pragma once

#include <deque>
#include <functional>
#include <mutex>
#include <thread>

namespace perfil::app {

class RunWorker {
 public:
  virtual ~RunWorker() = default;
  /// Starts `job` away from the window's thread and returns at once. One job
  /// at a time: the model starts the next only when the last has reported.
  virtual void Start(std::function<void()> job) = 0;
  /// From the job: hands `event` to the window's thread, after the events
  /// posted before it.
  virtual void Post(std::function<void()> event) = 0;
  /// Waits until the job has ended and drops the events not yet delivered
  /// (the model is going away).
  virtual void Stop() = 0;
};

/// Runs the job at once on the calling thread and every event as it is
/// posted: the window's thread does it all (headless tests, tools).
class InlineWorker final : public RunWorker {
 public:
  void Start(std::function<void()> job) override { job(); }
  void Post(std::function<void()> event) override { event(); }
  void Stop() override {}
};

/// A thread for each job. Its events wait in a queue; `wake` (called on the
/// job's thread after each post) must make the window's thread call Deliver
/// soon: a queued call on Qt, a posted message on Windows.
class ThreadWorker final : public RunWorker {
 public:
  explicit ThreadWorker(std::function<void()> wake) : wake_(std::move(wake)) {}
  ~ThreadWorker() override { Stop(); }
  ThreadWorker(const ThreadWorker&) = delete;
  ThreadWorker& operator=(const ThreadWorker&) = delete;

  void Start(std::function<void()> job) override;
  void Post(std::function<void()> event) override;
  void Stop() override;
  /// On the window's thread: runs the events that have arrived, in order.
  void Deliver();

 private:
  std::function<void()> wake_;
  std::thread thread_;
  std::mutex mutex_;
  std::deque<std::function<void()>> events_;
};

}  // namespace perfil::app
