/*
 * Takes perfil-batch from its arguments to an exit code. BatchMain parses and handles help,
 * version and --list-settings; otherwise RunBatch builds the request, runs the calculation with a
 * progress bar on a terminal's error stream, writes the further outputs and prints the summary.
 * Each failure becomes one line on the error stream and an exit code, and the bar is finished
 * before any such line so the message does not land on the bar's line.
 */
#include "cli/batch_run.h"

#include <memory>
#include <new>
#include <string>

#include "base/version.h"
#include "cli/batch_option_list.h"
#include "cli/batch_outputs.h"
#include "cli/batch_progress.h"
#include "run/run_calculation.h"

namespace perfil::cli {
namespace {

// Short runs finish before a bar would help; only longer ones draw it.
constexpr double kProgressDelaySeconds = 1.0;

}  // namespace

int RunBatch(const BatchOptions& batch, const BatchStreams& streams, Sleeper& sleeper) {
  // Started before the request is built, so the summary's seconds include reading the settings.
  const double started = SteadySeconds();
  const BatchWords words(BatchLanguage(batch.language));
  // Declared outside the try so every catch can finish the bar.
  std::unique_ptr<TerminalProgress> bar;
  try {
    const RunRequest request = BatchRequest(ExchangeOf(batch), batch, streams);
    if (streams.errIsTerminal) {
      // Only a terminal gets the bar; redirected output gets no carriage-return lines.
      bar = std::make_unique<TerminalProgress>(streams.err, kProgressDelaySeconds, SteadySeconds);
    }
    RunEnvironment env;
    env.sleeper = &sleeper;
    // Null when no bar was made.
    env.progress = bar.get();

    RunResult result = RunCalculation(request, env);
    if (bar) bar->Finish();

    // A run that did not end as Done writes no further outputs.
    if (result.outcome != RunOutcome::Done) {
      PrintLine(streams.err, words.Aborted());
      return kExitAborted;
    }
    // The drawing is complete, but the run is not what was asked for.
    if (result.tableFailure) throw *result.tableFailure;
    // Reached only after a table failure has been thrown to the PerfilError handler, so such a run
    // writes no pictures or LandXML.
    const auto written = WriteOutputs(batch, result);
    PrintLine(streams.out, words.SummaryLine(batch, result, SteadySeconds() - started, written));
    for (const std::string& line : words.AfterwordLines(result)) PrintLine(streams.out, line);
    return kExitDone;
  } catch (const PerfilError& e) {
    if (bar) bar->Finish();
    PrintLine(streams.err, words.Error(e));
    return ExitCodeFor(e.kind());
  } catch (const std::bad_alloc&) {
    if (bar) bar->Finish();
    PrintLine(streams.err, words.OutOfMemory());
    return kExitOutput;
  } catch (const std::exception& e) {
    if (bar) bar->Finish();
    PrintLine(streams.err, e.what());
    return kExitOutput;
  }
}

int ListSettings(const BatchOptions& batch, const BatchStreams& streams) {
  try {
    RunOptions options;
    LoadOptions(options, ExchangeOf(batch), batch, streams);
    Print(streams.out, SettingsListing(options));
    return kExitDone;
  } catch (const PerfilError& e) {
    PrintLine(streams.err, BatchWords(BatchLanguage(batch.language)).Error(e));
    return ExitCodeFor(e.kind());
  }
}

int BatchMain(std::span<const std::string_view> args, const BatchStreams& streams) {
  BatchOptions batch;
  try {
    // A bad command line prints its error and a hint to --help, exiting with kExitUsage.
    batch = ParseBatchArgs(args);
  } catch (const UsageError& e) {
    PrintLine(streams.err, e.what());
    Print(streams.err, "Try 'perfil-batch --help'.\n");
    return kExitUsage;
  }
  if (batch.help) {
    Print(streams.out, BatchUsageText());
    return kExitDone;
  }
  if (batch.version) {
    Print(streams.out, VersionLine("perfil-batch"));
    return kExitDone;
  }
  // Listing settings loads options but runs no calculation.
  if (batch.listSettings) return ListSettings(batch, streams);
  ThreadSleeper sleeper;
  return RunBatch(batch, streams, sleeper);
}

}  // namespace perfil::cli
