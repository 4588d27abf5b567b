// The headless run of perfil-batch: options in, one drawing and an exit code out.
#pragma once

#include <cstdio>
#include <span>
#include <string_view>

#include "base/error.h"
#include "base/ports.h"
#include "cli/batch_args.h"
#include "data/working/working_data.h"

namespace perfil::cli {

/// Applies the --set overrides in order. Throws PerfilError(Options) for an
/// unknown field or a bad value.
void ApplyOverrides(const BatchOptions& batch, RunOptions& options);

/// The exit code for an error that stopped a run.
ExitCode ExitCodeFor(ErrorKind kind);

/// One error as one line: "<file>:<line>: <what>", the reason turned into UTF-8.
std::string DescribeError(const PerfilError& error);

struct BatchStreams {
  std::FILE* out = stdout;  ///< the summary line
  std::FILE* err = stderr;  ///< warnings, errors, the abort message, progress
  bool errIsTerminal = false;
};

/// Runs one calculation as the options say and returns the process exit code.
/// Uses `sleeper` between the terrain reader's attempts.
int RunBatch(const BatchOptions& batch, const BatchStreams& streams, Sleeper& sleeper);

/// --list-settings: prints every option with its value after perfil.cfg (in
/// the batch's exchange directory) and the --set overrides. Returns the exit
/// code: kExitUsage for a bad override.
int ListSettings(const BatchOptions& batch, const BatchStreams& streams);

/// The whole program: parses `args` (without the program name), prints usage
/// errors and help, runs. Returns the process exit code.
int BatchMain(std::span<const std::string_view> args, const BatchStreams& streams);

}  // namespace perfil::cli
