/*
 * Reads LandXML in two passes so that memory follows the outline, not the point and face bodies.
 * XmlOutline streams the file once and decodes it to UTF-8. It keeps everything except the bodies
 * of Pnts and Faces elements in text_, for rapidxml to parse in place. For each skipped body it
 * records in bodies_ its byte range in the file, its first line and the encoding. In cuts_ it
 * records how many lines were dropped before each buffer position, so that LineAt can report true
 * file lines. Later, ForEachBodyElement seeks to one body and parses it in slices that end after
 * whole P, F or Feature elements, calling `each` with every top-level element and its line.
 */
#include "data/readers/landxml_stream.h"

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <memory>
#include <string_view>

#include "base/error.h"
#include "base/native_file.h"

namespace perfil {
namespace {

// The outline reads 1 MiB at a time.
constexpr std::size_t kReadBytes = 1 << 20;

struct FileCloser {
  void operator()(std::FILE* f) const { std::fclose(f); }
};
using FilePtr = std::unique_ptr<std::FILE, FileCloser>;

FilePtr Open(const std::filesystem::path& path) {
  FilePtr f(OpenFileStream(path, "rb"));
  if (!f) {
    const int error = errno;
    throw PerfilError(ErrorKind::Input, std::string("cannot open the file: ") + std::strerror(error),
                      PathToUtf8(path), 0,
                      FileFacts(error == ENOENT ? Fault::FileMissing : Fault::FileUnreadable,
                                SystemReasonOfErrno(error), std::strerror(error)));
  }
  return f;
}

bool Seek(std::FILE* f, std::uint64_t offset) {
#ifdef _WIN32
  // 64-bit seeks let bodies lie beyond 2 GiB.
  return _fseeki64(f, static_cast<long long>(offset), SEEK_SET) == 0;
#else
  return fseeko(f, static_cast<off_t>(offset), SEEK_SET) == 0;
#endif
}

/// Reads up to `most` bytes of `f` and appends them to `buf` as UTF-8; the
/// count of the file's bytes read, 0 at the end of the file.
std::size_t ReadMore(std::FILE* f, XmlDecoder& decoder, std::string& buf, std::size_t most,
                     const std::string& fileName) {
  // The count returned is of raw file bytes, not of decoded text, because callers track file
  // offsets with it.
  std::string raw(most, '\0');
  const std::size_t got = std::fread(raw.data(), 1, most, f);
  // Zero bytes without an error flag is the end of the file; callers stop on the zero return.
  if (got == 0 && std::ferror(f) != 0) {
    throw PerfilError(ErrorKind::Input, "cannot read the file", fileName, 0,
                      FileFacts(Fault::FileUnreadable, SystemReason::Other, "read error"));
  }
  if (decoder.encoding() == XmlEncoding::Utf8) {
    buf.append(raw.data(), got);
  } else {
    decoder.Decode(std::string_view(raw.data(), got), buf);
  }
  return got;
}

/// The file's encoding, from its first bytes; the file is left at its start.
XmlEncoding EncodingOf(std::FILE* f, const std::string& fileName) {
  // The first 1024 bytes are enough to find the byte-order mark or XML declaration. The rewind
  // makes the real read start again at byte 0.
  char head[1024];
  const std::size_t got = std::fread(head, 1, sizeof head, f);
  std::rewind(f);
  const XmlEncodingFound found = FindXmlEncoding(std::string_view(head, got));
  if (!found.unsupported.empty()) {
    throw PerfilError(ErrorKind::Input,
                      "the file's encoding " + found.unsupported + " is not read (" +
                          kXmlEncodingsRead + ")",
                      fileName, 1, FileFacts(Fault::XmlUnusable));
  }
  return found.encoding;
}

long CountLines(std::string_view text) {
  return static_cast<long>(std::count(text.begin(), text.end(), '\n'));
}

bool IsNameEnd(char c) {
  return c == ' ' || c == '\t' || c == '\r' || c == '\n' || c == '>' || c == '/';
}

// Drops a namespace prefix: "lx:Pnts" gives "Pnts", so prefixed files are handled alike.
std::string_view Local(std::string_view name) {
  const std::size_t colon = name.rfind(':');
  return colon == std::string_view::npos ? name : name.substr(colon + 1);
}

[[noreturn]] void FailParse(const rapidxml::parse_error& e, const std::string& fileName,
                            long line) {
  throw PerfilError(ErrorKind::Input, std::string("malformed XML: ") + e.what(), fileName, line,
                    FileFacts(Fault::XmlMalformed, SystemReason::None, e.what()));
}

/// Where the last closing tag of a P, F or Feature starts in `buf`; npos
/// when there is none.
std::size_t LastTopLevelClose(std::string_view buf) {
  // Walks back over every "</" in turn. Closings of other elements, such as those inside a
  // Feature, are passed over until a P, F or Feature closing is found.
  for (std::size_t close = buf.rfind("</"); close != std::string_view::npos;
       close = close == 0 ? std::string_view::npos : buf.rfind("</", close - 1)) {
    std::size_t end = close + 2;
    while (end < buf.size() && !IsNameEnd(buf[end])) ++end;
    const std::string_view local = Local(buf.substr(close + 2, end - close - 2));
    if (local == "P" || local == "F" || local == "Feature") return close;
  }
  return std::string_view::npos;
}

}  // namespace

std::string_view LocalName(const XmlNode& node) {
  return Local(std::string_view(node.name(), node.name_size()));
}

XmlOutline::XmlOutline(const std::filesystem::path& path) : fileName_(PathToUtf8(path)) {
  FilePtr file = Open(path);
  std::FILE* f = file.get();
  encoding_ = EncodingOf(f, fileName_);
  XmlDecoder decoder(encoding_);
  std::string& buf = text_;
  const auto readMore = [&] { return ReadMore(f, decoder, buf, kReadBytes, fileName_) > 0; };
  // The file's bytes behind a stretch of `buf`.
  const auto sourceBytes = [&](std::size_t from, std::size_t count) {
    const std::string_view stretch(buf.data() + from, count);
    // Counts the file bytes behind decoded text. In UTF-16, for example, one buffer byte is not
    // one file byte, so offsets must be measured this way.
    return static_cast<std::uint64_t>(decoder.SourceBytes(stretch));
  };
  bool eof = !readMore();
  // What has been erased from the buffer, in file bytes and in lines, so that positions in `buf`
  // can be mapped back to the file.
  std::uint64_t leftOut = 0;  // bytes of the file not in `buf`
  long linesLeftOut = 0;
  // Makes at least `want` bytes from `at` available, as far as the file goes.
  const auto ensure = [&](std::size_t at, std::size_t want) {
    while (!eof && buf.size() < at + want) eof = !readMore();
    return buf.size() >= at + want;
  };
  // The position of `needle` at or after `from`, reading on as needed.
  const auto find = [&](std::size_t from, std::string_view needle) {
    for (;;) {
      const std::size_t at = buf.find(needle, from);
      if (at != std::string::npos || eof) return at;
      // Only the tail that could hold a needle split across two reads is searched again. For "-->"
      // with a 100-byte buffer, the search resumes at 98.
      from = buf.size() >= needle.size() ? std::max(from, buf.size() - needle.size() + 1) : from;
      eof = !readMore();
    }
  };

  std::size_t pos = 0;
  for (;;) {
    std::size_t lt = buf.find('<', pos);
    while (lt == std::string::npos && !eof) {
      pos = buf.size();
      eof = !readMore();
      lt = buf.find('<', pos);
    }
    if (lt == std::string::npos) break;
    // 64 bytes ahead is enough for the tests below to see "<![CDATA[" and a tag name whole.
    ensure(lt, 64);
    const std::string_view rest(buf.data() + lt, buf.size() - lt);
    std::string_view closer;
    if (rest.starts_with("<!--")) closer = "-->";
    else if (rest.starts_with("<![CDATA[")) closer = "]]>";
    else if (rest.starts_with("<?")) closer = "?>";
    if (!closer.empty()) {
      const std::size_t end = find(lt + 2, closer);
      // An unclosed comment, CDATA or declaration ends the scan; the parse below then reports it
      // with its line.
      if (end == std::string::npos) break;  // rapidxml reports it
      pos = end + closer.size();
      continue;
    }
    std::size_t nameEnd = lt + 1;
    while (nameEnd < buf.size() && !IsNameEnd(buf[nameEnd])) ++nameEnd;
    const std::string_view qname(buf.data() + lt + 1, nameEnd - lt - 1);
    const std::string_view local = Local(qname);
    // Only the bodies of Pnts and Faces are skipped; every other tag stays in the outline, and the
    // scan moves on past its '<'.
    if (local != "Pnts" && local != "Faces") {
      pos = lt + 1;
      continue;
    }
    // The end of the start tag, past quoted attribute values.
    std::size_t at = nameEnd;
    char quote = 0;
    // Quotes are tracked so that a '>' inside an attribute value does not end the tag.
    for (;; ++at) {
      if (at >= buf.size() && !ensure(at, 1)) break;
      const char c = buf[at];
      if (quote != 0) {
        if (c == quote) quote = 0;
      } else if (c == '"' || c == '\'') {
        quote = c;
      } else if (c == '>') {
        break;
      }
    }
    if (at >= buf.size()) break;  // rapidxml reports it
    XmlBody body;
    body.encoding = encoding_;
    // begin is the file offset just after the start tag's '>': the file bytes behind the buffer up
    // to there, plus all bytes erased earlier.
    body.begin = sourceBytes(0, at + 1) + leftOut;
    body.line = 1 + CountLines(std::string_view(buf.data(), at + 1)) + linesLeftOut;
    // A self-closing tag gets an empty body (begin equals end), which ForEachBodyElement passes
    // over at once.
    if (buf[at - 1] == '/') {  // an empty element: no body
      body.end = body.begin;
      bodies_.push_back(body);
      pos = at + 1;
      continue;
    }
    // Skip the body, dropping it from the buffer as it is read.
    const std::string closing = "</" + std::string(qname);
    const std::size_t start = at + 1;
    std::size_t from = start;
    for (;;) {
      const std::size_t close = buf.find(closing, from);
      if (close != std::string::npos) {
        linesLeftOut += CountLines(std::string_view(buf.data() + start, close - start));
        leftOut += sourceBytes(start, close - start);
        buf.erase(start, close - start);
        break;
      }
      // The last closing.size() - 1 characters are kept in case the closing tag is split across
      // reads. For "</Pnts" that is 5 characters; the rest is dropped and counted.
      const std::size_t keep = std::min(buf.size() - start, closing.size() - 1);
      const std::size_t drop = buf.size() - start - keep;
      linesLeftOut += CountLines(std::string_view(buf.data() + start, drop));
      leftOut += sourceBytes(start, drop);
      buf.erase(start, drop);
      from = start;
      // A body the file never closes ends the scan; rapidxml then reports the unclosed element.
      if (eof || !readMore()) {
        eof = true;
        break;
      }
    }
    // end is the file offset of the closing tag, which now sits right after the start tag in
    // `buf`.
    body.end = sourceBytes(0, start) + leftOut;
    bodies_.push_back(body);
    // The cut is recorded at the body's position together with the running total of dropped lines,
    // in rising order of position, as LineAt needs.
    cuts_.push_back({start, linesLeftOut});
    // The scan resumes at the closing tag, which is now the next text.
    pos = start;
  }

  // Whitespace and byte-order-mark bytes alone count as empty.
  if (TrimSpace(buf).empty()) {
    throw PerfilError(ErrorKind::Input, "the file is empty", fileName_, 1,
                      FileFacts(Fault::XmlEmpty));
  }
  try {
    // rapidxml parses in place, so nodes point into text_; text_ must stay unchanged while root_
    // and the nodes are used.
    doc_.parse<rapidxml::parse_validate_closing_tags>(buf.data());
  } catch (const rapidxml::parse_error& e) {
    FailParse(e, fileName_, LineAt(e.where<char>()));
  }
  root_ = doc_.first_node();
  if (root_ == nullptr || Local(std::string_view(root_->name(), root_->name_size())) != "LandXML") {
    throw PerfilError(ErrorKind::Input, "not a LandXML file: its root element is not LandXML",
                      fileName_, root_ != nullptr ? LineAt(root_->name()) : 1,
                      FileFacts(Fault::NotLandXml));
  }
}

std::string_view XmlOutline::TrimSpace(std::string_view s) {
  // Each byte of a UTF-8 byte-order mark is stripped alongside the whitespace.
  const std::size_t first = s.find_first_not_of(" \t\r\n\xEF\xBB\xBF");
  return first == std::string_view::npos ? std::string_view() : s.substr(first);
}

long XmlOutline::LineAt(const char* where) const {
  if (where == nullptr || where < text_.data() || where > text_.data() + text_.size()) return 0;
  const auto at = static_cast<std::size_t>(where - text_.data());
  long before = 0;
  for (const Cut& cut : cuts_) {
    if (cut.at > at) break;
    before = cut.linesLeftOut;
  }
  return 1 + before + CountLines(std::string_view(text_.data(), at));
}

void ForEachBodyElement(const std::filesystem::path& path, const XmlBody& body,
                        const std::function<void(const XmlNode&, long line)>& each,
                        std::size_t sliceBytes) {
  if (body.end <= body.begin) return;
  const std::string fileName = PathToUtf8(path);
  FilePtr file = Open(path);
  if (!Seek(file.get(), body.begin)) {
    throw PerfilError(ErrorKind::Input, "cannot read the file", fileName, 0,
                      FileFacts(Fault::FileUnreadable, SystemReason::Other, "seek error"));
  }
  // left counts file bytes, which matches the raw count ReadMore returns.
  std::uint64_t left = body.end - body.begin;
  long line = body.line;
  XmlDecoder decoder(body.encoding);
  std::string buf;
  rapidxml::xml_document<char> doc;
  for (;;) {
    // Reads until a slice's worth of text is buffered or the body is used up.
    while (left > 0 && buf.size() < sliceBytes) {
      const auto want = static_cast<std::size_t>(std::min<std::uint64_t>(left, sliceBytes));
      const std::size_t got = ReadMore(file.get(), decoder, buf, want, fileName);
      if (got == 0) {
        throw PerfilError(ErrorKind::Input, "the file ends inside an element", fileName, line,
                          FileFacts(Fault::XmlMalformed, SystemReason::None,
                                    "the file ends inside an element"));
      }
      left -= got;
    }
    // Up to the end of the last whole element: the '>' after the last "</"
    // that closes one of the body's own elements (P, F, or a Feature, whose
    // Properties close inside it).
    std::size_t cut = buf.size();
    // While bytes remain, the slice ends after the last whole element; the partial element after
    // it waits in buf for the next read.
    if (left > 0) {
      const std::size_t close = LastTopLevelClose(buf);
      const std::size_t gt = close == std::string::npos ? close : buf.find('>', close);
      if (gt == std::string::npos) {
        // No whole element fits in the buffer, so the slice limit doubles (1 MiB becomes 2 MiB)
        // and reading goes on.
        sliceBytes *= 2;  // one element larger than a slice
        continue;
      }
      cut = gt + 1;
    }
    std::string slice = buf.substr(0, cut);
    buf.erase(0, cut);
    // rapidxml needs a terminating zero; the non-destructive mode leaves the slice's text
    // unchanged.
    slice.push_back('\0');
    try {
      // Nodes live only as long as this slice, so `each` must not keep them after it returns.
      doc.clear();
      doc.parse<rapidxml::parse_non_destructive | rapidxml::parse_validate_closing_tags>(slice.data());
    } catch (const rapidxml::parse_error& e) {
      const char* where = e.where<char>();
      FailParse(e, fileName,
                line + CountLines(std::string_view(slice.data(),
                                                   static_cast<std::size_t>(where - slice.data()))));
    }
    const char* counted = slice.data();
    for (const XmlNode* n = doc.first_node(); n != nullptr; n = n->next_sibling()) {
      // Adds the newlines between the last counted point and this element's name, so `line` is the
      // line of its name.
      line += CountLines(std::string_view(counted, static_cast<std::size_t>(n->name() - counted)));
      counted = n->name();
      each(*n, line);
    }
    // The rest of the slice's newlines, not counting the added zero, carry over to the next slice.
    line += CountLines(std::string_view(counted, slice.size() - 1 -
                                                     static_cast<std::size_t>(counted - slice.data())));
    // Done once the whole body has been read and every buffered element parsed.
    if (left == 0 && buf.empty()) return;
  }
}

}  // namespace perfil
