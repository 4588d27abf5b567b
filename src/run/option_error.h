// An unusable run option, with what a front end needs to say it in its own
// words: the window names the field by its caption, the command line by the
// option's name (what() keeps that form: "<option>: <reason>").
#pragma once

#include <string>

#include "base/error.h"

namespace perfil {

enum class OptionProblem {
  NotANumber,       ///< not a decimal number at all
  NotFinite,        ///< a number beyond the range (or nan/inf)
  NotPositive,      ///< must be greater than zero
  Negative,         ///< must not be negative
  Zero,             ///< a divisor of zero
  TooManyPoints,    ///< a section spacing that gives more points than fit (limit)
  UnknownTextSize,  ///< a text size outside the size table
  NoExaggeration,   ///< hScale / vScale gives no usable exaggeration (text: "h / v")
};

class OptionError : public PerfilError {
 public:
  OptionError(std::string option, std::string text, OptionProblem problem, std::string reason,
              long limit = 0);

  /// The option's name ("hScale"), or "hScale / vScale" for the exaggeration.
  const std::string& option() const noexcept { return file(); }
  /// The offending text as given (Windows-1252).
  const std::string& text() const noexcept { return text_; }
  OptionProblem problem() const noexcept { return problem_; }
  /// TooManyPoints: the capacity that was exceeded.
  long limit() const noexcept { return limit_; }

 private:
  std::string text_;
  OptionProblem problem_;
  long limit_;
};

}  // namespace perfil
