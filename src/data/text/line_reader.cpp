#include "data/text/line_reader.h"

#include <cerrno>
#include <cstring>
#include <system_error>

#include "base/error.h"
#include "base/native_file.h"

namespace perfil {
namespace {

/// Large enough that a 50 MB terrain file is read in a few dozen calls.
constexpr std::size_t kBlockSize = std::size_t{1} << 20;
constexpr std::size_t kSmallestBuffer = 256;

std::FILE* OpenForReading(const std::filesystem::path& file) {
  return OpenFileStream(file, "rb");
}

}  // namespace

LineReader::LineReader(const std::filesystem::path& file)
    : file_(OpenForReading(file)), fileName_(PathToUtf8(file)) {
  if (file_ == nullptr) {
    throw PerfilError(ErrorKind::Input, "cannot open the file: " + std::string(std::strerror(errno)),
                      fileName_);
  }
  // A small file (the settings, a short line) needs no whole block: the
  // buffer grows as the data needs it.
  std::error_code ec;
  const std::uintmax_t size = std::filesystem::file_size(file, ec);
  if (!ec) fileSize_ = size;
  buffer_.resize(!ec && size < kBlockSize ? static_cast<std::size_t>(size) + kSmallestBuffer
                                          : kBlockSize);
}

LineReader::~LineReader() {
  if (file_ != nullptr) std::fclose(file_);
}

void LineReader::Refill() {
  if (eof_) return;
  // Keep the unread bytes, moved to the front; grow only when a single line
  // fills the whole buffer.
  if (begin_ > 0) {
    std::memmove(buffer_.data(), buffer_.data() + begin_, end_ - begin_);
    end_ -= begin_;
    lfScan_ -= begin_;
    begin_ = 0;
  }
  if (buffer_.size() - end_ < kBlockSize / 2) buffer_.resize(buffer_.size() * 2);
  const std::size_t got = std::fread(buffer_.data() + end_, 1, buffer_.size() - end_, file_);
  if (got == 0) {
    if (std::ferror(file_) != 0) {
      throw PerfilError(ErrorKind::Input, "read error", fileName_, lineNumber_ + 1);
    }
    eof_ = true;
    return;
  }
  end_ += got;
  bytesRead_ += got;
}

std::string_view LineReader::WholeLines() const {
  // Lines are short: the last LF is a few bytes back from the end.
  const char* start = buffer_.data() + begin_;
  const char* stop = buffer_.data() + end_;
  while (stop != start && stop[-1] != '\n') --stop;
  return std::string_view(start, static_cast<std::size_t>(stop - start));
}

bool LineReader::ReadMore() {
  const std::size_t before = end_ - begin_;
  Refill();
  return end_ - begin_ > before;
}

void LineReader::Consume(std::size_t bytes, long lines) {
  begin_ += bytes;
  lineNumber_ += lines;
  lfScan_ = begin_;
  lfFound_ = false;
}

std::uintmax_t LineReader::BytesLeft() const {
  const std::uintmax_t handedOut = bytesRead_ - (end_ - begin_);
  return fileSize_ > handedOut ? fileSize_ - handedOut : 0;
}

bool LineReader::NextLine(std::string_view& line) {
  for (;;) {
    // One memchr per line for the LF; the search is kept when it runs past
    // lines ended by lone CRs, so those cost no rescanning.
    if (!lfFound_ || lfScan_ < begin_) {
      if (lfScan_ < begin_) lfScan_ = begin_;
      const void* lf = std::memchr(buffer_.data() + lfScan_, '\n', end_ - lfScan_);
      lfFound_ = lf != nullptr;
      lfScan_ = lfFound_ ? static_cast<std::size_t>(static_cast<const char*>(lf) - buffer_.data())
                         : end_;
    }
    const char* start = buffer_.data() + begin_;
    const char* stop = buffer_.data() + lfScan_;  // the LF, or the end of the data
    // Lines are short: a plain loop finds a CR before the LF sooner than a call.
    const char* cr = start;
    while (cr != stop && *cr != '\r') ++cr;
    if (cr != stop) {
      const auto length = static_cast<std::size_t>(cr - start);
      const std::size_t after = begin_ + length + 1;
      if (after == end_ && !eof_) {
        // A CR as the last byte read: whether a LF follows is in the next block.
        Refill();
        continue;
      }
      line = std::string_view(start, length);
      begin_ = (after < end_ && buffer_[after] == '\n') ? after + 1 : after;
      ++lineNumber_;
      return true;
    }
    if (lfFound_) {
      line = std::string_view(start, static_cast<std::size_t>(stop - start));
      begin_ = lfScan_ + 1;
      lfFound_ = false;
      ++lineNumber_;
      return true;
    }
    if (!eof_) {
      Refill();
      continue;
    }
    if (begin_ == end_) return false;
    // The last line, without a line end.
    line = std::string_view(start, end_ - begin_);
    begin_ = end_;
    ++lineNumber_;
    return true;
  }
}

bool LineReader::NextToken(std::string_view& token) {
  std::string_view line;
  while (NextLine(line)) {
    const char* p = line.data();
    const char* end = p + line.size();
    while (p != end && (*p == ' ' || *p == '\t')) ++p;
    if (p == end) continue;
    const char* q = p;
    while (q != end && *q != ' ' && *q != '\t') ++q;
    token = std::string_view(p, static_cast<std::size_t>(q - p));
    return true;
  }
  return false;
}

}  // namespace perfil
