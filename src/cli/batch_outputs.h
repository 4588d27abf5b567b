// What perfil-batch writes besides the run's drawing and tables: the
// pictures and the LandXML result, once the drawing is complete.
#pragma once

#include <filesystem>
#include <vector>

#include "cli/batch_args.h"
#include "run/run_calculation.h"

namespace perfil::cli {

/// Writes the pictures and the LandXML result the flags ask for, from a
/// complete run. Returns every file written besides the drawing, the run's
/// tables included, in the order written. Throws PerfilError(Output).
std::vector<std::filesystem::path> WriteOutputs(const BatchOptions& batch, RunResult& result);

}  // namespace perfil::cli
