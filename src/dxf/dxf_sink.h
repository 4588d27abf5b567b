// Where the DXF writer's lines go: a file written atomically, or a collector
// in tests.
#pragma once

#include <cstdio>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <string_view>

namespace perfil {

class DxfSink {
 public:
  virtual ~DxfSink() = default;
  /// Writes one line; the sink adds CR LF. Throws PerfilError(Output) on failure.
  virtual void WriteLine(std::string_view line) = 0;
  /// The drawing is complete: make it visible under its final name.
  virtual void Commit() = 0;
};

/// Writes into a temporary file beside `target` through one large buffer and
/// renames it over `target` on Commit. Destroyed without Commit, it removes the
/// temporary file, so a failed run never leaves a half-written drawing under
/// the drawing's name (a previous complete drawing stays untouched).
class AtomicFileSink final : public DxfSink {
 public:
  /// `what` names the file in error messages ("drawing", "table", "picture").
  explicit AtomicFileSink(std::filesystem::path target, std::string what = "drawing");
  ~AtomicFileSink() override;
  AtomicFileSink(const AtomicFileSink&) = delete;
  AtomicFileSink& operator=(const AtomicFileSink&) = delete;

  void WriteLine(std::string_view line) override;
  /// Writes bytes as they are (no line end added).
  void Write(std::string_view bytes);
  void Commit() override;

 private:
  void Flush();
  [[noreturn]] void Fail(const std::string& action, int error) const;
  std::filesystem::path target_;
  std::string what_;
  std::filesystem::path temp_;
  std::FILE* file_ = nullptr;
  std::string buffer_;
  bool committed_ = false;
};

/// Takes every line and keeps none: a run whose drawing is only looked at.
class DiscardSink final : public DxfSink {
 public:
  void WriteLine(std::string_view) override {}
  void Commit() override {}
};

/// Makes the sink for a drawing path; tests replace it.
using DxfSinkFactory = std::function<std::unique_ptr<DxfSink>(const std::filesystem::path&)>;

DxfSinkFactory FileSinkFactory();
/// Sinks that write nothing.
DxfSinkFactory DiscardSinkFactory();

}  // namespace perfil
