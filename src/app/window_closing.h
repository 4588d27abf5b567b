// Closing: the status file the surveying program reads when the window has
// gone (dtm.esp: "1" only when a run completed its drawing), written before
// the window may close, and what happens when it cannot be.
#pragma once

#include <filesystem>
#include <optional>
#include <string>

#include "words/language.h"

namespace perfil::app {

class WindowClosing {
 public:
  explicit WindowClosing(std::filesystem::path statusFile) : statusFile_(std::move(statusFile)) {}

  /// A window on a LandXML file was started by a user, not by the surveying
  /// program: it leaves dtm.esp alone.
  void LeaveStatusAlone() { answersStatus_ = false; }
  /// A run has ended: whether its drawing was completed.
  void RunEnded(bool drawingDone) { drawingDone_ = drawingDone; }
  /// What dtm.esp receives if the window closes now.
  int StatusToWrite() const { return drawingDone_ ? 1 : 0; }

  /// Whether the window may go, the status written. When the file cannot be
  /// written the user is told once (`message`, in `language`) and the window
  /// stays, so that they can free the file or the folder; the next attempt
  /// goes through whatever happens, for a window that cannot be closed would
  /// keep the calling program waiting forever. `always`: go through at once
  /// (the quick mode must end whatever happens).
  struct Verdict {
    bool mayClose = true;
    std::optional<std::string> message;
  };
  Verdict MayClose(bool always, Language language);

  void MarkClosed() { closed_ = true; }
  bool IsClosed() const { return closed_; }

 private:
  std::filesystem::path statusFile_;
  bool answersStatus_ = true;
  bool drawingDone_ = false;
  bool failureShown_ = false;
  bool closed_ = false;
};

}  // namespace perfil::app
