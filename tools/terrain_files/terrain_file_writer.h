// The one writer of terrain exchange files (dtm.tri) for generated terrains:
// the terrain tool, the benchmarks and the tests. The surveying program
// writes the real ones; the program itself only reads them.
#pragma once

#include <cstddef>
#include <cstdio>
#include <functional>
#include <string>
#include <string_view>
#include <utility>

#include "data/working/records.h"

namespace perfil {

/// How the numbers of a generated file are spelled; each reads back as
/// exactly the value written.
enum class TerrainNumberForm {
  Shortest,       ///< the shortest text, fixed or with an exponent ("5e+05")
  ShortestFixed,  ///< the shortest text without an exponent ("500000")
  Full,           ///< 17 significant digits, as most surveying programs write
};

/// The file's lines in order, each handed to `put` without its line end:
/// Header, one Station per station, TriangleCount, one Triangle per
/// triangle, End.
class TerrainFileWriter {
 public:
  using LineSink = std::function<void(std::string_view line)>;

  TerrainFileWriter(LineSink put, TerrainNumberForm form) : put_(std::move(put)), form_(form) {}

  /// The ignored first value, the drawing origin and the number of stations.
  void Header(double originX, double originY, std::size_t stations);
  /// bulge: of the piece to the next station; z 0: no elevation.
  void Station(std::string_view label, double x, double y, double z, double bulge);
  void TriangleCount(std::size_t triangles);
  void Triangle(const TriangleRec& t);
  /// The end marker.
  void End();

 private:
  void Number(double v);

  LineSink put_;
  TerrainNumberForm form_;
};

/// Lines to a file, ended by CR LF and written in large pieces. Throws
/// std::runtime_error naming the file when it cannot be created or written.
class TerrainFileOutput {
 public:
  explicit TerrainFileOutput(const std::string& path);
  ~TerrainFileOutput();
  TerrainFileOutput(const TerrainFileOutput&) = delete;
  TerrainFileOutput& operator=(const TerrainFileOutput&) = delete;

  void Line(std::string_view text);
  /// Writes what is left and closes the file; a write failure throws here.
  void Close();

 private:
  void Flush();

  std::FILE* file_;
  std::string path_;
  std::string buffer_;
};

}  // namespace perfil
