// Shared by the fuzz targets: the readers take file paths, so each input is
// written to a scratch file of this process first.
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>

#ifdef _WIN32
#include <process.h>
#define PERFIL_FUZZ_GETPID _getpid
#else
#include <unistd.h>
#define PERFIL_FUZZ_GETPID getpid
#endif

#include "base/native_file.h"
#include "data/working/working_data.h"

namespace perfil::fuzz {

/// A directory of this process, made once and kept for the whole fuzzing run.
inline const std::filesystem::path& ScratchDir() {
  static const std::filesystem::path dir = [] {
    const char* shm = "/dev/shm";
    const std::filesystem::path base =
        std::filesystem::is_directory(shm) ? std::filesystem::path(shm)
                                           : std::filesystem::temp_directory_path();
    std::filesystem::path d = base / ("perfil-fuzz-" + std::to_string(::PERFIL_FUZZ_GETPID()));
    std::filesystem::create_directories(d);
    return d;
  }();
  return dir;
}

/// Writes the bytes exactly as given; aborts when the scratch file cannot be written.
inline void WriteInput(const std::filesystem::path& file, const std::uint8_t* data,
                       std::size_t size) {
  std::FILE* out = OpenFileStream(file, "wb");
  if (out == nullptr) std::abort();
  if (size > 0 && std::fwrite(data, 1, size, out) != size) std::abort();
  if (std::fclose(out) != 0) std::abort();
}

/// An invariant of the code under test does not hold: a finding.
[[noreturn]] inline void Violated(const char* what) {
  std::fprintf(stderr, "invariant violated: %s\n", what);
  std::abort();
}

/// What every reader must leave, read or failed: counts within the capacities,
/// a slot for every counted entry, and slot 0 as it was (all zero).
inline void CheckWorkingData(const WorkingData& w, const Capacities& caps) {
  if (w.LinePointCount < 0 || w.LinePointCount > caps.linePoints) {
    Violated("LinePointCount outside the capacity");
  }
  if (w.TriangleCount < 0 || w.TriangleCount > caps.triangles) {
    Violated("TriangleCount outside the capacity");
  }
  // The arrays grow with the data: every counted entry has its slot.
  if (w.LinePoints.size() <= static_cast<std::size_t>(w.LinePointCount) ||
      w.ProfileRows.size() < w.LinePoints.size() ||
      w.Triangles.size() <= static_cast<std::size_t>(w.TriangleCount)) {
    Violated("a counted entry without its slot");
  }
  const tptLinha& slot0 = w.LinePoints[0];
  if (slot0.x != 0 || slot0.y != 0 || slot0.z != 0 || slot0.flag != 0 || !slot0.label.empty()) {
    Violated("slot 0 written");
  }
}

}  // namespace perfil::fuzz
