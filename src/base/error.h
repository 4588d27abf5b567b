// The one error type of the core. Expected outcomes (an aborted run) are
// values, not errors; this is for what stops a run or a read.
#pragma once

#include <stdexcept>
#include <string>

namespace perfil {

enum class ErrorKind {
  Options,  ///< a run option or command-line value is unusable
  Input,    ///< an input file is missing, unreadable or malformed
  Output,   ///< a file could not be written
};

/// Message form: "<file>:<line>: <what>" (file and line omitted when unknown).
class PerfilError : public std::runtime_error {
 public:
  PerfilError(ErrorKind kind, std::string what, std::string file = {}, long line = 0);

  ErrorKind kind() const noexcept { return kind_; }
  const std::string& file() const noexcept { return file_; }
  long line() const noexcept { return line_; }
  /// The bare reason, without file and line.
  const std::string& reason() const noexcept { return reason_; }

 private:
  ErrorKind kind_;
  std::string file_;
  long line_;
  std::string reason_;
};

}  // namespace perfil
