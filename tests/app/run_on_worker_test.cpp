// The model's runs handed to a worker: the window stays free while a run
// goes, progress and the result come back as events, and closing during a
// run stops it and leaves "0". A worker driven step by step makes it
// deterministic; real threads show the same under the sanitizers.
#include <gtest/gtest.h>

#include <condition_variable>
#include <deque>
#include <filesystem>
#include <functional>
#include <mutex>
#include <string>
#include <vector>

#include "app/model_fixture.h"
#include "app/run_worker.h"
#include "app/stepped_worker.h"

namespace perfil::app {
namespace {

using testing::ModelFixture;
using testing::SteppedWorker;
using C = ControlId;

/// A model whose runs go to `worker`.
void UseWorker(ModelFixture& f, RunWorker& worker) {
  WindowPorts ports = f.ports.Ports();
  ports.worker = &worker;
  f.model = std::make_unique<WindowModel>(f.Exchange(), ports, f.capacities);
}

struct SteppedFixture {
  SteppedWorker worker;
  ModelFixture f;
  SteppedFixture() { UseWorker(f, worker); }
};

TEST(RunOnWorker, TheWindowStaysFreeUntilTheResultArrives) {
  SteppedFixture s;
  s.f.Terrain(1);
  WindowModel& m = s.f.Start();
  m.ButtonClicked(C::Button1);
  ASSERT_TRUE(s.worker.job) << "the run went to the worker";
  EXPECT_TRUE(m.IsRunning());
  EXPECT_FALSE(m.State(C::Button1).visible) << "Calcular behind the bar";
  EXPECT_FALSE(m.State(C::Button3).visible) << "Visualizar behind the bar";
  EXPECT_TRUE(m.State(C::pb1).visible);
  // Typing goes on; the choices stay as the run has them; a second run of
  // either kind is not started.
  m.TextEdited(C::Edit1, "Outro");
  EXPECT_EQ(m.Text(C::Edit1), "Outro");
  const bool checked = m.State(C::cb1).checked;
  m.CheckChanged(C::cb1, !checked);
  EXPECT_EQ(m.State(C::cb1).checked, checked);
  const int interp = m.State(C::interp).selected;
  m.ChoiceChanged(C::interp, 1 - interp);
  EXPECT_EQ(m.State(C::interp).selected, interp);
  m.ButtonClicked(C::Button1);
  m.ButtonClicked(C::Button3);
  m.ButtonClicked(C::dxButton1);
  EXPECT_EQ(s.f.ports.histories, 0);

  s.worker.RunJob();
  EXPECT_FALSE(s.worker.job) << "one run only";
  EXPECT_TRUE(std::filesystem::exists(s.f.Exchange().ProfileDrawing()));
  EXPECT_FALSE(m.IsClosed()) << "the result is an event for the window's thread";
  EXPECT_TRUE(m.IsRunning());
  s.worker.Deliver();
  EXPECT_TRUE(m.IsClosed());
  EXPECT_EQ(s.f.Status(), "1");
  EXPECT_TRUE(s.f.ports.messages.empty());
}

// Closing during a run (the close box, "Sair") stops it at its next step and
// closes with "0"; a run whose drawing was complete before the stop was seen
// keeps its "1".
TEST(RunOnWorker, ClosingDuringARunStopsItAndCloses) {
  const struct {
    const char* name;
    bool sair;
    bool runEndsFirst;
    ControlId button;
    const char* status;
  } cases[] = {
      {"close box", false, false, C::Button1, "0"},
      {"Sair", true, false, C::Button1, "0"},
      {"close box, drawing already complete", false, true, C::Button1, "1"},
      {"close box during Visualizar", false, false, C::Button3, "0"},
      {"Sair during Visualizar", true, false, C::Button3, "0"},
  };
  for (const auto& c : cases) {
    SteppedFixture s;
    s.f.Terrain(1);
    WindowModel& m = s.f.Start();
    m.ButtonClicked(c.button);
    ASSERT_TRUE(s.worker.job) << c.name;
    if (c.runEndsFirst) s.worker.RunJob();
    if (c.sair) {
      m.Sair();
    } else {
      EXPECT_FALSE(m.CloseRequested()) << c.name << ": the window waits for the run";
    }
    EXPECT_FALSE(m.IsClosed()) << c.name;
    EXPECT_EQ(s.f.Status(), "<none>") << c.name;
    if (!c.runEndsFirst) s.worker.RunJob();
    s.worker.Deliver();
    EXPECT_TRUE(m.IsClosed()) << c.name;
    EXPECT_EQ(s.f.ports.closes, 1) << c.name;
    EXPECT_EQ(s.f.Status(), c.status) << c.name;
    EXPECT_EQ(std::filesystem::exists(s.f.Exchange().ProfileDrawing()),
              std::string(c.status) == "1")
        << c.name << ": a stopped run leaves no drawing";
    EXPECT_FALSE(std::filesystem::exists(s.f.Exchange().ProfileTable())) << c.name;
    EXPECT_TRUE(s.f.ports.messages.empty()) << c.name;
    EXPECT_TRUE(s.f.ports.pictures.empty()) << c.name;
  }
}

// The quick mode: the window closes when the run's result arrives, not before.
TEST(RunOnWorker, TheQuickModeClosesWhenItsRunHasReported) {
  SteppedFixture s;
  s.f.Terrain(1);
  WindowModel& m = s.f.Start(StartMode::Quick);
  EXPECT_FALSE(m.IsClosed());
  s.worker.RunJob();
  s.worker.Deliver();
  EXPECT_TRUE(m.IsClosed());
  EXPECT_EQ(s.f.Status(), "1");
}

TEST(RunOnWorker, TheBarMovesOnlyWithTheRunsEvents) {
  SteppedFixture s;
  s.f.Terrain(1);
  WindowModel& m = s.f.Start();
  std::vector<int> positions;
  m.SetListener([&](ControlId id) {
    if (id == C::pb1) positions.push_back(m.State(C::pb1).position);
  });
  m.ButtonClicked(C::Button1);
  s.worker.RunJob();
  EXPECT_TRUE(positions.empty()) << "nothing reaches the window before its events";
  EXPECT_GT(s.worker.events.size(), 1u) << "progress, then the result";
  EXPECT_LE(s.worker.events.size(), 2u * 101u + 1u) << "whole percents only";
  s.worker.Deliver();
  EXPECT_FALSE(positions.empty());
  EXPECT_TRUE(m.IsClosed());
}

// Real threads: the window's thread waits for the worker's wake-up and
// delivers, as a view's event loop does.
struct ThreadedFixture {
  std::mutex mutex;
  std::condition_variable changed;
  int wakes = 0;
  ThreadWorker worker{[this] {
    const std::lock_guard lock(mutex);
    ++wakes;
    changed.notify_all();
  }};
  ModelFixture f;
  ThreadedFixture() { UseWorker(f, worker); }

