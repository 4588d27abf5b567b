// The run job alone: the window's side of a run on a worker: running from
// launch until its end has been delivered, a stop for closing that ends the
// run and is forgotten at the next launch, and nothing delivered after the
// window has gone.
#include "app/window_run_job.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <optional>
#include <vector>

#include "app/stepped_worker.h"
#include "support/exchange_files.h"
#include "support/test_support.h"

namespace perfil::app {
namespace {

using testing::SteppedWorker;

// Each fixture has its own scratch exchange directory, holding a terrain file of one triangle. The
// stepped worker runs the job and delivers its events only when the test tells it to. Every start,
// percent and outcome the job reports is recorded.
struct JobFixture {
  perfil::testing::ScratchDir dir;
  SteppedWorker worker;
  // The job gets the stepped worker and a null sleeper, so every run in these tests goes through
  // the worker.
  RunJob job{&worker, nullptr, Capacities{1000, 1000}};
  std::vector<RunOutcome> ends;
  std::vector<int> percents;
  int started = 0;

  JobFixture() {
    perfil::testing::WriteBytes(ExchangeDir{dir.path()}.TerrainFile(),
                                perfil::testing::TerrainFile(1));
  }
  // Launch sends a request with fixed scales and text size, and with discardDrawing set. The three
  // callbacks count starts, record percents and record outcomes.
  void Launch() {
    RunRequest request;
    request.exchange = ExchangeDir{dir.path()};
    request.options.hScale = "1000";
    request.options.vScale = "100";
    request.options.textSizeName = "2mm";
    request.discardDrawing = true;
    // The progress callback turns position over maximum into a whole percent: position 3 of
    // maximum 4 gives 300 / 4 = 75. The end callback also checks that the job no longer reports
    // itself running when it hands over the end.
    job.Launch(
        request, [this] { ++started; },
        [this](int position, int maximum) { percents.push_back(100 * position / maximum); },
        [this](RunJob::End& end) {
          EXPECT_FALSE(job.Running()) << "the job has ended when its end is told";
          ASSERT_TRUE(end.result) << "no failure expected";
          ends.push_back(end.result->outcome);
        });
  }
};

TEST(RunJob, RunsFromItsLaunchUntilItsEndIsDelivered) {
  JobFixture f;
  f.Launch();
  EXPECT_EQ(f.started, 1);
  EXPECT_TRUE(f.job.Running());
  // RunJob does the work on the worker, but whatever the work posts waits until Deliver.
  f.worker.RunJob();
  EXPECT_TRUE(f.job.Running()) << "the end is an event for the window's thread";
  f.worker.Deliver();
  EXPECT_FALSE(f.job.Running());
  EXPECT_EQ(f.ends, std::vector<RunOutcome>{RunOutcome::Done});
  ASSERT_FALSE(f.percents.empty());
  EXPECT_EQ(f.percents.back(), 100);
  // Two percents in a row are never equal, so a step that leaves the whole percent unchanged posts
  // nothing.
  for (std::size_t i = 1; i < f.percents.size(); ++i) {
    EXPECT_NE(f.percents[i], f.percents[i - 1]) << "only a new percent is posted";
  }
}

TEST(RunJob, AStopForClosingEndsTheRunAndIsForgottenAtTheNextLaunch) {
  JobFixture f;
  f.Launch();
  // The stop comes before the worker has run anything, so the run that follows ends Cancelled
  // rather than Done.
  f.job.StopForClosing();
  EXPECT_TRUE(f.job.StoppedForClosing());
  f.worker.RunJob();
  f.worker.Deliver();
  EXPECT_EQ(f.ends, std::vector<RunOutcome>{RunOutcome::Cancelled});
  EXPECT_TRUE(f.job.StoppedForClosing()) << "the window reads it at the end";

  // A second launch clears the stop flag left by the first run.
  f.Launch();
  EXPECT_FALSE(f.job.StoppedForClosing());
  f.worker.RunJob();
  f.worker.Deliver();
  EXPECT_EQ(f.ends.back(), RunOutcome::Done);
}

TEST(RunJob, NothingIsDeliveredAfterShutdown) {
  JobFixture f;
  f.Launch();
  // Shutdown carries the pending job to its end. The worker's job slot is then empty, and a later
  // Deliver reaches none of the callbacks.
  f.job.Shutdown();
  EXPECT_FALSE(f.worker.job) << "the run went to its end";
  f.worker.Deliver();
  EXPECT_TRUE(f.ends.empty());
  EXPECT_TRUE(f.percents.empty());
}

struct NoSleep final : Sleeper {
  void SleepMs(int) override {}
};

// With a null worker, Launch runs the whole job on the calling thread. NoSleep makes every pause
// return at once, so no retry waits.
TEST(RunJob, WithoutAWorkerTheRunEndsBeforeLaunchReturns) {
  perfil::testing::ScratchDir dir;
  NoSleep noSleep;
  RunJob job{nullptr, &noSleep, Capacities{1000, 1000}};
  std::optional<RunJob::End> got;
  RunRequest request;
  request.exchange = ExchangeDir{dir.path()};  // no terrain file: the run fails
  job.Launch(
      request, [] {}, [](int, int) {}, [&](RunJob::End& end) { got = end; });
  // The end has already been handed over by the time Launch returns. It carries a failure, not a
  // result.
  ASSERT_TRUE(got);
  EXPECT_TRUE(got->failure);
  EXPECT_FALSE(job.Running());
}

}  // namespace
}  // namespace perfil::app
