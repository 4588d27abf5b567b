/*
 * Builds the error a run raises for an unusable option.
 */
#include "run/option_error.h"

#include <utility>

namespace perfil {

// The option's name fills the base error's file field, which option() reads back.
OptionError::OptionError(std::string option, std::string text, OptionProblem problem,
                         std::string reason, long limit)
    : PerfilError(ErrorKind::Options, std::move(reason), std::move(option)),
      text_(std::move(text)),
      problem_(problem),
      limit_(limit) {}

}  // namespace perfil
