// Where the DXF writer's lines go: a file written atomically, or a collector
// in tests.
#pragma once

#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <string_view>

#include "base/atomic_file.h"

namespace perfil {

class DxfSink {
 public:
  virtual ~DxfSink() = default;
  /// Writes one line; the sink adds CR LF. Throws PerfilError(Output) on failure.
  virtual void WriteLine(std::string_view line) = 0;
  /// The drawing is complete: make it visible under its final name.
  virtual void Commit() = 0;
};

/// Writes the drawing through an AtomicFile in large pieces: destroyed without
/// Commit, it leaves no half-written drawing under the drawing's name (a
/// previous complete drawing stays untouched).
class AtomicFileSink final : public DxfSink {
 public:
  explicit AtomicFileSink(std::filesystem::path target);
  ~AtomicFileSink() override;
  AtomicFileSink(const AtomicFileSink&) = delete;
  AtomicFileSink& operator=(const AtomicFileSink&) = delete;

  void WriteLine(std::string_view line) override;
  void Commit() override;

 private:
  void Flush();
  AtomicFile file_;
  std::string buffer_;
};

/// Makes the sink for a drawing path; tests replace it.
using DxfSinkFactory = std::function<std::unique_ptr<DxfSink>(const std::filesystem::path&)>;

DxfSinkFactory FileSinkFactory();

}  // namespace perfil
