// How perfil-batch words what happened: the summary line after a drawing,
// what the drawing leaves out, errors and warnings, and the exit codes.
#pragma once

#include <cstdio>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "base/error.h"
#include "cli/batch_args.h"
#include "run/run_calculation.h"

namespace perfil::cli {

struct BatchStreams {
  std::FILE* out = stdout;  ///< the summary line
  std::FILE* err = stderr;  ///< warnings, errors, the abort message, progress
  bool errIsTerminal = false;
};

/// `text` as it stands, flushed at once.
void Print(std::FILE* f, std::string_view text);
/// "perfil-batch: <text>" and a new line.
void PrintLine(std::FILE* f, std::string_view text);

/// The exit code for an error that stopped a run.
ExitCode ExitCodeFor(ErrorKind kind);

/// One error as one line: "<file>:<line>: <what>", the reason turned into UTF-8.
std::string DescribeError(const PerfilError& error);

/// A damaged perfil.cfg, as a warning: the run goes on.
std::string SettingsWarning(const PerfilError& error);

/// "profile: 25 points, 120 triangles, 31 rows, 412 entities, 0.05 s,
/// perfil.DXF, perfil.png": what a complete run made and wrote.
std::string SummaryLine(const BatchOptions& batch, const RunResult& result, double seconds,
                        const std::vector<std::filesystem::path>& written);

/// The lines that follow the summary: what a LandXML read found and what the
/// drawing leaves out (stations without elevation, sections off the terrain).
std::vector<std::string> AfterwordLines(const RunResult& result);

}  // namespace perfil::cli
