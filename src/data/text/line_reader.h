// Fast line-by-line reading of the exchange and settings files: the file is
// read in large blocks and lines are handed out as views into the buffer, so
// that reading allocates nothing per line.
#pragma once

#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

namespace perfil {

class LineReader {
 public:
  /// Opens `file` for reading. Throws PerfilError(Input) naming the file when
  /// it cannot be opened.
  explicit LineReader(const std::filesystem::path& file);
  ~LineReader();
  LineReader(const LineReader&) = delete;
  LineReader& operator=(const LineReader&) = delete;

  /// The next line without its end. Line ends are CR LF, LF, or a lone CR
  /// (a CR is never part of a line, so it can never reach a label and split
  /// a line of a drawing). False at the end of the file. The view stays valid
  /// until the next call. Throws PerfilError(Input) on a read error.
  bool NextLine(std::string_view& line);

  /// The first token of the next line that holds one: blanks, tabs and empty
  /// lines before it are skipped; it ends at the first blank or tab and the
  /// rest of its line is dropped. False at the end of the file.
  bool NextToken(std::string_view& token);

  /// The unread lines that are whole in the buffer: from the first unread
  /// byte to the last LF read so far (empty when there is none). A parser
  /// that takes lines from it in bulk reports them with Consume(). Valid
  /// until the next call that reads.
  std::string_view WholeLines() const;

  /// Reads more of the file behind the unread bytes, so that WholeLines()
  /// can grow. False at the end of the file.
  bool ReadMore();

  /// Marks the first `bytes` bytes of WholeLines(), `lines` whole lines, as read.
  void Consume(std::size_t bytes, long lines);

  /// Bytes of the file not yet handed out, from its size when it was
  /// opened; 0 when the size was unknown.
  std::uintmax_t BytesLeft() const;

  /// 1-based number of the line last returned (0 before the first).
  long lineNumber() const { return lineNumber_; }

  /// The file name as given, for error messages.
  const std::string& fileName() const { return fileName_; }

 private:
  /// Reads more of the file behind the unread bytes; sets eof_ at the end.
  void Refill();

  std::FILE* file_ = nullptr;
  std::string fileName_;
  std::uintmax_t fileSize_ = 0;
  std::uintmax_t bytesRead_ = 0;  ///< from the file into the buffer, in all
  std::vector<char> buffer_;
  std::size_t begin_ = 0;   ///< first unread byte
  std::size_t end_ = 0;     ///< one past the last byte read from the file
  std::size_t lfScan_ = 0;  ///< no LF in [begin_, lfScan_) (a LF at lfScan_ if lfFound_)
  bool lfFound_ = false;
  bool eof_ = false;
  long lineNumber_ = 0;
};

}  // namespace perfil
