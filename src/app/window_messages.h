// What the window says in its boxes: the core's errors with fields named by
// the form's captions, the abort, and what a drawing leaves out.
#pragma once

#include <exception>
#include <optional>
#include <string>
#include <vector>

#include "app/window_form.h"
#include "app/window_ports.h"
#include "run/run_calculation.h"

namespace perfil::app {

class WindowMessages {
 public:
  WindowMessages(WindowForm& form, MessagePort& port) : form_(form), port_(port) {}

  void Show(const std::string& utf8) { port_.ShowError(utf8); }
  /// Any failure as the window says it (the core's errors by the form's captions).
  std::string MessageOf(const std::exception& e) const;
  /// After a drawing: what it leaves out, as the command line says it too.
  void TellWhatWasLeftOut(const RunResult& result);
  /// The abort, in the window's language.
  void ShowAbort();

  /// Runs `step`; a failure comes back as the message the window shows, the
  /// field it is about marked.
  template <typename Step>
  std::optional<std::string> FailureOf(Step&& step) {
    try {
      step();
    } catch (const PerfilError& e) {
      form_.MarkField(e);
      return form_.Describe(e);
    } catch (const std::exception& e) {
      return MessageOf(e);
    }
    return std::nullopt;
  }
  /// What stopped a run, as the window says it.
  std::optional<std::string> FailureText(const std::exception_ptr& failure) {
    return FailureOf([&] { std::rethrow_exception(failure); });
  }

 private:
  /// "E11, E12, ... E20 e mais 5": the first ten labels, then how many more.
  std::string StationList(const std::vector<std::string>& labels) const;

  WindowForm& form_;
  MessagePort& port_;
};

}  // namespace perfil::app
