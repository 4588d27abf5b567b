/*
 * Turns terrain data into the file's lines, one number per line, and sends them to a buffered file
 * ended by CR LF. TerrainFileWriter hands each line to its sink; TerrainFileOutput::Line can be
 * that sink, and Close must come last to write the rest and report errors.
 */
#include "terrain_files/terrain_file_writer.h"

#include <charconv>
#include <stdexcept>

namespace perfil {

// to_chars without a precision gives the shortest text that reads back exactly; 17 general digits
// spell any double exactly.
void TerrainFileWriter::Number(double v) {
  char buf[64];
  char* end = buf;
  switch (form_) {
    case TerrainNumberForm::Shortest:
      end = std::to_chars(buf, buf + sizeof buf, v).ptr;
      break;
    case TerrainNumberForm::ShortestFixed:
      end = std::to_chars(buf, buf + sizeof buf, v, std::chars_format::fixed).ptr;
      break;
    case TerrainNumberForm::Full:
      end = std::to_chars(buf, buf + sizeof buf, v, std::chars_format::general, 17).ptr;
      break;
  }
  put_(std::string_view(buf, static_cast<std::size_t>(end - buf)));
}

void TerrainFileWriter::Header(double originX, double originY, std::size_t stations) {
  put_("0");
  Number(originX);
  Number(originY);
  Number(static_cast<double>(stations));
}

void TerrainFileWriter::Station(std::string_view label, double x, double y, double z,
                                double bulge) {
  put_(label);
  Number(x);
  Number(y);
  Number(z);
  Number(bulge);
}

void TerrainFileWriter::TriangleCount(std::size_t triangles) {
  Number(static_cast<double>(triangles));
}

void TerrainFileWriter::Triangle(const TriangleRec& t) {
  // Nine lines per triangle: x, y, z of the first vertex, then the second, then the third.
  for (const double v : {t.x1, t.y1, t.z1, t.x2, t.y2, t.z2, t.x3, t.y3, t.z3}) Number(v);
}

void TerrainFileWriter::End() { put_("FIM"); }

TerrainFileOutput::TerrainFileOutput(const std::string& path)
    : file_(std::fopen(path.c_str(), "wb")), path_(path) {
  if (file_ == nullptr) throw std::runtime_error("cannot create '" + path + "'");
}

TerrainFileOutput::~TerrainFileOutput() {
  if (file_ != nullptr) std::fclose(file_);
}

void TerrainFileOutput::Line(std::string_view text) {
  buffer_.append(text);
  buffer_ += "\r\n";
  // Writes once the buffer passes 1 MiB (1048576 bytes).
  if (buffer_.size() > (1u << 20)) Flush();
}

void TerrainFileOutput::Close() {
  Flush();
  // Flush ignores fwrite's result; the stream's error flag gathers failures for this check.
  const bool failed = std::ferror(file_) != 0;
  const bool closeFailed = std::fclose(file_) != 0;
  // Cleared so the destructor does not close the file again.
  file_ = nullptr;
  if (failed || closeFailed) throw std::runtime_error("cannot write '" + path_ + "'");
}

void TerrainFileOutput::Flush() {
  std::fwrite(buffer_.data(), 1, buffer_.size(), file_);
  buffer_.clear();
}

}  // namespace perfil