  /// The window's event loop until the window has closed.
  void DeliverUntilClosed() {
    while (!f.model->IsClosed()) {
      {
        std::unique_lock lock(mutex);
        changed.wait(lock, [&] { return wakes > 0; });
        wakes = 0;
      }
      worker.Deliver();
    }
  }
};

TEST(RunOnWorker, ARealThreadBringsTheResultBack) {
  ThreadedFixture t;
  t.f.Terrain(40);
  t.f.Start().ButtonClicked(C::Button1);
  t.DeliverUntilClosed();
  EXPECT_EQ(t.f.Status(), "1");
  EXPECT_TRUE(t.f.ports.messages.empty());
}

// The run waits for a missing terrain file; the close box then stops it:
// no further pause, no drawing, "0".
TEST(RunOnWorker, ARealThreadStopsWhenTheWindowCloses) {
  ThreadedFixture t;
  WindowModel& m = t.f.Start();  // no dtm.tri: the start-up's pauses count too
  t.f.ports.pauses.clear();
  bool paused = false, released = false;
  t.f.ports.duringPause = [&] {
    std::unique_lock lock(t.mutex);
    paused = true;
    t.changed.notify_all();
    t.changed.wait(lock, [&] { return released; });
  };
  m.ButtonClicked(C::Button1);
  {
    std::unique_lock lock(t.mutex);
    t.changed.wait(lock, [&] { return paused; });
  }
  EXPECT_FALSE(m.CloseRequested());
  {
    const std::lock_guard lock(t.mutex);
    released = true;
    t.changed.notify_all();
  }
  t.DeliverUntilClosed();
  EXPECT_EQ(t.f.Status(), "0");
  EXPECT_EQ(t.f.ports.pauses.size(), 1u);
  EXPECT_FALSE(std::filesystem::exists(t.f.Exchange().ProfileDrawing()));
  EXPECT_TRUE(t.f.ports.messages.empty());
}

TEST(RunOnWorker, AModelGoneDuringARunStopsItFirst) {
  ThreadedFixture t;
  t.f.Terrain(40);
  t.f.Start().ButtonClicked(C::Button1);
  t.f.model.reset();  // the run stops, its events are dropped
  t.worker.Deliver();
  EXPECT_EQ(t.f.Status(), "<none>");
}

}  // namespace
}  // namespace perfil::app
