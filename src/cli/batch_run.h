// The headless run of perfil-batch: options in, one drawing and an exit code
// out. The request is built in batch_request, the pictures and LandXML
// written in batch_outputs, and everything said worded in batch_wording.
#pragma once

#include <span>
#include <string_view>

#include "base/ports.h"
#include "cli/batch_args.h"
#include "cli/batch_request.h"
#include "cli/batch_wording.h"

namespace perfil::cli {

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
