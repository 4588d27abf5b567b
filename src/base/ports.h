// The small interfaces through which a run reaches the outside world, so that
// the window, the command line and the tests can each supply their own.
#pragma once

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

/// Modal messages to the user. Texts are Windows-1252 bytes.
class UserMessages {
 public:
  virtual ~UserMessages() = default;
  /// A modal error box with a single OK button; returns when confirmed.
  virtual void ShowError(const std::string& text) = 0;
};

}  // namespace perfil
