// What perfil-batch asks of a run: the options (perfil.cfg, then --set), the
// mode, the files and the outputs its flags name.
#pragma once

#include "base/exchange_dir.h"
#include "cli/batch_args.h"
#include "cli/batch_wording.h"
#include "run/run_calculation.h"
#include "words/language.h"

namespace perfil::cli {

/// The exchange directory of --dir, else the suite's own.
ExchangeDir ExchangeOf(const BatchOptions& batch);

/// The language of what the files say (the table's header, the sheets'
/// texts): --language's, else tolbec.ini's, like the window.
Language FileLanguage(const BatchOptions& batch, const ExchangeDir& exchange);

/// Applies the --set overrides in order. Throws PerfilError(Options) for an
/// unknown field or a bad value.
void ApplyOverrides(const BatchOptions& batch, RunOptions& options);

/// The options as a run takes them: perfil.cfg when present (a damaged line
/// is warned about on `streams.err`, in --language's words), then --set.
void LoadOptions(RunOptions& options, const ExchangeDir& exchange, const BatchOptions& batch,
                 const BatchStreams& streams);

/// The request as the quick mode has it: the settings, the command line's
/// choices and mode, the outputs asked for. The run reads the terrain and
/// applies the choice rules to what it finds; interpMode stays as loaded
/// (the command line asks for what it wants with --set).
RunRequest BatchRequest(const ExchangeDir& exchange, const BatchOptions& batch,
                        const BatchStreams& streams);

}  // namespace perfil::cli
