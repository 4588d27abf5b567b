#include "app/run_job.h"

#include <algorithm>
#include <utility>

namespace perfil::app {

/// On the run's side: each step of the run, posted to the window's thread
/// only when the bar moves by a whole percent.
class RunJob::PostedProgress final : public Progress {
 public:
  PostedProgress(RunWorker& worker, ProgressShown shown)
      : worker_(worker), shown_(std::move(shown)) {}
  void SetMax(int max) override {
    max_ = max;
    percent_ = -1;
    SetPosition(position_);
  }
  void SetPosition(int position) override {
    position_ = position;
    const int percent =
        max_ > 0 ? static_cast<int>(100LL * std::clamp(position, 0, max_) / max_) : 0;
    if (percent == percent_) return;
    percent_ = percent;
    worker_.Post([shown = shown_, position, max = max_] { shown(position, max); });
  }

 private:
  RunWorker& worker_;
  ProgressShown shown_;
  int max_ = 100;
  int position_ = 0;
  int percent_ = -1;
};

RunJob::RunJob(RunWorker& worker, Sleeper* pauses, Capacities capacities)
    : worker_(worker), pauses_(pauses), capacities_(capacities) {}

RunJob::~RunJob() {
  if (running_ && cancel_) cancel_->Request();
  worker_.Stop();
}

void RunJob::Launch(const RunRequest& request, ProgressShown progress, Finish finish) {
  auto token = std::make_shared<CancelToken>();
  cancel_ = token;
  running_ = true;
  // The end is brought back through this flag's owner: the job notes that
  // no run goes on before the window hears of the end.
  Finish ended = [this, finish = std::move(finish)](End& end) {
    running_ = false;
    finish(end);
  };
  worker_.Start([this, request, token, progress = std::move(progress),
                 ended = std::move(ended), pauses = pauses_, limits = capacities_] {
    PostedProgress posted(worker_, progress);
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
    worker_.Post([end, ended] { ended(*end); });
  });
}

void RunJob::Stop() {
  if (cancel_) cancel_->Request();
}

}  // namespace perfil::app
