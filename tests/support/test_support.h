// Helpers shared by the tests: scratch directories, fixture files, a
// collecting DXF sink.
#pragma once

#include <cstdio>
#include <filesystem>
#include <string>
#include <utility>
#include <vector>

#include "dxf/dxf_sink.h"

namespace perfil::testing {

/// A fresh empty directory under the system temp dir, removed on destruction.
class ScratchDir {
 public:
  ScratchDir();
  ~ScratchDir();
  ScratchDir(const ScratchDir&) = delete;
  ScratchDir& operator=(const ScratchDir&) = delete;
  const std::filesystem::path& path() const { return path_; }

 private:
  std::filesystem::path path_;
};

/// Writes bytes to a file exactly as given (no line-end translation).
void WriteBytes(const std::filesystem::path& file, const std::string& bytes);
std::string ReadBytes(const std::filesystem::path& file);

/// Joins lines with CR LF (and a final CR LF).
std::string CrLf(const std::vector<std::string>& lines);

/// The tests' fixtures directory (tests/fixtures).
std::filesystem::path FixturesDir();

/// A FILE* whose output is kept in memory, for code that prints to streams.
class CapturedStream {
 public:
  CapturedStream();
  ~CapturedStream();
  CapturedStream(const CapturedStream&) = delete;
  CapturedStream& operator=(const CapturedStream&) = delete;
  std::FILE* file() { return file_; }
  std::string Text();

 private:
  std::FILE* file_;
};

/// Collects the lines a DxfWriter writes, for assertions on (code, value) pairs.
class CollectingSink final : public DxfSink {
 public:
  explicit CollectingSink(std::vector<std::string>* lines) : lines_(lines) {}
  void WriteLine(std::string_view line) override { lines_->emplace_back(line); }
  void Commit() override { committed = true; }
  bool committed = false;

 private:
  std::vector<std::string>* lines_;
};

/// The entity-section lines grouped as (group-code line, value line) pairs.
std::vector<std::pair<std::string, std::string>> Pairs(const std::vector<std::string>& lines);

}  // namespace perfil::testing
