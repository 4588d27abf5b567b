// The window's run job: a run launched on the worker with data of its own,
// its progress brought back to the window's thread a whole percent at a
// time, a stop asked for when the user closes the window, and its end.
#pragma once

#include <exception>
#include <functional>
#include <memory>
#include <optional>

#include "app/run_worker.h"
#include "base/ports.h"
#include "data/working/working_data.h"
#include "run/run_calculation.h"

namespace perfil::app {

class RunJob {
 public:
  /// What comes back from a run: its result, or what stopped it.
  struct End {
    std::optional<RunResult> result;
    std::exception_ptr failure;
  };
  /// On the window's thread: the bar's position out of its maximum.
  using ProgressShown = std::function<void(int position, int maximum)>;
  /// On the window's thread: what the run came to. The job is no longer
  /// running when it is called.
  using Finish = std::function<void(End&)>;

  /// `worker` null runs on the calling thread; `sleeper` null makes the
  /// reader's pauses real ones that a stop cuts short. `capacities` bound
  /// what a run may hold.
  RunJob(RunWorker* worker, Sleeper* sleeper, Capacities capacities);
  ~RunJob() { Shutdown(); }
  RunJob(const RunJob&) = delete;
  RunJob& operator=(const RunJob&) = delete;

  /// Hands a copy of `request` to the worker and returns at once (with an
  /// inline worker, after the run has ended and reported). `started` is
  /// called once the job counts as running, before the worker has it.
  void Launch(const RunRequest& request, const std::function<void()>& started,
              ProgressShown progress, Finish finish);
  bool Running() const { return running_; }
  const Capacities& Limits() const { return capacities_; }

  /// The user closes the window during the run: the run is asked to stop at
  /// its next step; the window closes when it has ended.
  void StopForClosing();
  /// Whether the run that ended (or goes on) was asked to stop for closing.
  bool StoppedForClosing() const { return stoppedForClosing_; }

  /// Stops a run still going and drops what it would still have reported
  /// (the window is going away).
  void Shutdown();

 private:
  class PostedProgress;

  InlineWorker inlineWorker_;
  RunWorker& worker_;
  Sleeper* sleeper_;
  Capacities capacities_;
  /// The stop request of the run going on (or of the last one).
  std::shared_ptr<CancelToken> cancel_;
  bool running_ = false;
  bool stoppedForClosing_ = false;
};

}  // namespace perfil::app
