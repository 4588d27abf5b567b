// Reader of the terrain exchange file dtm.tri: drawing origin, line, triangles.
#pragma once

#include <filesystem>
#include <optional>
#include <string>

#include "base/error.h"

#include "base/ports.h"
#include "data/working/working_data.h"

namespace perfil {

/// The surveying program may still be writing the file: a failed read is
/// tried again from the beginning, this many times in all, this far apart.
inline constexpr int kTerrainReadAttempts = 10;
inline constexpr int kTerrainRetryPauseMs = 500;

/// How far a read goes: the whole file, or as far as its first triangle
/// (whether the terrain has a triangulation is known there; a window learns
/// it without reading millions of triangles before it shows).
enum class TerrainExtent { Whole, FirstTriangle };

struct TerrainReadResult {
  bool ok = false;
  int attempts = 0;
  /// Why the last failed attempt failed; empty when ok.
  std::optional<PerfilError> lastError;
};

/// One attempt at reading `path` into `w`. Throws PerfilError(Input) naming
/// the file, the line and what was wrong. Capacity overflows are errors too.
/// A file that ends in its header, inside the line points or inside a
/// triangle block (no "FIM" before the announced count) fails; one that ends
/// right after the line points holds no triangles. After a failure,
/// LinePointCount and TriangleCount never cover more entries than the attempt
/// stored completely; what it did not reach keeps its earlier values.
/// With TerrainExtent::FirstTriangle the attempt stops after the first
/// triangle (TriangleCount is then 0 or 1) and what follows is not looked at.
void ReadTerrainFileOnce(WorkingData& w, const std::filesystem::path& path,
                         TerrainExtent extent = TerrainExtent::Whole);

/// Reads the terrain file with its retries: a file that is missing or
/// cannot be read whole may still be in the making. A missing directory is
/// not waited for: it fails at once (Fault::NoExchangeDir). The choices that depend on the
/// triangles are left to ApplyChoiceRules. Never throws for a bad file:
/// the caller decides what a failed read means (the run stops with an error,
/// start-up goes on with what it has).
TerrainReadResult ReadTerrainFile(WorkingData& w, const std::filesystem::path& path,
                                  Sleeper& sleeper, TerrainExtent extent = TerrainExtent::Whole);

}  // namespace perfil
