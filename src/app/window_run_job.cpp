#include "app/window_run_job.h"

#include <algorithm>
#include <memory>
#include <utility>

namespace perfil::app {

/// On the run's side: each step of the run, sent to the window only when
/// the bar moves by a whole percent (painting costs far more than a step).
class RunJob::PostedProgress final : public Progress {
 public:
  PostedProgress(RunWorker& worker, std::function<void(int, int)> show)
      : worker_(worker), show_(std::move(show)) {}
  void SetMax(int max) override {
    max_ = max;
    shown_ = -1;
    SetPosition(position_);
  }
  void SetPosition(int position) override {
    position_ = position;
    const int percent =
        max_ > 0 ? static_cast<int>(100LL * std::clamp(position, 0, max_) / max_) : 0;
    if (percent == shown_) return;
    shown_ = percent;
    const int max = max_;
    worker_.Post([show = show_, position, max] { show(position, max); });
  }

 private:
  RunWorker& worker_;
  std::function<void(int, int)> show_;
  int max_ = 100;
  int position_ = 0;
  int shown_ = -1;
};

RunJob::RunJob(RunWorker* worker, Sleeper* sleeper, Capacities capacities)
    : worker_(worker != nullptr ? *worker : inlineWorker_),
      sleeper_(sleeper),
      capacities_(capacities) {}

void RunJob::Launch(const RunRequest& request, const std::function<void()>& started,
                    ProgressShown progress, Finish finish) {
  auto token = std::make_shared<CancelToken>();
  cancel_ = token;
  stoppedForClosing_ = false;
  running_ = true;
  started();
  // What reaches the window's thread: the bar only while this run goes on.
  auto show = [this, progress = std::move(progress)](int position, int maximum) {
    if (running_) progress(position, maximum);
  };
  auto ended = [this, finish = std::move(finish)](End& end) {
    running_ = false;
    finish(end);
  };
  RunWorker& worker = worker_;
  Sleeper* pauses = sleeper_;
  const Capacities limits = capacities_;
  // The job touches nothing of the window: the request is its own copy and
  // everything it reports goes through the worker's events.
  worker.Start([&worker, request, limits, token, pauses, show, ended] {
    PostedProgress posted(worker, show);
    CancellableSleeper cutShort(*token);
    RunEnvironment env;
    env.sleeper = pauses != nullptr ? pauses : &cutShort;
    env.progress = &posted;
    env.cancel = token.get();
    env.capacities = limits;
    auto end = std::make_shared<End>();
    try {
      end->result = RunCalculation(request, env);
    } catch (...) {
      end->failure = std::current_exception();
    }
    worker.Post([end, ended] { ended(*end); });
  });
}

void RunJob::StopForClosing() {
  stoppedForClosing_ = true;
  if (cancel_) cancel_->Request();
}

void RunJob::Shutdown() {
  if (running_ && cancel_) cancel_->Request();
  worker_.Stop();
}

}  // namespace perfil::app
