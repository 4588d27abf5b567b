// One run of the window at a time, on the worker: launched with a copy of its
// request, its progress and its end brought back to the window's thread, and
// stopped on request. The job owns the stop request and knows whether a run
// goes on; what the window does with the progress and the end is its own.
#pragma once

#include <exception>
#include <functional>
#include <memory>
#include <optional>

#include "app/run_worker.h"
#include "base/ports.h"
#include "run/run_calculation.h"

namespace perfil::app {

class RunJob {
 public:
  /// What came out of a run: its result, or what stopped it.
  struct End {
    std::optional<RunResult> result;
    std::exception_ptr failure;
  };
  /// On the window's thread: the bar's position and maximum, sent only when
  /// the bar moves by a whole percent (painting costs far more than a step).
  using ProgressShown = std::function<void(int position, int maximum)>;
  /// On the window's thread, once, when the run has ended.
  using Finish = std::function<void(End&)>;

  /// `worker` must outlive the job. `pauses`: the terrain reader's pauses
  /// (null waits for real, cut short by a stop); each run's working data
  /// is made within `capacities`.
  RunJob(RunWorker& worker, Sleeper* pauses, Capacities capacities);
  /// Stops a run still going; what it would still report is dropped.
  ~RunJob();
  RunJob(const RunJob&) = delete;
  RunJob& operator=(const RunJob&) = delete;

  /// Starts a run of `request` (copied) on the worker. One at a time: the
  /// caller starts none while Running().
  void Launch(const RunRequest& request, ProgressShown progress, Finish finish);
  /// Asks the run going on to stop at its next step; it then ends as
  /// Cancelled (or as whatever it came to first).
  void Stop();
  /// From Launch until its Finish has been called.
  bool Running() const { return running_; }

 private:
  class PostedProgress;

  RunWorker& worker_;
  Sleeper* pauses_;
  Capacities capacities_;
  bool running_ = false;
  /// The stop request of the run going on (or of the last one).
  std::shared_ptr<CancelToken> cancel_;
};

}  // namespace perfil::app
