// The small interfaces through which a run reaches the outside world, so that
// the window, the command line and the tests can each supply their own.
#pragma once

#include <atomic>
#include <condition_variable>
#include <mutex>
#include <string>

namespace perfil {

/// A progress indicator (the window's bar, a terminal bar, or nothing).
class Progress {
 public:
  virtual ~Progress() = default;
  virtual void SetMax(int max) = 0;
  virtual void SetPosition(int position) = 0;
};

class NullProgress final : public Progress {
 public:
  void SetMax(int) override {}
  void SetPosition(int) override {}
};

/// Pauses between the terrain reader's attempts.
class Sleeper {
 public:
  virtual ~Sleeper() = default;
  virtual void SleepMs(int milliseconds) = 0;
};

/// Sleeps for real.
class ThreadSleeper final : public Sleeper {
 public:
  void SleepMs(int milliseconds) override;
};

/// Asks a run on another thread to stop at its next step. Requested from
/// any thread; the run looks at it between its steps and in its loops.
class CancelToken {
 public:
  void Request();
  bool Requested() const { return requested_.load(std::memory_order_relaxed); }
  /// Waits `milliseconds`, or less when a stop is requested meanwhile.
  void WaitMs(int milliseconds) const;

 private:
  std::atomic<bool> requested_{false};
  mutable std::mutex mutex_;
  mutable std::condition_variable changed_;
};

/// The terrain reader's pauses as waits that a stop request cuts short.
class CancellableSleeper final : public Sleeper {
 public:
  explicit CancellableSleeper(const CancelToken& token) : token_(token) {}
  void SleepMs(int milliseconds) override { token_.WaitMs(milliseconds); }

 private:
  const CancelToken& token_;
};

}  // namespace perfil
