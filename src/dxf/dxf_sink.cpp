#include "dxf/dxf_sink.h"

#include <string>

namespace perfil {
namespace {

/// Lines are gathered and written in pieces of this size: a profile has
/// hundreds of thousands of short lines.
constexpr std::size_t kFlushSize = std::size_t{1} << 20;

}  // namespace

AtomicFileSink::AtomicFileSink(std::filesystem::path target)
    : file_(std::move(target), "the drawing") {
  buffer_.reserve(kFlushSize + 4096);
}

AtomicFileSink::~AtomicFileSink() = default;

void AtomicFileSink::WriteLine(std::string_view line) {
  // Once committed, the buffer would never reach the file: let the file refuse.
  if (!file_.is_open()) file_.Write(line);
  buffer_.append(line);
  buffer_.append("\r\n");
  if (buffer_.size() >= kFlushSize) Flush();
}

void AtomicFileSink::Flush() {
  file_.Write(buffer_);
  buffer_.clear();
}

void AtomicFileSink::Commit() {
  Flush();
  file_.Commit();
}

DxfSinkFactory FileSinkFactory() {
  return [](const std::filesystem::path& path) -> std::unique_ptr<DxfSink> {
    return std::make_unique<AtomicFileSink>(path);
  };
}

}  // namespace perfil
